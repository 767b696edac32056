/*
 * Collects the parameters of a receipt run and returns them; the receipts themselves are not
 * generated here. askReceiptRun opens the dialog, SETUP2 proposes the month, year and dates and
 * loads the default amount and concept from the company settings, and CONTROLERRORES passes the
 * period and dates to receiptRunErrors. GRABADATOS_ then fills `result` and writes the two
 * defaults back to the settings, so an accepted run changes what the next one proposes.
 */
#include "parties/windows/vgenrecibos.h"

#include <QRadioButton>

#include "common/windows/window_utilities.h"
#include "core/mensaje.h"
#include "core/windows/error_focus.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/receipt_run_checks.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::parties {

namespace {

using platform::ControlKind;

// The six entry fields are added by the constructor beside their labels. ALBFACT alone carries the
// Group style, which in Windows dialogs opens a group that the radio buttons after it belong to.
platform::DialogTemplate vGenRecibos() {
    const platform::ControlFont bold{"Microsoft Sans Serif", 8, true};
    platform::DialogTemplate t;
    t.name = "VGENRECIBOS";
    t.caption = "Generaci\xF3n de recibos";
    t.width = 300;
    t.height = 150;
    t.controls = {
        {112, ControlKind::GroupBox, "GMES", 4, 2, 140, 46, "Mes a generar",
         platform::ControlStyle::None, bold},
        {109, ControlKind::StaticText, "LMES", 8, 16, 40, 10,
         "Mes :", platform::ControlStyle::Right},
        {110, ControlKind::StaticText, "LEJERCICIO", 8, 32, 40, 10,
         "A\xF1o :", platform::ControlStyle::Right},
        {113, ControlKind::GroupBox, "GDEFECTO", 150, 2, 146, 46, "Valores por defecto",
         platform::ControlStyle::None, bold},
        {114, ControlKind::StaticText, "LIMPORTE", 152, 16, 40, 10,
         "Importe :", platform::ControlStyle::Right},
        {111, ControlKind::StaticText, "LCONCEPTO", 152, 32, 40, 10,
         "Concepto :", platform::ControlStyle::Right},
        {115, ControlKind::GroupBox, "GQUE", 4, 52, 140, 60, "\xBF Qu\xE9 generamos ?",
         platform::ControlStyle::None, bold},
        {104, ControlKind::Radio, "ALBFACT", 10, 66, 130, 10, "Albaranes y Facturas",
         platform::ControlStyle::Group},
        {105, ControlKind::Radio, "SOLOALB", 10, 80, 130, 10, "S\xF3lo Albaranes"},
        {106, ControlKind::Radio, "SOLOFACT", 10, 94, 130, 10, "S\xF3lo Facturas"},
        {118, ControlKind::GroupBox, "GFECHAS", 150, 52, 146, 60, "Fechas",
         platform::ControlStyle::None, bold},
        {117, ControlKind::StaticText, "LEMISION", 152, 68, 76, 10,
         "Fecha de emisi\xF3n :", platform::ControlStyle::Right},
        {116, ControlKind::StaticText, "LREGISTRO", 152, 88, 76, 10,
         "Fecha de registro :", platform::ControlStyle::Right},
    };
    return t;
}

}  // namespace

VGENRECIBOS::VGENRECIBOS(QWidget* owner) : ui::JDDW(owner, vGenRecibos()) {
    setObjectName(QStringLiteral("VGENRECIBOS"));
    auto field = [this](const char* name, int x, int y, int width, const dbf::FIELDSPEC& spec) {
        return maskedField(*this, name, x, y, width, spec);
    };
    MES = field("MES", 52, 14, 30, data::FE4N());
    EJERCICIO = field("EJERCICIO", 52, 30, 30, data::FE4N());
    IMPORTE = field("IMPORTE", 196, 14, 96, data::FEIMPORTES());
    CONCEPTO = field("CONCEPTO", 196, 30, 96, data::C64M());
    EMISION = field("EMISION", 232, 66, 58, data::D8());
    REGISTRO = field("REGISTRO", 232, 86, 58, data::D8());
    ALBFACT = control<QRadioButton>("ALBFACT");
    SOLOALB = control<QRadioButton>("SOLOALB");
    SOLOFACT = control<QRadioButton>("SOLOFACT");
    core::W_(this);
    POSTINIT();
}

