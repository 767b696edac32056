/*
 * Shows one adjustment line in a dialog and hands back an edited copy, leaving the caller's line
 * untouched. editAdjustmentLine builds the dialog, SETUP2 copies the line into the controls, and
 * the answer is taken from `result` after SHOW. In between, the controls themselves hold the
 * state: the due-date rule is a label's text and the combo codes are item data. CONTROLERRORES
 * checks the fields and GRABADATOS_ builds a fresh AdjustmentLine from the controls, so a member
 * added to that type must be handled in both SETUP2 and GRABADATOS_ or an edit will lose it.
 */
#include "parties/windows/vcontactos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "accounting/account_code.h"
#include "accounting/windows/edicioncuentas.h"
#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/document_editors.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;
using platform::fromQString;
using platform::toQString;

// CUENTA, AYUDA and IMPORTE are not listed because the constructor creates them as entry fields in
// the gaps left here. CUENTA, for example, starts at x 90 and is 56 wide, so it ends at 146, just
// before BUSCARCUENTA at 150. The constructor looks the listed controls up by name, so a name
// changed here must be changed there too.
DialogTemplate vContactos() {
    DialogTemplate t;
    t.name = "VCONTACTOS";
    t.caption = "Cuenta autom\xE1tica en nuevas facturas";
    t.width = 330;
    t.height = 176;
    t.controls = {
        {106, ControlKind::StaticText, "LCUENTA", 6, 8, 80, 10,
         "Cuenta :", platform::ControlStyle::Right},
        {109, ControlKind::Button, "BUSCARCUENTA", 150, 6, 16, 13},
        {108, ControlKind::StaticText, "TEXTOCUENTA", 170, 8, 154, 10},
        {114, ControlKind::StaticText, "LAYUDA", 6, 24, 80, 10,
         "Descripci\xF3n :", platform::ControlStyle::Right},
        {110, ControlKind::StaticText, "LVTO", 6, 40, 80, 10,
         "Vencimiento autom\xE1tico :", platform::ControlStyle::Right},
        {111,
         ControlKind::StaticText,
         "TEXTOVTO",
         90,
         40,
         196,
         10,
         {},
         platform::ControlStyle::Border},
        {112, ControlKind::Button, "BUSCARVTO", 290, 38, 16, 13},
        {113, ControlKind::Button, "BORRARVTO", 308, 38, 16, 13, "-"},
        {118, ControlKind::StaticText, "LCONTRA", 6, 58, 80, 10,
         "Contrapartida :", platform::ControlStyle::Right},
        {102, ControlKind::ComboBox, "CONTRAPARTIDA", 90, 56, 140, 60},
        {103, ControlKind::CheckBox, "HABER", 90, 74, 200, 10, "Contabilizar al haber"},
        {116, ControlKind::StaticText, "LCAMBIO", 6, 90, 80, 10,
         "Cambiamos de asiento :", platform::ControlStyle::Right},
        {117, ControlKind::ComboBox, "CAMBIOASIENTO", 90, 88, 100, 60},
        {107, ControlKind::StaticText, "LIMPORTE", 6, 108, 80, 10,
         "Valor inicial del importe :", platform::ControlStyle::Right},
        {115, ControlKind::StaticText, "LTOTAL", 90, 120, 200, 10,
         "( TOTAL = importe de la factura )"},
        {105, ControlKind::CheckBox, "NOEDITAR", 250, 108, 74, 10, "No editar"},
        {120, ControlKind::CheckBox, "IVA", 90, 136, 230, 10, "Incluir en la base del"},
        {119, ControlKind::CheckBox, "DECLTERCEROS", 90, 150, 230, 10,
         "Incluir en el importe a declarar de terceros"},
    };
    return t;
}

void fillCombo(QComboBox* combo, const std::vector<std::pair<std::string, std::string>>& choices,
               std::string_view selected) {
    combo->clear();
    for (const auto& [caption, code] : choices) combo->addItem(toQString(caption), toQString(code));
    // findData gives -1 for a code that is not in the list; the max turns that into 0, so an
    // unknown code selects the first choice instead of leaving the combo blank.
    combo->setCurrentIndex(std::max(0, combo->findData(toQString(std::string(selected)))));
}

