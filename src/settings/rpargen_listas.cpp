// The lists kept in the program-wide settings and its warnings.
#include <utility>

#include "common/company_routines.h"
#include "common/text_routines.h"
#include "core/clusuario.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/service_hook.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace {

// Both the reading and the saving loop run over this many numbered keys, OTRAS_1 to OTRAS_50.
// Lowering it would leave the higher rows neither read nor cleared.
constexpr int kOtherApplications = 50;
constexpr int kDeclarationTexts = 10;

runtime::ServiceHook<WarningBox> warningBox;

// An installed box decides the whole answer. The fallbacks return false for dontShowAgain, so
// without an installed box a warning cannot be switched off from here. The plain message sets
// cancelled to false explicitly because WarningAnswer starts with it true.
WarningAnswer showWarning(const std::string& text, bool withCancel) {
    if (warningBox.get()) return warningBox.get()(text, withCancel);
    const std::string title = core::TRADUCE_("Advertencia");
    if (withCancel) return {platform::ui().ask(text, title, true), false};
    platform::ui().message(text, title, platform::UserInterface::Icon::Warning);
    return {false, false};
}

}  // namespace

WarningBox installWarningBox(WarningBox box) { return warningBox.install(std::move(box)); }

// Rebuilds the list from the keys of each table that has marks, then makes sure that the table
// numbered 9 has an "X" mark. If one was stored, it is kept as it is and FONDO_ERRORES is not
// looked at.
void RPARGEN::LEERMARCAS() {
    MARCAS.clear();
    for (int tabla = 1; tabla <= data::kTablasRegistro; ++tabla) {
        if (common::SITIENEMARCA(tabla)) LEERMARCASTIPO(common::CLAVESEGUNDBF(tabla));
    }
    const std::string banco = common::CLAVESEGUNDBF(9);
    for (const Marca& m : MARCAS) {
        if (m.tabla == banco && m.letra == "X") return;
    }
    // Used when FONDO_ERRORES is empty as well: 187 + 256 × 233 + 65536 × 255 = 16771515.
    std::uint32_t color = RGB(187, 233, 255);
    if (const std::string fondo = VALORCOMANDO("FONDO_ERRORES"); !fondo.empty()) {
        // The colour moves to the mark's own key, which the next save
        // writes as it drops the old one.
        ESCRIBIRCOMANDO("FONDO_ERRORES", "");
        color = static_cast<std::uint32_t>(runtime::val(fondo));
    }
    // The mark is added just to the list here; GRABARMARCAS gives it its key.
    MARCAS.push_back({banco, "X", core::TRADUCE_("Pendiente de revisar"), color});
}

// Appends without clearing, so calling it twice for one table would list its marks twice;
// LEERMARCAS empties the list first. Keys look like MARCA_BAN_A, with letters A to X.
RPARGEN& RPARGEN::LEERMARCASTIPO(std::string_view tabla) {
    for (char letra = 'A'; letra <= 'X'; ++letra) {
        const std::string value =
            VALORCOMANDO("MARCA_" + std::string(tabla) + "_" + std::string(1, letra));
        if (value.empty()) continue;
        const std::vector<std::string> parts = common::ADIVPALABRAS(value, kSeparadorTexto);
        if (parts.empty()) continue;
        // A value holding a name alone, or more than two pieces, gets colour 0, meaning no
        // background.
        const auto color =
            parts.size() == 2 ? static_cast<std::uint32_t>(runtime::val(parts[1])) : 0u;
        MARCAS.push_back({std::string(tabla), std::string(1, letra),
                          std::string(runtime::rtrim(parts[0])), color});
    }
    return *this;
}

RPARGEN& RPARGEN::GRABARMARCAS() {
    // Every mark key is blanked before the current marks are written, so a mark removed from the
    // list does not come back at the next read. The order matters: blanking afterwards would wipe
    // the marks just set.
    for (auto& [key, value] : ACOMANDOS) {
        if (key.starts_with("MARCA_")) value.clear();
    }
    for (const Marca& m : MARCAS) {
        // A separator inside the name is replaced by a dot. Left in, it would split the value into
        // three pieces and the colour would be read as 0.
        ESCRIBIRCOMANDO("MARCA_" + m.tabla + "_" + m.letra,
                        runtime::strtran(m.nombre, kSeparadorTexto, ".") + kSeparadorTexto +
                            std::to_string(m.color));
    }
    return *this;
}

