#pragma once

#include <string>

#include "platform/windows/dialog_template.h"

namespace vyr::ui {

// What the warning answers: the user did not press "&Continuar" (cancelled),
// and whether "No volver a mostrar esta advertencia" was ticked (read
// whatever closed the dialog).
struct AdvierteAnswer {
    bool cancelled = true;
    bool doNotShowAgain = false;
};

// The warning dialog: the text in a read-only box on a dark red dialog,
// "&Si, cancelar" (the default button, hidden without cancel), "&Continuar"
// and the do-not-show-again check box. Only "&Continuar" answers not
// cancelled; "&Si, cancelar", Enter, Esc and the close box leave it
// cancelled.
class VADVIERTE : public platform::TemplateDialog {
public:
    explicit VADVIERTE(QWidget* owner);

    void setText(const std::string& text);
    void showCancel(bool show);
    // "&Continuar".
    void SEGUIR();
    // "&Si, cancelar".
    void CANCELAR();

    bool CANCELADO = true;
    bool doNotShowAgain() const;
};

// Shows the warning modally over `owner` and answers what the user did.
AdvierteAnswer ADVIERTE(QWidget* owner, const std::string& text, bool withCancel);

// Makes the settings' warnings (the five "ADVIERTE..." of the program-wide
// settings) show this dialog over the active window.
void installWarningDialog();

}  // namespace vyr::ui
