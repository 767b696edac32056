/*
 * Asks which invoices to print and how, and keeps the answer as a RegisterPrintOptions. PULSADO is
 * the one place that switches between all invoices and a period: it keeps the two radio buttons
 * and the visibility of the date fields in step, and fills the dates. The constructor, the button
 * clicks and the SIREGISTRO preset all go through it. On accepting, CONTROLERRORES checks the
 * dates of a period and GRABADATOS_ then gathers the controls into result_.
 */
#include "invoicing/windows/vimpresioner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "accounting/windows/accounting_date_range.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "parties/windows/control_helpers.h"
#include "platform/system_text.h"
#include "settings/fcuenta.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;
using platform::toQString;

// These must match the check box names in the template below, because SIREGISTRO finds the
// controls by them.
const char* const kOptions[] = {"IVASEPARADO", "NODEDUCIBLE", "ORDENFECHAS", "AUTOFACTURASFINAL",
                                "AGRUPARALTERNATIVOS"};

DialogTemplate vImpresionER() {
    using core::TRADUCE_;
    const settings::RPARAMETROS& company = settings::companySettings();
    DialogTemplate t;
    t.name = "vImpresionER";
    t.width = 384;
    t.height = 171;
    // The date fields DESDE and HASTA are added by the constructor, at x 212 and 298. They follow
    // their labels, which end at 175 + 34 = 209 and 267 + 31 = 298, so labels and fields have to
    // be moved together.
    t.controls = {
        {107, ControlKind::GroupBox, "GROUPBOX1", 26, 7, 331, 52, TRADUCE_("Facturas a imprimir")},
        {102, ControlKind::Radio, "TODAS", 50, 21, 292, 11, TRADUCE_("Todas las facturas activas")},
        {103, ControlKind::Radio, "UNPERIODO", 50, 36, 118, 12,
         TRADUCE_("Sólo las que están en un periodo")},
        {106, ControlKind::StaticText, "FTDESDE", 175, 37, 34, 12, TRADUCE_("Desde :"),
         ControlStyle::Right},
        {105, ControlKind::StaticText, "FTHASTA", 267, 37, 31, 12, TRADUCE_("Hasta :"),
         ControlStyle::Right},
        {108, ControlKind::GroupBox, "GBIVA", 26, 62, 331, 45,
         settings::PONETIIVA(company, TRADUCE_("IVA"))},
        {109, ControlKind::CheckBox, "IVASEPARADO", 50, 76, 305, 11,
         settings::PONETIIVA(company, TRADUCE_("Importes de IVA en líneas separadas si hay "
                                               "varios tipos en una misma factura"))},
        {104, ControlKind::CheckBox, "NODEDUCIBLE", 50, 91, 305, 11,
         settings::PONETIIVA(company, TRADUCE_("Imprimir IVA no deducible"))},
        {110, ControlKind::GroupBox, "GBORDENACION", 26, 114, 331, 48, TRADUCE_("Orden")},
        {111, ControlKind::CheckBox, "ORDENFECHAS", 50, 130, 117, 11,
         TRADUCE_("Ordenar por fechas")},
        {112, ControlKind::CheckBox, "AUTOFACTURASFINAL", 176, 130, 172, 11,
         TRADUCE_("Poner Autofacturas al final")},
        {113, ControlKind::CheckBox, "AGRUPARALTERNATIVOS", 50, 145, 119, 11,
         TRADUCE_("Agrupar numeraciones")},
    };
    for (platform::DialogControl& c : t.controls)
        if (c.kind == ControlKind::GroupBox) c.textColor = 0x000080;
    return t;
}

}  // namespace