RPARGEN& RPARGEN::LEERDIASIVA() {
    const std::string text = VALORCOMANDO("DIASIVA");
    const std::size_t n = text.size();
    // The length tells how many days there are, two digits each: 24 characters give 12 days, 12
    // give 6, and other lengths give 4.
    NTIPOIVA = n == 24 ? 12 : n == 12 ? 6 : 4;
    DIASIVA.assign(static_cast<std::size_t>(NTIPOIVA), 25);
    // Lengths other than 8, 12 or 24 fail this test and leave every day at 25. Within a valid
    // text, days outside 1 to 31 also stay at 25: "05990020" gives 5, 25, 25, 20.
    if (n == static_cast<std::size_t>(2 * NTIPOIVA)) {
        for (long i = 0; i < NTIPOIVA; ++i) {
            const long day = static_cast<long>(runtime::val(text.substr(2 * i, 2)));
            if (day > 0 && day < 32) DIASIVA[static_cast<std::size_t>(i)] = day;
        }
    }
    return *this;
}

// The position in the list is the number in the key, so an empty or malformed entry leaves an
// empty slot instead of moving later applications up.
RPARGEN& RPARGEN::LEEROTRASAPLICACIONES() {
    OTRASAPLICACIONES.assign(kOtherApplications, {});
    for (int n = 1; n <= kOtherApplications; ++n) {
        const std::string value = VALORCOMANDO("OTRAS_" + std::to_string(n));
        if (value.empty()) continue;
        const std::vector<std::string> parts = common::ADIVPALABRAS(value, kSeparadorTexto);
        if (parts.size() != 2) continue;
        OtherApplication app{std::string(runtime::rtrim(parts[0])),
                             std::string(runtime::rtrim(parts[1]))};
        if (app.nombre.empty() || app.comando.empty()) continue;
        OTRASAPLICACIONES[static_cast<std::size_t>(n - 1)] = std::move(app);
    }
    return *this;
}

RPARGEN& RPARGEN::GRABAROTRASAPLICACIONES() {
    for (int n = 1; n <= kOtherApplications; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        std::string value;
        // An entry without a name empties its key. One with a name but no command is still
        // written, yet the next read rejects it.
        if (i < OTRASAPLICACIONES.size() && !OTRASAPLICACIONES[i].nombre.empty()) {
            value = OTRASAPLICACIONES[i].nombre + kSeparadorTexto + OTRASAPLICACIONES[i].comando;
        }
        ESCRIBIRCOMANDO("OTRAS_" + std::to_string(n), value);
    }
    return *this;
}

// The first two texts fall back to fixed translated wordings; the other eight may be empty.
RPARGEN& RPARGEN::LEERDECLTERCEROS() {
    DECLTERCEROS.assign(kDeclarationTexts, {});
    for (int n = 1; n <= kDeclarationTexts; ++n) {
        std::string text = VALORCOMANDO("DECLTERC_" + std::to_string(n));
        if (text.empty() && n == 1) text = core::TRADUCE_("No declarable");
        if (text.empty() && n == 2) text = core::TRADUCE_("Declaración normal");
        DECLTERCEROS[static_cast<std::size_t>(n - 1)] = std::move(text);
    }
    return *this;
}

RPARGEN& RPARGEN::GRABARDECLTERCEROS() {
    // Brings the list to exactly ten entries, so the indexing below stays in range whatever a
    // caller left in it; extra entries are dropped.
    DECLTERCEROS.resize(kDeclarationTexts);
    for (int n = 1; n <= kDeclarationTexts; ++n) {
        // A reference, so the wording filled in for text 1 or 2 also lands in the field and
        // matches the saved key.
        std::string& text = DECLTERCEROS[static_cast<std::size_t>(n - 1)];
        if (text.empty() && n == 1) text = core::TRADUCE_("No declarable");
        if (text.empty() && n == 2) text = core::TRADUCE_("Declaración normal");
        ESCRIBIRCOMANDO("DECLTERC_" + std::to_string(n), text);
    }
    return *this;
}