// askReceiptRun passes no date, so `today` takes its default there. The issue and registration
// dates both start from the same proposed date and can then be edited apart.
void VGENRECIBOS::SETUP2(std::string_view kind, runtime::Date today) {
    const ReceiptRunProposal proposal = receiptRunProposal(today);
    MES->VALUE__(runtime::Value(proposal.month));
    EJERCICIO->VALUE__(runtime::Value(proposal.year));
    EMISION->VALUE__(runtime::Value(proposal.date));
    REGISTRO->VALUE__(runtime::Value(proposal.date));
    const settings::RPARAMETROS& company = settings::companySettings();
    // Both settings are kept as text and go in through TEXTVALUE, the same form in which
    // GRABADATOS_ stores them.
    IMPORTE->TEXTVALUE(company.VALORCOMANDO("RCB_IMPORTE"));
    CONCEPTO->TEXTVALUE(company.VALORCOMANDO("RCB_CONCEPTO"));
    // For kind "P" the run covers invoices alone: SOLOFACT is checked and the other two choices
    // are disabled, so GRABADATOS_ can only give deliveryNotes false and invoices true. Any other
    // kind starts with both documents selected.
    if (kind == "P") {
        SOLOFACT->setChecked(true);
        ALBFACT->setEnabled(false);
        SOLOALB->setEnabled(false);
    } else {
        ALBFACT->setChecked(true);
    }
}

std::optional<bool> VGENRECIBOS::CONTROLERRORES() {
    const std::optional<ReceiptRunFailure> failure = receiptRunErrors(
        static_cast<int>(MES->VALUE().asNumber()), static_cast<int>(EJERCICIO->VALUE().asNumber()),
        EMISION->dateValue(), REGISTRO->dateValue());
    if (!failure) return true;
    // receiptRunErrors names the failing field as text, and this maps the name to its control. A
    // name not listed falls through to REGISTRO, so if that function starts to report another
    // field, it needs its own case here.
    ui::KELDORSLE* field = failure->field == "MES"         ? MES
                           : failure->field == "EJERCICIO" ? EJERCICIO
                           : failure->field == "EMISION"   ? EMISION
                                                           : REGISTRO;
    core::MUESTRAERRORF(failure->message, field);
    return false;
}

bool VGENRECIBOS::GRABADATOS_() {
    ReceiptRunParameters run;
    run.month = static_cast<int>(MES->VALUE().asNumber());
    run.year = static_cast<int>(EJERCICIO->VALUE().asNumber());
    run.issued = EMISION->dateValue();
    run.registered = REGISTRO->dateValue();
    run.defaultAmount = IMPORTE->VALUE().asNumber();
    run.defaultConcept = std::string(runtime::alltrim(CONCEPTO->TEXTVALUE()));
    // Three exclusive radio buttons become two independent flags, with ALBFACT counting for both.
    // SOLOALB gives deliveryNotes true and invoices false, SOLOFACT the reverse, and ALBFACT sets
    // both to true.
    run.deliveryNotes = ALBFACT->isChecked() || SOLOALB->isChecked();
    run.invoices = ALBFACT->isChecked() || SOLOFACT->isChecked();
    result = run;
    settings::RPARAMETROS& company = settings::companySettings();
    // The amount goes to the run as a number but to the settings as the field's text, and the
    // concept is trimmed for the run but saved as the field gives it. Since this happens on
    // saving, a cancelled dialog leaves the remembered defaults alone.
    company.ESCRIBIRCOMANDO("RCB_IMPORTE", IMPORTE->TEXTVALUE());
    company.ESCRIBIRCOMANDO("RCB_CONCEPTO", CONCEPTO->TEXTVALUE());
    company.GRABAR(false);
    return true;
}

// SETUP2 must come before SHOW, because it is what selects a radio button; with none checked both
// document flags would be false. The returned value is empty unless GRABADATOS_ has run.
std::optional<ReceiptRunParameters> askReceiptRun(QWidget* owner, std::string_view kind) {
    VGENRECIBOS dialog(owner);
    dialog.SETUP(164);
    dialog.SETUP2(kind);
    dialog.SHOW();
    return dialog.result;
}

}  // namespace vyr::parties
