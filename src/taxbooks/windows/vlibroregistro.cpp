/*
 * Asks for the period, date kind and renumbering of a VAT registry book and gathers the record
 * numbers of its invoices. SETUP2 stores the invoice table and the defaults, and must run before
 * the dialog is accepted, since the table number is 0 until then. CONTROLERRORES does the
 * selecting and parks the records in a member; GRABADATOS_ moves them into the result together
 * with the period. Until that has happened result() is empty, which is how a caller recognises a
 * cancelled dialog.
 */
#include "taxbooks/windows/vlibroregistro.h"

#include <QCheckBox>
#include <QComboBox>

#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "taxbooks/registry_book_selection.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::taxbooks {

namespace {

using platform::ControlKind;
using platform::DialogTemplate;
using platform::toQString;

// The constructor looks up SIRENUMERAR and TIPOFECHA by these names, so they must match. The
// renumbering box ends at 7 + 180 = 187, which lets the NUMERO field at 190 finish its sentence.
DialogTemplate vLibroRegistro() {
    using core::TRADUCE_;
    const platform::ControlFont bold{"Microsoft Sans Serif", 8, true};
    DialogTemplate t;
    t.name = "vLibroRegistro";
    t.width = 250;
    t.height = 118;
    t.controls = {
        {106, ControlKind::GroupBox, "GBFECHAS", 7, 5, 236, 40, TRADUCE_("Periodo"),
         platform::ControlStyle::None, bold},
        {105, ControlKind::StaticText, "FIXEDTEXT3", 16, 22, 34, 12, TRADUCE_("Desde  :"),
         platform::ControlStyle::None, bold},
        {104, ControlKind::StaticText, "FIXEDTEXT2", 128, 22, 34, 12, TRADUCE_("Hasta :"),
         platform::ControlStyle::None, bold},
        {108, ControlKind::StaticText, "FIXEDTEXT4", 7, 54, 100, 12,
         TRADUCE_("Filtrado y ordenado por :"), platform::ControlStyle::None, bold},
        {107, ControlKind::ComboBox, "TIPOFECHA", 110, 52, 133, 60},
        {102, ControlKind::CheckBox, "SIRENUMERAR", 7, 74, 180, 12,
         TRADUCE_("Renumerar todos los registros a partir de :"), platform::ControlStyle::None,
         bold},
    };
    return t;
}

}  // namespace

VLIBROREGISTRO::VLIBROREGISTRO(QWidget* owner) : ui::JDDW(owner, vLibroRegistro()) {
    setObjectName(QStringLiteral("VLIBROREGISTRO"));
    setWindowTitle(toQString(core::TRADUCE_("Libro de registro")));
    ODCDESDE = parties::maskedField(*this, "DESDE", 54, 21, 56, data::D8());
    ODCHASTA = parties::maskedField(*this, "HASTA", 166, 21, 56, data::D8());
    ODCNUMERO = parties::maskedField(*this, "NUMERO", 190, 73, 53, data::FE8N());
    ODCSIRENUMERAR = control<QCheckBox>("SIRENUMERAR");
    ODCTIPOFECHA = control<QComboBox>("TIPOFECHA");
    core::W_(this);
}

VLIBROREGISTRO::~VLIBROREGISTRO() = default;

void VLIBROREGISTRO::SETUP2(int table) {
    table_ = table;
    const runtime::DateRange period = registryBookPeriod(runtime::Date::today());
    ODCDESDE->TEXTVALUE(ui::dateText(period.from));
    ODCHASTA->TEXTVALUE(ui::dateText(period.to));
    // Emptied first so that a second SETUP2 does not double the entries. Their order matters:
    // CONTROLERRORES takes index 1 as the accounting date.
    ODCTIPOFECHA->clear();
    ODCTIPOFECHA->addItem(toQString(core::TRADUCE_("Fecha de registro")));
    ODCTIPOFECHA->addItem(toQString(core::TRADUCE_("Fecha contable")));
    ODCTIPOFECHA->setCurrentIndex(0);
}

std::optional<bool> VLIBROREGISTRO::CONTROLERRORES() {
    RegistryBookChoice choice;
    choice.from = ui::textDate(ODCDESDE->TEXTVALUE());
    choice.to = ui::textDate(ODCHASTA->TEXTVALUE());
    choice.accountingDate = ODCTIPOFECHA->currentIndex() == 1;
    choice.renumber = ODCSIRENUMERAR->isChecked();
    const runtime::Value number = ODCNUMERO->VALUE();
    // A first number that is blank or not numeric is passed on as 0.
    choice.firstNumber = number.isNumber() ? number.asNumber() : 0;
    std::optional<std::vector<std::uint32_t>> records = selectRegistryInvoices(table_, choice);
    // Only a missing value means failure. An empty list of records is still a value and lets the
    // dialog be accepted.
    if (!records) return false;
    records_ = std::move(*records);
    return true;
}

bool VLIBROREGISTRO::GRABADATOS_() {
    // Moving leaves records_ empty, so each call relies on a CONTROLERRORES just before it to fill
    // the list again.
    result_ = RegistryBookSelection{ui::textDate(ODCDESDE->TEXTVALUE()),
                                    ui::textDate(ODCHASTA->TEXTVALUE()), std::move(records_)};
    return true;
}

}  // namespace vyr::taxbooks
