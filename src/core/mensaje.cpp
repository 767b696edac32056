#include "core/mensaje.h"

#include <optional>

#include "core/traduce.h"
#include "platform/user_interface.h"

namespace vyr::core {

using platform::UserInterface;

bool LMIRA(const std::string& text, bool question) {
    if (question) return platform::ui().ask(text, TRADUCE_("Pregunta"), true);
    platform::ui().message(text, TRADUCE_("Información"), UserInterface::Icon::Information);
    return true;
}

bool MENSAJE(const std::string& text) { return LMIRA(text, false); }

bool PREGUNTA(const std::string& text) { return LMIRA(text, true); }

bool PREGUNTANO(const std::string& text) {
    return platform::ui().ask(text, TRADUCE_("Pregunta"), false);
}

void MUESTRAERROR(const std::string& text) {
    platform::ui().message(text, TRADUCE_("Error"), UserInterface::Icon::Error);
}

void MUESTRAERRORF(const std::string& text, const std::function<void()>& refocus) {
    MUESTRAERROR(text);
    if (refocus) refocus();
}

int PREGUNTACANCELAR(const std::string& text) {
    switch (platform::ui().askYesNoCancel(text, TRADUCE_("Pregunta"))) {
        case UserInterface::Answer::Yes:
            return kAnswerYes;
        case UserInterface::Answer::No:
            return kAnswerNo;
        case UserInterface::Answer::Cancel:
            break;
    }
    return kAnswerCancel;
}

bool MENSCANCELAR() {
    if (const std::optional<bool> answer = platform::ui().askCancelEdit()) return *answer;
    // A closed box keeps the initial answer, so only an explicit No gives
    // false; the three-way question tells a closed box (Cancel) from No.
    return platform::ui().askYesNoCancel(TRADUCE_("¿ Cancelamos ?"), TRADUCE_("Comprobación")) !=
           UserInterface::Answer::No;
}

void NODISPONIBLE(const std::string& what) {
    MENSAJE(_1(TRADUCE_("%1: no disponible en esta versión del programa."), what));
}

}  // namespace vyr::core