VIMPRESIONER::VIMPRESIONER(QWidget* owner) : ui::JDDW(owner, vImpresionER()) {
    setObjectName(QStringLiteral("VIMPRESIONER"));
    setWindowTitle(toQString(core::TRADUCE_("Impresión de facturas")));
    ODCDESDE = parties::maskedField(*this, "DESDE", 212, 37, 53, data::D8());
    ODCHASTA = parties::maskedField(*this, "HASTA", 298, 37, 54, data::D8());
    ODCTODAS = control<QRadioButton>("TODAS");
    ODCUNPERIODO = control<QRadioButton>("UNPERIODO");
    // Qt emits clicked for a user's press but not for setChecked, so the setChecked calls inside
    // PULSADO do not call it again.
    QObject::connect(ODCTODAS, &QRadioButton::clicked, this, [this] { PULSADO("TODAS"); });
    QObject::connect(ODCUNPERIODO, &QRadioButton::clicked, this, [this] { PULSADO("UNPERIODO"); });
    // Comes after the fields and buttons are assigned, since PULSADO uses all four pointers; it
    // opens the dialog on all invoices with the dates hidden.
    PULSADO("TODAS");
    core::W_(this);
}

VIMPRESIONER::~VIMPRESIONER() = default;

// A name other than the two choices changes nothing. Choosing "TODAS" only hides the dates; their
// text is kept.
void VIMPRESIONER::PULSADO(const std::string& name, bool companyPeriod) {
    const bool period = name == "UNPERIODO";
    if (!period && name != "TODAS") return;
    for (QWidget* w : {static_cast<QWidget*>(ODCDESDE), static_cast<QWidget*>(ODCHASTA),
                       control("FTDESDE"), control("FTHASTA")})
        w->setVisible(period);
    ODCTODAS->setChecked(!period);
    ODCUNPERIODO->setChecked(period);
    if (!period) return;
    std::optional<ui::DateRange> range;
    if (companyPeriod) {
        const auto& periods = settings::companySettings().APERIODOSCONTABLES;
        // The last entry of the list is used; with no periods the range stays empty and the fields
        // keep their text.
        if (!periods.empty()) range = ui::DateRange{periods.back().inicio, periods.back().fin};
    } else {
        range = accounting::LEEDESDEHASTACONTA(this);
    }
    if (range) {
        ODCDESDE->TEXTVALUE(ui::dateText(range->from));
        ODCHASTA->TEXTVALUE(ui::dateText(range->to));
    }
    // Reached without a range too, so the user can type the dates by hand.
    ODCDESDE->setFocus();
}

void VIMPRESIONER::SIREGISTRO() {
    // Passing true takes the company's period directly, so the preset does not open the date-range
    // dialog.
    PULSADO("UNPERIODO", true);
    ODCTODAS->setText(toQString(core::TRADUCE_("Todas las facturas")));
    for (const char* name : kOptions) control<QCheckBox>(name)->setChecked(true);
}

// Hiding does not untick: the box is still read into result_ by GRABADATOS_.
void VIMPRESIONER::NOAUTOFACTURAS() { control("AUTOFACTURASFINAL")->hide(); }

bool VIMPRESIONER::ticked(const char* name) const { return control<QCheckBox>(name)->isChecked(); }

std::optional<bool> VIMPRESIONER::CONTROLERRORES() {
    if (!ODCUNPERIODO->isChecked()) return true;
    const runtime::Date from = ui::textDate(ODCDESDE->TEXTVALUE());
    const runtime::Date to = ui::textDate(ODCHASTA->TEXTVALUE());
    // Both dates are needed and may be equal: 1 March to 1 March is a one-day period, while 31
    // March to 1 March is refused.
    if (from.empty() || to.empty() || to < from) {
        core::MUESTRAERROR(core::TRADUCE_("No se han indicado bien las fechas"));
        return false;
    }
    return true;
}

bool VIMPRESIONER::GRABADATOS_() {
    // The values are matched to the members of RegisterPrintOptions by position, so both orders
    // must change together. The dates are read even when all invoices are chosen, and then hold
    // whatever the hidden fields contain; they count only when the first member is false.
    result_ = RegisterPrintOptions{ODCTODAS->isChecked(),
                                   ui::textDate(ODCDESDE->TEXTVALUE()),
                                   ui::textDate(ODCHASTA->TEXTVALUE()),
                                   ticked("IVASEPARADO"),
                                   ticked("NODEDUCIBLE"),
                                   ticked("ORDENFECHAS"),
                                   ticked("AUTOFACTURASFINAL"),
                                   ticked("AGRUPARALTERNATIVOS")};
    return true;
}

}  // namespace vyr::invoicing
