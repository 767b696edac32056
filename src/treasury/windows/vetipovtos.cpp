/*
 * Edits one payment term in a dialog, from reading its record to saving it. editPaymentTerm builds
 * the dialog, loads the record with DBF2VARIABLES_ and shows it; GRABADATOS_ collects the controls
 * into a PaymentTerm and hands it to savePaymentTerm. The due-date rule is held only as the text
 * of a label, which the rule editor replaces and saving reads back. The outcome travels in
 * NUEVORECNO, which editPaymentTerm returns to its caller.
 */
#include "treasury/windows/vetipovtos.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "common/windows/bitmap_resources.h"
#include "common/windows/window_utilities.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/company_tables.h"
#include "data/field_formats.h"
#include "data/ftipovtos.h"
#include "data/table_numbers.h"
#include "platform/system_text.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "treasury/payment_terms.h"
#include "treasury/windows/vevtoaut.h"
#include "ui/windows/keldorsle.h"

namespace vyr::treasury {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;

// The field for the name is missing from this template because POSTINIT makes it by hand. The
// numbers given here are the ones POSTINIT uses to find the other controls.
DialogTemplate vETipoVtos() {
    DialogTemplate t;
    t.name = "VETIPOVTOS";
    t.width = 262;
    t.height = 149;
    t.controls = {
        {100, ControlKind::StaticText, "FIXEDTEXT3", 1, 23, 87, 12,
         "Tipo de vencimiento :", platform::ControlStyle::Right},
        {105, ControlKind::GroupBox, "GROUPBOX6", 94, 43, 146, 38, "Vencimiento asociado"},
        {108, ControlKind::Button, "VTOBUSCAR", 114, 58, 13, 12},
        {107, ControlKind::StaticText, "TEXTOVTO", 131, 58, 83, 12},
        {106, ControlKind::Button, "VTOBORRAR", 219, 58, 13, 12},
        {104, ControlKind::GroupBox, "GROUPBOX1", 94, 86, 108, 53, "Por defecto para nuevos"},
        {102, ControlKind::CheckBox, "CLIENTES", 120, 100, 77, 11, "Clientes"},
        {103, ControlKind::CheckBox, "PROVEEDORES", 120, 122, 77, 11, "Proveedores"},
    };
    // Both group boxes draw their captions in the windowing library's
    // colour number 1.
    for (platform::DialogControl& c : t.controls) {
        c.text = runtime::w1252(c.text);
        if (c.kind == ControlKind::GroupBox) c.textColor = 0x000080;
    }
    return t;
}

data::FTIPOVTOS& termTable() {
    return data::companyTable<data::FTIPOVTOS>(data::kTiposVencimiento);
}

}  // namespace

VETIPOVTOS::VETIPOVTOS(QWidget* owner) : ui::JDDWSINRED(owner, vETipoVtos()) {
    setObjectName(QStringLiteral("VETIPOVTOS"));
    // While a constructor runs, a virtual call reaches the version of the class being constructed.
    // The call therefore has to be made here, as the base constructor could not reach this
    // POSTINIT, and an override in a derived class would not run from this line.
    POSTINIT();
}

void VETIPOVTOS::POSTINIT() {
    name_ = new ui::KELDORSLE(this);
    name_->setObjectName(QStringLiteral("TEXTO"));
    // The position is in the units of the template: the field starts at 94, in line with the group
    // boxes and to the right of the label, which ends at 1 + 87 = 88.
    name_->setGeometry(units().toPixels(94, 22, 156, 13));
    name_->FIELDSPEC(data::C30());
    rule_ = control<QLabel>(107);
    customers_ = control<QCheckBox>(102);
    suppliers_ = control<QCheckBox>(103);
    auto* search = control<QPushButton>(108);
    search->setIcon(QIcon(common::BMPBUSCAR{}));
    auto* clear = control<QPushButton>(106);
    clear->setIcon(QIcon(common::BMPMENOS{}));
    QObject::connect(search, &QPushButton::clicked, this, [this] { VTOBUSCAR(); });
    QObject::connect(clear, &QPushButton::clicked, this, [this] { VTOBORRAR(); });
    core::W_(this);
}

