#include "invoicing/windows/tr_datos.h"

#include <QLabel>
#include <QPushButton>

#include "common/windows/bitmap_resources.h"
#include "core/traduce.h"
#include "core/windows/window_texts.h"
#include "data/field_formats.h"
#include "invoicing/windows/invoice_choosers.h"
#include "invoicing/windows/verecibidas.h"
#include "platform/system_text.h"
#include "ui/windows/keldorsle.h"

namespace vyr::invoicing {

namespace {

using platform::ControlKind;
namespace ControlStyle = platform::ControlStyle;
using platform::DialogTemplate;

DialogTemplate trDatos() {
    const platform::ControlFont bold8{"MS Sans Serif", 8, true};
    return InvoiceDataPage::pageLayout(
        "TR_Datos", 280,
        {
            {148, ControlKind::GroupBox, "GLIBRO", 330, 2, 172, 28,
             "Libro de registro de facturas recibidas"},
            {124, ControlKind::StaticText, "FT124", 4, 16, 100, 10,
             "N\xBA de orden de entrada :", ControlStyle::Right},
            {144, ControlKind::StaticText, "PLANTILLA", 129, 4, 95, 10},
            {100, ControlKind::Button, "CAMBIARNUMERACION", 110, 14, 14, 13},
            {102, ControlKind::Button, "ELEGIRPLANTILLA", 230, 14, 13, 13, "P"},
            {103, ControlKind::ComboBox, "ODCMARCA", 251, 14, 73, 70},
            {123, ControlKind::StaticText, "FT123", 340, 17, 28, 10,
             "Fecha :", ControlStyle::Right},
            {147, ControlKind::StaticText, "FT147", 420, 17, 18, 10,
             "N\xBA :", ControlStyle::Right},
            {125, ControlKind::StaticText, "FT125", 4, 35, 100, 10,
             "Tipo factura :", ControlStyle::Right},
            {106, ControlKind::Button, "BUSCAROPERACION", 110, 33, 14, 12},
            {107, ControlKind::StaticText, "OPERACION", 129, 33, 195, 12},
            {108, ControlKind::Button, "TIPOCUENTA", 326, 33, 46, 12, "<= Cuenta"},
            {139, ControlKind::StaticText, "FT139", 380, 34, 72, 10,
             "Fecha contable :", ControlStyle::Right},
            {126, ControlKind::StaticText, "FT126", 4, 53, 100, 10,
             "Proveedor :", ControlStyle::Right},
            {110, ControlKind::Button, "BUSCARPROVEEDOR", 110, 51, 14, 12},
            {149, ControlKind::StaticText, "PROVEEDOR", 129, 51, 243, 12},
            {150, ControlKind::GroupBox, "GTOTAL", 4, 68, 72, 28, "Total "},
            {141, ControlKind::GroupBox, "GPROV", 80, 68, 234, 28,
             "Datos en la factura del proveedor "},
            {129, ControlKind::StaticText, "FT129", 86, 80, 42, 10, "Fecha :", ControlStyle::Right},
            {130, ControlKind::StaticText, "FT130", 182, 80, 44, 10,
             "N\xBA factura :", ControlStyle::Right},
            {152, ControlKind::GroupBox, "GCAJA", 316, 68, 62, 28, "IVA-Criterio caja"},
            {151, ControlKind::CheckBox, "CCAJA", 323, 78, 14, 11},
            {145, ControlKind::GroupBox, "GDECL", 380, 48, 122, 48, "Declaraci\xF3n terceros"},
            {111, ControlKind::ComboBox, "DECLTERC", 383, 60, 115, 71},
            {115, ControlKind::Button, "TOTALDECL", 384, 81, 99, 12, "Importe = Total"},
            {116, ControlKind::Button, "TOTALDECLTOTAL", 485, 81, 16, 12, "=T"},
            {127, ControlKind::GroupBox, "GIVA", 4, 98, 498, 54, "IVA"},
            {117, ControlKind::ListView, "LVIVA", 10, 108, 445, 40},
            {131, ControlKind::Button, "IVAMAS", 466, 108, 14, 12},
            {132, ControlKind::Button, "IVAMENOS", 466, 121, 14, 12},
            {133, ControlKind::Button, "IVACAMBIAR", 466, 134, 14, 13},
            {134, ControlKind::Button, "IVAREDONDEOMAS", 483, 108, 13, 12},
            {135, ControlKind::Button, "IVAREDONDEOMENOS", 483, 121, 13, 12},
            {136, ControlKind::Button, "IVAPONSEGUNTOTAL", 483, 134, 13, 13},
            {128, ControlKind::GroupBox, "GVTOS", 4, 154, 498, 62, "Vencimientos"},
            {142, ControlKind::StaticText, "NOCOINCIDENVTOS", 10, 169, 56, 39,
             "La suma de vtos. no coincide con el total fact.", ControlStyle::Centered, bold8},
            {118, ControlKind::ListView, "LVVTOS", 67, 163, 394, 49},
            {120, ControlKind::Button, "VTOMAS", 466, 169, 14, 12},
            {122, ControlKind::Button, "VTOMENOS", 466, 184, 14, 12},
            {121, ControlKind::Button, "VTOMODIFICAR", 466, 198, 14, 12},
            {146, ControlKind::Button, "VTODIVIDIR", 482, 184, 14, 12},
            {143, ControlKind::Button, "VTOPONSEGUNTOTAL", 482, 198, 14, 12},
            {137, ControlKind::GroupBox, "GNOTAS", 4, 218, 498, 62, "Observaciones"},
            {138, ControlKind::Button, "NOTASMENOS", 454, 227, 13, 13},
            {140, ControlKind::Button, "REFERENCIAS", 472, 241, 23, 12, "Ref", ControlStyle::None,
             bold8},
        });
}

}  // namespace

TR_DATOS::TR_DATOS(VERECIBIDAS& editor) : InvoiceDataPage(trDatos(), editor), editor_(editor) {
    setObjectName(QStringLiteral("TR_DATOS"));
    placeFields({{&ODCCNUMERO, "CNUMERO", 129, 14, 95, data::C20M()},
                 {&ODCREGFECHA, "REGFECHA", 371, 15, 47, data::D8()},
                 {&ODCREGISTRO, "REGISTRO", 440, 15, 50, data::FE8N()},
                 {&ODCFECHA, "CONFECHA", 455, 32, 47, data::D8()},
                 {&ODCTOTAL, "TOTAL", 10, 79, 61, data::FEIMPORTES()},
                 {&ODCPRFECHA, "PRFECHA", 131, 79, 47, data::D8()},
                 {&ODCPRFACTURA, "PRFACTURA", 229, 79, 75, data::C20()}});
    ODCPROVEEDOR = control<QLabel>("PROVEEDOR");
    wire(QRect(16, 227, 436, 51), "BUSCARPROVEEDOR", [this] { BUSCARPROVEEDOR(); });
    setTips({
        {100, "Cambio del n\xFAmero de factura"},
        {102, "Elegir una plantilla"},
        {106, "Cambio del tipo de operaci\xF3n"},
        {108, "Asignaci\xF3n directa a una cuenta del tipo de operaci\xF3n"},
        {110, "Cambio del proveedor asignado"},
        {116, "Pone el total a declarar correspondiente a los datos de la factura"},
        {131,
         "A\xF1"
         "adir"},
        {132, "Borra el actual"},
        {133, "Modifica el actual"},
        {134,
         "A\xF1"
         "ade una unidad"},
        {135, "Reduce una unidad"},
        {136, "Lo recalcula en base al importe de la factura"},
        {143, "Recalcula los vencimientos seg\xFAn el total de factura"},
        {146, "Divide un vencimiento"},
    });
    core::W_(this);
}

TR_DATOS::~TR_DATOS() = default;

void TR_DATOS::BUSCARPROVEEDOR() {
    ReceivedInvoiceEditor& rules = editor_.editor();
    const std::optional<runtime::Array> supplier =
        chooseSupplier(this, static_cast<int>(rules.PROVEEDOR));
    if (!supplier) return;
    // {record, NUMERO, NOMBRE, ..., CUENTA (11), ...}
    rules.CAMBIAPROVEEDOR((*supplier)[1].asNumber(),
                          supplier->size() > 10 ? (*supplier)[10].asString() : std::string());
    showLines();
}

}  // namespace vyr::invoicing
