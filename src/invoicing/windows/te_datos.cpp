#include "invoicing/windows/te_datos.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/veemitidas.h"
#include "platform/system_text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;

DialogTemplate teDatos() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    DialogTemplate t = InvoiceDataPage::pageLayout(
        "TE_Datos", 270,
        {
            {133, ControlKind::StaticText, "FIXEDTEXT2", 4, 8, 40, 10,
             "N\xFAmero :", ControlStyle::Right},
            {138, ControlKind::Button, "CAMBIARNUMERACION", 132, 5, 16, 14},
            {137, ControlKind::StaticText, "PLANTILLA", 244, 8, 38, 10},
            {136, ControlKind::Button, "ELEGIRPLANTILLA", 284, 5, 14, 14, "P"},
            {115, ControlKind::StaticText, "FT3", 150, 8, 30, 10, "Fecha :", ControlStyle::Right},
            {117, ControlKind::StaticText, "FIXEDTEXT6", 4, 26, 40, 10,
             "Cliente :", ControlStyle::Right},
            {118, ControlKind::StaticText, "CLIENTE", 48, 26, 220, 10},
            {110, ControlKind::Button, "BUSCARCLIENTE", 270, 23, 16, 14},
            {116, ControlKind::StaticText, "FIXEDTEXT4", 0, 44, 46, 10,
             "Tipo factura :", ControlStyle::Right},
            {107, ControlKind::StaticText, "OPERACION", 48, 44, 176, 10},
            {109, ControlKind::Button, "BUSCAROPERACION", 226, 41, 16, 14},
            {134, ControlKind::Button, "TIPOCUENTA", 246, 41, 44, 14, "<= Cuenta"},
            {147, ControlKind::GroupBox, "GIVA2", 300, 0, 76, 30, "Total"},
            {143, ControlKind::GroupBox, "GIVA1", 380, 0, 133, 60,
             "Libro de registro de facturas expedidas"},
            {135, ControlKind::StaticText, "FT4", 384, 22, 26, 10, "Fecha  :"},
            {144, ControlKind::StaticText, "FIXEDTEXT17", 384, 40, 26, 10, "N\xBA :"},
            {145, ControlKind::GroupBox, "GROUPBOX4", 300, 32, 76, 28, "IVA-Criterio caja"},
            {146, ControlKind::CheckBox, "CCAJA", 304, 44, 70, 12, "Criterio de caja"},
            {119, ControlKind::GroupBox, "GIVA", 4, 62, 509, 92, "IVA"},
            {121, ControlKind::ListView, "LVIVA", 10, 74, 412, 74},
            {122, ControlKind::Button, "IVAMAS", 426, 74, 24, 16},
            {124, ControlKind::Button, "IVACAMBIAR", 454, 74, 24, 16},
            {123, ControlKind::Button, "IVAMENOS", 482, 74, 24, 16},
            {125, ControlKind::Button, "IVAREDONDEOMAS", 426, 94, 24, 16},
            {126, ControlKind::Button, "IVAREDONDEOMENOS", 454, 94, 24, 16},
            {127, ControlKind::Button, "IVAPONSEGUNTOTAL", 482, 94, 24, 16},
            {140, ControlKind::GroupBox, "GROUPBOX3", 426, 110, 84, 42, "Declaraci\xF3n terceros"},
            {103, ControlKind::ComboBox, "DECLTERC", 429, 120, 59, 70},
            {139, ControlKind::Button, "TOTALDECL", 429, 136, 78, 14, "Importe = Total"},
            {142, ControlKind::Button, "TOTALDECLTOTAL", 491, 120, 16, 13, "=T"},
            {120, ControlKind::GroupBox, "VTOS", 4, 156, 300, 76, "Vencimientos"},
            {114, ControlKind::ListView, "LVVTOS", 10, 168, 242, 44},
            {141, ControlKind::Button, "VTODIVIDIR", 256, 168, 14, 14},
            {111, ControlKind::Button, "VTOMAS", 274, 168, 24, 14},
            {112, ControlKind::Button, "VTOMODIFICAR", 274, 184, 24, 14},
            {113, ControlKind::Button, "VTOMENOS", 274, 200, 24, 14},
            {131, ControlKind::Button, "VTOPONSEGUNTOTAL", 274, 216, 24, 14},
            {132, ControlKind::StaticText, "NOCOINCIDENVTOS", 10, 216, 260, 12,
             "La suma de vtos. no coincide con el total fact.", ControlStyle::Centered, bold8},
            {128, ControlKind::GroupBox, "INFO", 308, 156, 205, 76, "Observaciones"},
            {129, ControlKind::Button, "NOTASMENOS", 490, 212, 18, 16},
            {130, ControlKind::Button, "REFERENCIAS", 490, 190, 18, 14, "Ref", ControlStyle::None,
             bold8},
            {102, ControlKind::ComboBox, "ODCMARCA", 4, 238, 90, 70},
        });
    // Wider than the received invoice's page: the register's frame takes its
    // whole title "Libro de registro de facturas expedidas".
    t.width = 517;
    return t;
}

}  // namespace

TE_DATOS::TE_DATOS(VEEMITIDAS& editor) : InvoiceDataPage(teDatos(), editor), editor_(editor) {
    setObjectName(QStringLiteral("TE_DATOS"));
    placeFields({{&ODCCNUMERO, "CNUMERO", 48, 6, 80, data::C20M()},
                 {&ODCFECHA, "FECHA", 184, 6, 56, data::D8()},
                 {&ODCTOTAL, "TOTAL", 306, 12, 64, data::FEIMPORTES()},
                 {&ODCREGFECHA, "REGFECHA", 412, 20, 60, data::D8()},
                 {&ODCREGISTRO, "REGISTRO", 412, 38, 60, data::FE8N()}});
    ODCCLIENTE = control<QLabel>("CLIENTE");
    wire(QRect(314, 168, 172, 60), "BUSCARCLIENTE", [this] { BUSCARCLIENTE(); });
    setTips({
        {109, "Cambio del tipo de factura"},
        {110, "Cambio del Cliente"},
        {122,
         "A\xF1"
         "adir"},
        {123, "Elimina el seleccionado"},
        {124, "Modifica el seleccionado"},
        {125,
         "A\xF1"
         "ade una unidad al actual"},
        {126, "Reduce una unidad el importe actual"},
        {127, "Recalcula en base al total de la factura"},
        {138, "Cambio del n\xFAmero de factura"},
        {134, "Asignaci\xF3n directa a una cuenta del tipo de operaci\xF3n"},
        {136, "Elegir una plantilla"},
        {131, "Recalcula los vencimientos seg\xFAn el total de factura"},
        {141, "Divide un vencimiento"},
        {142, "Pone el total a declarar correspondiente a los datos de la factura"},
    });
    core::W_(this);
    // A company whose tax is not called IVA names its VAT box with its own
    // label, which is not translated.
    if (settings::companySettings().NOIVA)
        control<QGroupBox>("GIVA")->setTitle(
            platform::toQString(settings::companySettings().ETIIVA));
}

TE_DATOS::~TE_DATOS() = default;

void TE_DATOS::BUSCARCLIENTE() {
    if (const std::optional<double> customer = chooseCustomer(this)) {
        editor_.editor().CAMBIACLIENTE(*customer);
        showLines();
    }
}

}  // namespace vyr::invoicing
