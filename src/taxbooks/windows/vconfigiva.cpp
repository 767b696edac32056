/*
 * Builds and runs the dialog that asks for a VAT summary's period and options. The constructor
 * takes most controls from a template and adds the two date fields by hand; SETUP2 then fills in
 * the defaults and has to run before the dialog is shown. On accepting, CONTROLERRORES judges the
 * period and GRABADATOS_ packs the choices into the global GR_DATOS, from which the caller reads
 * them after the dialog has closed.
 */
#include "taxbooks/windows/vconfigiva.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "core/windows/error_focus.h"
#include "data/field_formats.h"
#include "platform/system_text.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "taxbooks/resumeniva.h"
#include "ui/desformatea.h"
#include "ui/windows/date_dialogs.h"
#include "ui/windows/keldorsle.h"

namespace vyr::taxbooks {

namespace {

using platform::ControlKind;

// Built anew for each dialog, so the captions pass through TRADUCE_ every time. The numbers 102 to
// 108 are the keys by which the constructor fetches its controls; renumbering one here means
// changing it there too.
platform::DialogTemplate dialogTable() {
    using core::TRADUCE_;
    const platform::ControlFont text{"MS Sans Serif", 10};
    const platform::ControlFont radio{"Microsoft Sans Serif", 10};
    const platform::ControlFont group{"Microsoft Sans Serif", 10, true};
    platform::DialogTemplate t;
    t.name = "vConfigIVA";
    t.caption = TRADUCE_("Configuración IVA");
    t.width = 289;
    t.height = 141;
    t.font = {"MS Shell Dlg", 8};
    t.controls = {
        {104, ControlKind::StaticText, "FIXEDTEXT3", 2, 22, 63, 12, TRADUCE_("Desde  :"),
         platform::ControlStyle::Right, text},
        {103, ControlKind::StaticText, "FIXEDTEXT2", 119, 22, 57, 12, TRADUCE_("Hasta :"),
         platform::ControlStyle::Right, text},
        {102, ControlKind::CheckBox, "SICONTROL", 24, 49, 247, 11,
         TRADUCE_("Realizar control previo de datos "), platform::ControlStyle::None, text},
        {105, ControlKind::GroupBox, "RBIVADEVOLVER", 24, 68, 231, 50,
         TRADUCE_("Saldo del IVA a devolver calculado :"), platform::ControlStyle::None, group},
        {106, ControlKind::Radio, "FINAL", 62, 84, 169, 11, TRADUCE_("Al final del periodo"),
         platform::ControlStyle::None, radio},
        {107, ControlKind::Radio, "PRINCIPIO", 62, 99, 192, 11,
         TRADUCE_("Al principio del periodo"), platform::ControlStyle::None, radio},
        {108, ControlKind::CheckBox, "SIASIENTO", 24, 124, 247, 12,
         TRADUCE_("Preguntar tras la impresión si generar el asiento"),
         platform::ControlStyle::None, text},
    };
    return t;
}

// Places a date field on the row of its label, in dialog units: "Desde" ends at 2 + 63 = 65 and
// its field starts at 69, "Hasta" ends at 119 + 57 = 176 and its field starts at 180.
ui::KELDORSLE* dateField(platform::TemplateDialog* dialog, const char* name, int x) {
    auto* field = new ui::KELDORSLE(dialog);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(dialog->units().toPixels(x, 22, 47, 12));
    field->FIELDSPEC(data::D8());
    ui::fitDateField(dialog, field);
    return field;
}

}  // namespace

VCONFIGIVA::VCONFIGIVA(QWidget* owner) : ui::JDDW(owner, dialogTable()) {
    setObjectName(QStringLiteral("VCONFIGIVA"));
    ODCDESDE = dateField(this, "DESDE", 69);
    ODCHASTA = dateField(this, "HASTA", 180);
    ODCSICONTROL = control<QCheckBox>(102);
    ODCRBIVADEVOLVER = control<QGroupBox>(105);
    ODCFINAL = control<QRadioButton>(106);
    ODCPRINCIPIO = control<QRadioButton>(107);
    ODCSIASIENTO = control<QCheckBox>(108);
    // The date fields are created after the template's controls, and Qt tabs in order of creation,
    // so without these calls they would come last instead of first.
    setTabOrder(ODCDESDE, ODCHASTA);
    setTabOrder(ODCHASTA, ODCSICONTROL);
    POSTINIT();
}

void VCONFIGIVA::SETUP2(runtime::Date from, runtime::Date to) {
    ODCDESDE->TEXTVALUE(ui::dateText(from));
    ODCHASTA->TEXTVALUE(ui::dateText(to));
    const settings::RPARAMETROS& company = settings::companySettings();
    if (company.NOIVA) {
        // Works on the captions as already translated and swaps the letters "IVA" wherever they
        // occur: with the label "IGIC", "Configuración IVA" becomes "Configuración IGIC". A
        // translation without "IVA" stays as it is.
        const auto relabel = [&company](const QString& text) {
            return platform::toQString(
                runtime::strtran(platform::fromQString(text), "IVA", company.ETIIVA));
        };
        setWindowTitle(relabel(windowTitle()));
        ODCRBIVADEVOLVER->setTitle(relabel(ODCRBIVADEVOLVER->title()));
    }
    ODCFINAL->setChecked(true);
    ODCSICONTROL->setChecked(true);
    ODCSIASIENTO->setChecked(true);
}

std::optional<bool> VCONFIGIVA::CONTROLERRORES() {
    const runtime::Date from = ODCDESDE->dateValue();
    const runtime::Date to = ODCHASTA->dateValue();
    // Both dates are required, but they may be equal: a period of a single day passes, while 31
    // March to 1 January is refused with the focus put on the first date.
    if (from.empty() || to.empty() || to < from) {
        core::MUESTRAERRORF(core::TRADUCE_("Error en el periodo indicado"), ODCDESDE);
        return false;
    }
    return true;
}

bool VCONFIGIVA::GRABADATOS_() {
    VatSummaryOptions o;
    o.desde = ODCDESDE->dateValue();
    o.hasta = ODCHASTA->dateValue();
    o.control = ODCSICONTROL->isChecked();
    // PRINCIPIO is not read: `final` being false already stands for it.
    o.final = ODCFINAL->isChecked();
    o.asiento = ODCSIASIENTO->isChecked();
    core::GR_DATOS = o.toResult();
    return true;
}

}  // namespace vyr::taxbooks
