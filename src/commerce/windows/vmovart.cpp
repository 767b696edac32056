#include "commerce/windows/vmovart.h"

#include "core/traduce.h"
#include "data/fapuntes.h"

namespace vyr::commerce {

VMOVART::VMOVART(ui::ListSource& source, ItemMovements& movements)
    : ui::ListWindowCore(source), movements_(movements) {}

std::shared_ptr<ui::GridDefinitions> VMOVART::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    using ui::GridAlign::Centre;
    using ui::GridAlign::Right;
    return std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), Centre),
        ui::gridColumn("TIPO", K::Calculated, 9, TRADUCE_("Tipo"), Centre),
        ui::gridColumn("ALBARAN", K::Calculated, 14, TRADUCE_("Albarán"), Centre),
        ui::gridColumn("CODIGO", K::Calculated, 10, TRADUCE_("Código"), Right),
        ui::gridColumn("TEXTO", K::Text, 44, TRADUCE_("Descripción"), 0),
        ui::gridColumn("PRECIO", K::Calculated, 10, TRADUCE_("Precio"), Right),
        ui::gridColumn("CANTIDAD", K::Calculated, 10, TRADUCE_("Cantidad"), Right),
        ui::gridColumn("CLIPROV", K::Calculated, 44, TRADUCE_("Cliente/Proveedor"), 0),
        ui::gridColumn("DCTO1", K::Calculated, 8, TRADUCE_("Dcto"), Right),
        ui::gridColumn("IMPORTE", K::Amount, 10, TRADUCE_("Importe"), Right),
        ui::gridColumn("EAN13", K::Calculated, 14, TRADUCE_("EAN13"), 0),
        ui::gridColumn("REPARTO", K::Text, 5, TRADUCE_("Rep."), Centre),
        ui::gridColumn("DCTO2", K::Calculated, 8, TRADUCE_("Dcto2"), Right),
        ui::gridColumn("DCTO3", K::Calculated, 8, TRADUCE_("Dcto3"), Right),
        ui::gridColumn("TEXTO2", K::Text, 12, TRADUCE_("Referencia"), Right),
        ui::gridColumn("TEXTO3", K::Text, 36, TRADUCE_("Mas información"), 0),
        ui::gridColumn("GRUPO", K::Text, 8, TRADUCE_("Grupo"), 0),
        ui::gridColumn("PXQ", K::Calculated, 12, TRADUCE_("Importe bruto"), Right),
        ui::gridColumn("ALMACEN", K::Calculated, 13, TRADUCE_("Almacén"), Centre),
        ui::gridColumn("FAMILIA", K::Calculated, 13, TRADUCE_("Familia"), 0),
        ui::gridColumn("CLIENTE", K::Calculated, 48, TRADUCE_("Cliente"), 0),
        ui::gridColumn("PROVEEDOR", K::Calculated, 48, TRADUCE_("Proveedor"), 0)});
}

runtime::Value VMOVART::COLUMNA(runtime::Symbol key) {
    return runtime::Value(movements_.COLUMNA(key.name()));
}

ItemMovementsWindow::ItemMovementsWindow(QWidget* owner)
    : source_(movements_.lines()), logic_(source_, movements_), window_(owner, logic_) {
    logic_.MINLINEAS = 15;
    window_.setCaption(core::TRADUCE_("Consulta de movimientos de artículos"));
    logic_.SETUP(true, std::nullopt, "MovArticulos", false, false);
    window_.buildToolbar();
    logic_.SETUPVIDEO("MovArticulos", VMOVART::columns(), 10);
}

void EDICIONMOVART(QWidget* owner) {
    ItemMovementsWindow window(owner);
    window.window().SHOW();
}

}  // namespace vyr::commerce
