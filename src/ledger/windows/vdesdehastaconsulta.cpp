/*
 * Asks for the dates, entry kinds, document origins and display options of an accounting enquiry.
 * The constructor builds the controls and POSTINIT fills in the defaults, proposing the last
 * accounting period. CONTROLERRORES checks the date range, and GRABADATOS_ packs the choices into
 * the global GR_DATOS. ACONSULTARCONTABILIDAD reads that array back after the dialog closes, so
 * EnquiryChoices::toArray and fromArray have to agree.
 */
#include "ledger/windows/vdesdehastaconsulta.h"

#include <QCheckBox>
#include <QComboBox>

#include "accounting/windows/accounting_date_range.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "ledger/account_enquiry.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/date_range.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/keldorsle.h"

namespace vyr::ledger {

namespace {

using platform::ControlKind;
using platform::ControlStyle::Right;

// The control names are used as keys by check() and digits(), so renaming one here means changing
// those lookups too. The two date fields are not in this list: dateField creates them.
platform::DialogTemplate consultaTemplate() {
    platform::DialogTemplate t;
    t.name = "vDesdeHastaConsulta";
    t.caption = "Consulta de contabilidad";
    t.width = 424;
    t.height = 163;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {102, ControlKind::CheckBox, "CONRECALCULO", 12, 58, 146, 12,
         "Calcular las sumas de las cuentas"},
        {103, ControlKind::CheckBox, "SALDOREAL", 12, 74, 146, 12,
         "Mostrar saldo real de las cuentas"},
        {104, ControlKind::CheckBox, "SALDO0", 12, 90, 146, 12, "Mostrar cuentas con saldo 0"},
        {105, ControlKind::CheckBox, "APERTURA", 172, 58, 116, 12, "Asiento de apertura"},
        {106, ControlKind::CheckBox, "REGULARIZACION", 172, 74, 116, 12,
         "Asiento de regularización"},
        {107, ControlKind::CheckBox, "CIERRE", 172, 90, 116, 12, "Asiento de cierre"},
        {108, ControlKind::CheckBox, "RESTO", 172, 106, 116, 12, "Resto de asientos"},
        {109, ControlKind::CheckBox, "EMITIDAS", 302, 58, 114, 12, "Fact. emitidas"},
        {110, ControlKind::CheckBox, "RECIBIDAS", 302, 74, 114, 12, "Fact. Recibidas"},
        {111, ControlKind::CheckBox, "MOVBANCOS", 302, 90, 114, 12, "Tesorería"},
        {112, ControlKind::CheckBox, "EXTRAS", 302, 106, 114, 12, "Mov. extras"},
        {113, ControlKind::StaticText, "FIXEDTEXT1", 12, 18, 60, 12, "Desde :", Right},
        {114, ControlKind::StaticText, "FIXEDTEXT2", 212, 18, 60, 12, "Hasta :", Right},
        {115, ControlKind::GroupBox, "GROUPBOX1", 166, 44, 126, 114, "Tipo de asientos"},
        {116, ControlKind::GroupBox, "GROUPBOX2", 4, 4, 416, 34, "Periodo a consultar"},
        {117, ControlKind::GroupBox, "GROUPBOX3", 4, 44, 158, 114, "Opciones"},
        {118, ControlKind::GroupBox, "GROUPBOX4", 296, 44, 124, 114, "Origen de los asientos"},
        {119, ControlKind::ComboBox, "DIGCUENTA", 90, 110, 40, 60},
        {120, ControlKind::StaticText, "FIXEDTEXT3", 12, 112, 74, 12, "Dígitos cuenta :", Right},
    };
    return platform::withW1252Texts(t);
}

// `x` is in dialog units and must leave room for the label in the template. "Desde :" starts at 12
// and is 60 wide, so it ends at 72 and its field starts at 76. "Hasta :" ends at 272 and its field
// starts at 276.
ui::KELDORSLE* dateField(platform::TemplateDialog* dialog, const char* name, int x) {
    auto* field = new ui::KELDORSLE(dialog);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(dialog->units().toPixels(x, 18, 56, 12));
    field->FIELDSPEC(data::D8());
    ui::fitDateField(dialog, field);
    return field;
}

}  // namespace