// With no current item, currentData is an invalid QVariant and its text is empty, so a caller must
// cope with an empty code.
std::string selectedCode(const QComboBox* combo) {
    return fromQString(combo->currentData().toString());
}

// Callers take an empty title to mean that the account does not exist; cutting trailing blanks
// makes a title of nothing but blanks count as empty too.
std::string accountTitle(const std::string& code) {
    return std::string(runtime::rtrim(accounting::LEECUENTA(code, 3).asString()));
}

}  // namespace

VCONTACTOS::VCONTACTOS(QWidget* owner) : ui::JDDW(owner, vContactos()) {
    setObjectName(QStringLiteral("VCONTACTOS"));
    CUENTA = new accounting::SLECUENTA(this);
    CUENTA->setObjectName(QStringLiteral("CUENTA"));
    CUENTA->setGeometry(units().toPixels(90, 6, 56, 12));
    AYUDA = maskedField(*this, "AYUDA", 90, 22, 234, data::C64M());
    IMPORTE = maskedField(*this, "IMPORTE", 90, 106, 150, data::C64M());
    TEXTOVTO = control<QLabel>("TEXTOVTO");
    CONTRAPARTIDA = control<QComboBox>("CONTRAPARTIDA");
    HABER = control<QCheckBox>("HABER");
    CAMBIOASIENTO = control<QComboBox>("CAMBIOASIENTO");
    NOEDITAR = control<QCheckBox>("NOEDITAR");
    IVA = control<QCheckBox>("IVA");
    DECLTERCEROS = control<QCheckBox>("DECLTERCEROS");
    TEXTOCUENTA = control<QLabel>("TEXTOCUENTA");
    // Qt's tab order follows creation order, and the template's controls exist before the fields
    // made above. Without these calls CONTRAPARTIDA would be reached before the account and the
    // description.
    setTabOrder(CUENTA, AYUDA);
    setTabOrder(AYUDA, CONTRAPARTIDA);
    for (const char* name : {"BUSCARCUENTA", "BUSCARVTO"})
        control<QPushButton>(name)->setIcon(QIcon(common::BMPBUSCAR{}));
    onClick(*this, "BUSCARCUENTA", [this] { BUSCARCUENTA(); });
    onClick(*this, "BUSCARVTO", [this] { BUSCARVTO(); });
    onClick(*this, "BORRARVTO", [this] { BORRARVTO(); });
    core::W_(this);
    setWindowTitle(toQString(core::TRADUCE_("Cuenta automática en nuevas facturas")));
    POSTINIT();
}

void VCONTACTOS::SETUP2(std::string_view kind, const AdjustmentLine& line) {
    // The qualified name calls KELDORSLE's own setter directly, bypassing any version that
    // SLECUENTA may have; the title is therefore looked up explicitly for the label below, and
    // skipped for a blank account.
    CUENTA->KELDORSLE::TEXTVALUE(line.account);
    TEXTOCUENTA->setText(toQString(
        runtime::alltrim(line.account).empty() ? std::string() : accountTitle(line.account)));
    AYUDA->TEXTVALUE(line.text);
    TEXTOVTO->setText(toQString(line.dueRule));
    fillCombo(CONTRAPARTIDA, settings::ERCONTRAS(kind), line.counterpart);
    IVA->setText(toQString(core::TRADUCE_("Incluir en la base del") + " " +
                           settings::companySettings().ETIIVA));
    // The box says "include in the base" while the line stores "outside the base", so the value is
    // inverted here and inverted back in GRABADATOS_.
    IVA->setChecked(!line.outsideVatBase);
    HABER->setChecked(line.credit);
    // The line keeps this choice as a single character and the combo uses one-character strings:
    // '2' becomes "2" and selects "Si con importe". A character other than these three falls back
    // to "No".
    fillCombo(CAMBIOASIENTO,
              {{core::TRADUCE_("No"), "0"},
               {core::TRADUCE_("Siempre"), "1"},
               {core::TRADUCE_("Si con importe"), "2"}},
              std::string(1, line.entryChange));
    IMPORTE->TEXTVALUE(line.amount);
    NOEDITAR->setChecked(line.noEdit);
    DECLTERCEROS->setChecked(line.thirdParties);
}