// The name is the dialog's first field: it has the focus when the dialog
// opens (the field is made after the dialog's other controls, so it closes
// the Tab round rather than starting it).
void VETIPOVTOS::LAPRIMERAVEZ() { common::SLEPRIMERO(name_); }

void VETIPOVTOS::DBF2VARIABLES_(std::uint32_t record) {
    record_ = record;
    // A new term has no record to read or watch. The rule label is not touched, as in a newly
    // built dialog it still has the empty text of the template.
    if (record == 0) {
        name_->TEXTVALUE(std::string());
        customers_->setChecked(false);
        suppliers_->setChecked(false);
        return;
    }
    data::FTIPOVTOS& table = termTable();
    // No other call here names the record, so the reads below rely on this one coming first.
    watchStored(table, record);
    name_->TEXTVALUE(std::string(runtime::rtrim(table.TEXTO())));
    // Only "S" ticks the box; "N", a blank or anything else leaves it clear. Saving writes "S" or
    // "N", so a blank flag becomes "N" the first time its term is saved.
    customers_->setChecked(runtime::alltrim(table.CLIDEF()) == "S");
    suppliers_->setChecked(runtime::alltrim(table.PROVDEF()) == "S");
    rule_->setText(platform::toQString(std::string(runtime::rtrim(table.ESTADO()))));
}

void VETIPOVTOS::VTOBUSCAR() {
    const std::string rule = EDICIONVTOAUT(this, platform::fromQString(rule_->text()), {});
    // A cancelled editor answers with an empty text, which must not wipe the rule already shown.
    // Emptying the rule is left to VTOBORRAR.
    if (!rule.empty()) rule_->setText(platform::toQString(rule));
}

void VETIPOVTOS::VTOBORRAR() { rule_->clear(); }

std::optional<bool> VETIPOVTOS::CONTROLERRORES() {
    // The name is trimmed for the test only, so that one made of spaces is refused; GRABADATOS_
    // passes it on as typed.
    if (!runtime::alltrim(name_->TEXTVALUE()).empty()) return true;
    core::MUESTRAERRORF(core::TRADUCE_("Falta indicar el nombre"), name_);
    return false;
}

bool VETIPOVTOS::GRABADATOS_() {
    PaymentTerm term;
    // 0 stands for a new term, as in DBF2VARIABLES_.
    term.record = record_;
    term.TEXTO = name_->TEXTVALUE();
    term.CLIDEF = customers_->isChecked() ? "S" : "N";
    term.PROVDEF = suppliers_->isChecked() ? "S" : "N";
    term.ESTADO = platform::fromQString(rule_->text());
    const std::uint32_t written = savePaymentTerm(term);
    // A failed save leaves record_ and NUEVORECNO as they were, so no record is reported as
    // written.
    if (written == 0) return false;
    // From here on the dialog stands for the stored record, so that another save would name that
    // record instead of 0.
    record_ = written;
    NUEVORECNO = static_cast<std::int32_t>(written);
    return true;
}

std::uint32_t editPaymentTerm(QWidget* owner, std::uint32_t record) {
    using core::TRADUCE_;
    for (;;) {
        // Each pass builds a new dialog and reads the record again, so nothing typed in the
        // previous one is carried over to the values now stored.
        VETIPOVTOS dialog(owner);
        dialog.DBF2VARIABLES_(record);
        dialog.setWindowTitle(
            platform::toQString((record == 0 ? TRADUCE_("Nuevo") : TRADUCE_("Modificación de un")) +
                                " " + TRADUCE_("tipo de Vencimiento")));
        dialog.SETUP(106, std::nullopt, std::nullopt, "TipoVtosEdita");
        dialog.SHOW();
        // The user chose to see what another user saved meanwhile.
        if (!dialog.reopenAsked()) return static_cast<std::uint32_t>(dialog.NUEVORECNO);
    }
}

}  // namespace vyr::treasury