// The list is assembled from several keys fetched through the callback. LEER sets the cipher key
// first, and another caller needs that done too.
RPARGEN& RPARGEN::LEEUSUARIOS() {
    AUSUARIOS = core::readUserList([this](const std::string& key) { return VALORCOMANDO(key); });
    return *this;
}

RPARGEN& RPARGEN::GRABAUSUARIOS() {
    const std::vector<std::string> pieces = core::userListPieces(AUSUARIOS);
    std::size_t i = 0;
    for (; i < pieces.size(); ++i) ESCRIBIRCOMANDO(core::userListKey(i), pieces[i]);
    // Further pieces of a longer list saved before stop being read.
    for (; !VALORCOMANDO(core::userListKey(i)).empty(); ++i) {
        // The loop ends at the first empty key. If four pieces were saved before and two are
        // written now, the third and fourth are blanked.
        ESCRIBIRCOMANDO(core::userListKey(i), "");
    }
    return *this;
}

// The member pointer lets one routine serve all the warnings, testing and clearing whichever
// switch it is given.
bool RPARGEN::warnUnlessSwitchedOff(bool RPARGEN::*warningSwitch, const std::string& text,
                                    bool withCancel) {
    if (!(this->*warningSwitch)) return false;
    const WarningAnswer answer = showWarning(text, withCancel);
    if (answer.dontShowAgain) {
        this->*warningSwitch = false;
        // Saves all the settings, not just this switch, so other pending field edits are stored
        // too. The user's answer is returned whether or not the save succeeds.
        GRABAR();
    }
    return answer.cancelled;
}

bool RPARGEN::ADVIERTEVTOSPAGADOS() {
    return warnUnlessSwitchedOff(
        &RPARGEN::ADVVTOSPAGADOS,
        core::TRADUCE_("Este vencimiento ya ha sido pagado completamente.%nSi lo que "
                       "precisa es cambiar la fecha o la entidad o el importe por el "
                       "que se ha pagado deberá hacerlo desde Tesorería.%n¿ Cancelamos "
                       "la edición de este vencimiento ?"),
        true);
}

bool RPARGEN::ADVIERTEBANCOSENEXTRAS(const std::string& cuenta) {
    return warnUnlessSwitchedOff(
        &RPARGEN::ADVBANCOSENEXTRAS,
        core::_1(core::TRADUCE_("La cuenta %1 corresponde a una cuenta de tesorería, y "
                                "sus movimientos deben anotarse a través de "
                                "Tesorería.%n¿ Cancelamos la grabación de este "
                                "movimiento ?"),
                 cuenta),
        true);
}

bool RPARGEN::ADVIERTESTOCKNEGATIVO(bool several, const std::string& articulos) {
    const std::string text = (several ? core::TRADUCE_("Los siguientes artículos tienen")
                                      : core::TRADUCE_("El siguiente artículo tiene")) +
                             " " + core::TRADUCE_("un stock negativo :") + "\r\n" + articulos;
    // No cancel button is requested, so the built-in message answers false and the caller carries
    // on.
    return warnUnlessSwitchedOff(&RPARGEN::ADVSTOCKNEGATIVO, text, false);
}

bool RPARGEN::ADVIERTEFECHAFACTURAS(const std::string& mensaje) {
    return warnUnlessSwitchedOff(&RPARGEN::ADVFECHAFACTURAS, mensaje, false);
}

bool RPARGEN::ADVIERTEIVAENEXTRASBANCOS(const std::string& cuenta, const std::string& etiIva) {
    return warnUnlessSwitchedOff(
        &RPARGEN::ADVIVAENEXTRASBANCOS,
        core::_2(core::TRADUCE_("La cuenta %1 corresponde a una cuenta de %2 (incluida "
                                "en los tipos de %2), y sus movimientos deben anotarse "
                                "a través de las facturas."),
                 cuenta, etiIva),
        true);
}

bool RPARGEN::ADVIERTEIVAENEXTRASBANCOS(const std::string& cuenta) {
    return ADVIERTEIVAENEXTRASBANCOS(cuenta, companySettings().ETIIVA);
}

}  // namespace vyr::settings