void VCONTACTOS::BUSCARCUENTA() {
    const std::string description(runtime::alltrim(AYUDA->TEXTVALUE()));
    // This must be decided before the chooser runs, because the chooser is given the TEXTOCUENTA
    // label and the old name is gone afterwards. If the label and the description both read
    // "Portes", the description takes the new name; if the user had typed "Portes de mayo", it
    // stays.
    const bool follows =
        description.empty() || description == runtime::alltrim(fromQString(TEXTOCUENTA->text()));
    if (!accounting::BUSCARCUENTASLEFT(*CUENTA, TEXTOCUENTA)) return;
    if (follows) AYUDA->TEXTVALUE(std::string(runtime::alltrim(fromQString(TEXTOCUENTA->text()))));
    common::SLEPRIMERO(AYUDA);
}

// The label is the only place where the dialog keeps the rule: it is passed to the editor from
// here, and GRABADATOS_ saves it from here. As an empty answer changes nothing, removing a rule is
// left to BORRARVTO.
void VCONTACTOS::BUSCARVTO() {
    const std::string rule =
        settings::documentEditors().EDICIONVTOAUT(fromQString(TEXTOVTO->text()), {});
    if (!rule.empty()) TEXTOVTO->setText(toQString(rule));
}

void VCONTACTOS::BORRARVTO() { TEXTOVTO->clear(); }

void VCONTACTOS::CUENTACAMBIADA(const std::string& field, const std::string& text) {
    if (field != "CUENTA") return;
    const std::string code(runtime::alltrim(text));
    // A code is looked up only when it has exactly NDIGITOSCUENTA characters; a shorter or longer
    // one gets an empty name without a lookup. An empty name, for either reason, sends the focus
    // back to CUENTA and blanks the label.
    const std::string name = code.size() == static_cast<std::size_t>(core::NDIGITOSCUENTA)
                                 ? accountTitle(code)
                                 : std::string();
    if (name.empty()) CUENTA->setFocus();
    TEXTOCUENTA->setText(toQString(name));
}

// The checks stop at the first failure, and each message is given the field it concerns. The
// account is looked up again here rather than judged by the TEXTOCUENTA label, so the result does
// not depend on the label being up to date.
std::optional<bool> VCONTACTOS::CONTROLERRORES() {
    auto refuse = [](const char* message, QLineEdit* field) {
        core::MUESTRAERRORF(core::TRADUCE_(message), field);
        return false;
    };
    const std::string code(runtime::alltrim(CUENTA->TEXTVALUE()));
    if (code.empty()) return refuse("Falta indicar la cuenta", CUENTA);
    if (accountTitle(code).empty()) return refuse("La cuenta indicada no existe", CUENTA);
    if (runtime::alltrim(AYUDA->TEXTVALUE()).empty())
        return refuse("Falta indicar el texto descriptivo", AYUDA);
    return true;
}

bool VCONTACTOS::GRABADATOS_() {
    AdjustmentLine line;
    line.account = std::string(runtime::alltrim(CUENTA->TEXTVALUE()));
    line.text = std::string(runtime::alltrim(AYUDA->TEXTVALUE()));
    line.dueRule = fromQString(TEXTOVTO->text());
    line.counterpart = selectedCode(CONTRAPARTIDA);
    line.credit = HABER->isChecked();
    const std::string change = selectedCode(CAMBIOASIENTO);
    // The code is empty when the combo has no items, as before SETUP2 has filled it; front() on an
    // empty string is undefined, so '0' ("No") is used instead.
    line.entryChange = change.empty() ? '0' : change.front();
    line.amount = runtime::strtran(IMPORTE->TEXTVALUE(), " ");
    line.noEdit = NOEDITAR->isChecked();
    line.outsideVatBase = !IVA->isChecked();
    line.thirdParties = DECLTERCEROS->isChecked();
    result = line;
    return true;
}

// SETUP2 has to run before SHOW, since it fills both combos as well as the values. `result` is set
// nowhere but in GRABADATOS_, so a dialog that ends without saving returns nullopt.
std::optional<AdjustmentLine> editAdjustmentLine(QWidget* owner, std::string_view kind,
                                                 const AdjustmentLine& line) {
    VCONTACTOS dialog(owner);
    dialog.SETUP(139, std::nullopt, std::nullopt, "CtasNuevasFacturas");
    dialog.SETUP2(kind, line);
    dialog.SHOW();
    return dialog.result;
}

}  // namespace vyr::parties