VDESDEHASTACONSULTA::VDESDEHASTACONSULTA(QWidget* owner)
    : ui::JDDW(owner, consultaTemplate()),
      desde_(dateField(this, "DESDE", 76)),
      hasta_(dateField(this, "HASTA", 276)) {
    // The dates come first in the tab order, as the dialog creates them.
    setTabOrder(desde_, hasta_);
    // Control 102 is the first check box of the template, so the tab key goes on from the dates to
    // the options.
    setTabOrder(hasta_, control(102));
    POSTINIT();
}

void VDESDEHASTACONSULTA::POSTINIT() {
    core::W_(this);
    // The real balance, zero balance, regularisation and closing boxes are not in this list and
    // get no tick here.
    for (const char* name :
         {"APERTURA", "RESTO", "CONRECALCULO", "EMITIDAS", "RECIBIDAS", "MOVBANCOS", "EXTRAS"})
        check(name)->setChecked(true);
    APERIODOS = settings::companySettings().LEEPERIODOSCONTABLES_TODOS();
    // Without accounting periods the dates are not filled in, and back() must not be called on an
    // empty list.
    if (!APERIODOS.empty()) {
        DESDE(APERIODOS.back().inicio);
        HASTA(APERIODOS.back().fin);
    }
    for (const char* item : {"2", "3", "4", "5"}) digits()->addItem(QString::fromLatin1(item));
    // Index 1 is the item "3", so the tree starts with three-digit accounts.
    digits()->setCurrentIndex(1);
}

QCheckBox* VDESDEHASTACONSULTA::check(const char* name) const { return control<QCheckBox>(name); }
QComboBox* VDESDEHASTACONSULTA::digits() const { return control<QComboBox>("DIGCUENTA"); }

runtime::Date VDESDEHASTACONSULTA::DESDE() const { return desde_->dateValue(); }
void VDESDEHASTACONSULTA::DESDE(runtime::Date date) { desde_->VALUE__(runtime::Value(date)); }
runtime::Date VDESDEHASTACONSULTA::HASTA() const { return hasta_->dateValue(); }
void VDESDEHASTACONSULTA::HASTA(runtime::Date date) { hasta_->VALUE__(runtime::Value(date)); }

void VDESDEHASTACONSULTA::TOOLS(int command) {
    // The chosen item is written here: the dialog is still running the
    // button's command and would refuse a second one.
    if (command == 100) command = accounting::PERIODOSCONTABLESMENU(this, APERIODOS);
    // Handles both a period command that arrives directly and one just chosen in the menu. Numbers
    // below the limit leave the dates alone.
    if (command >= accounting::kPrimerComandoPeriodos)
        accounting::PERIODOSCONTABLESESCRIBE(command, APERIODOS, *desde_, *hasta_);
}

std::optional<bool> VDESDEHASTACONSULTA::CONTROLERRORES() {
    // dateRangeError answers an empty text for a valid range. Otherwise its text is translated
    // here and the error is shown at the first date field, whichever date is wrong.
    const std::string error = ui::dateRangeError(DESDE(), HASTA());
    if (error.empty()) return true;
    core::MUESTRAERRORF(core::TRADUCE_(error), desde_);
    return false;
}

bool VDESDEHASTACONSULTA::GRABADATOS_() {
    EnquiryChoices c;
    c.from = DESDE();
    c.to = HASTA();
    const auto on = [this](const char* name) { return check(name)->isChecked(); };
    c.entryKinds =
        entryKindLetters(on("APERTURA"), on("REGULARIZACION"), on("CIERRE"), on("RESTO"));
    c.documentKinds =
        documentKindLetters(on("EMITIDAS"), on("RECIBIDAS"), on("MOVBANCOS"), on("EXTRAS"));
    // This option and listAll are stored as the opposite of their boxes: ticking "Mostrar cuentas
    // con saldo 0" gives hideZero false, and ticking "Calcular las sumas de las cuentas" gives
    // listAll false.
    c.hideZero = !on("SALDO0");
    c.realBalance = on("SALDOREAL");
    c.listAll = !on("CONRECALCULO");
    // The items run from "2" to "5" without gaps, so the index plus 2 is the number of digits:
    // index 1 gives 3. Changing the items in POSTINIT breaks this sum.
    c.treeLevel = digits()->currentIndex() + 2;
    core::GR_DATOS = c.toArray();
    return true;
}

}  // namespace vyr::ledger
