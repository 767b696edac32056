/*
 * Shows the movement list restricted to the compensation entity, reusing the base movement list
 * for nearly everything. EDICIONCOMPVTOS builds a CompensationList, whose scope fixes the table
 * first, then the list logic and its window are set up over it, and SHOW runs it. The menu from
 * othersMenu comes back to OTROS as an item number, which is translated to the base list's own
 * numbering.
 */
#include "treasury/windows/vcompvtos.h"

#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "ui/grid_core.h"

namespace vyr::treasury {

using runtime::Value;

VCOMPVTOS::VCOMPVTOS(ui::ListSource& source, data::FMOVBANCOS& movements)
    : VMOVBANCOS(source, movements, treasuryEntity(kCompensationEntity)) {}

std::shared_ptr<ui::GridDefinitions> VCOMPVTOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    auto set = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("TEXTO", K::Calculated, 72, TRADUCE_("Descripción"), 2),
        ui::gridEditColumn(runtime::Symbol("PUNTEADO"), K::Calculated, 5, TRADUCE_("Pdo."),
                           ui::GridAlign::CheckBox, ui::GridEdit::Switch),
        ui::gridColumn("NOTAS", K::Calculated, 30, TRADUCE_("Observaciones"), 2)});
    // Index 2 is the PUNTEADO column of the set just above, so a column inserted before it must
    // move this index too.
    ui::GridDefinition& ticked = (*set)[2];
    ticked.DLV_ROTULO = TRADUCE_("Punteado");
    ticked.elements = 10;
    return set;
}

runtime::Array VCOMPVTOS::othersMenu() {
    using core::TRADUCE_;
    return {Value(TRADUCE_("Mostrar todos los registros")),
            Value("%" + TRADUCE_("Movimientos entre dos fechas")),
            Value("%" + TRADUCE_("Cambiar orden de apuntes en una fecha")),
            Value::array({Value("%" + TRADUCE_("Punteo")),
                          Value(TRADUCE_("Puntear todos los registros activos")),
                          Value("%" + TRADUCE_("Anular punteo de todos los registros activos"))}),
            Value("%?" + TRADUCE_("Borrar todos los movimientos")),
            Value("%" + TRADUCE_("Asignar todos los registros a una referencia")),
            Value("%?" + TRADUCE_("Rehacer descripciones automáticas de pagos de facturas"))};
}

Value VCOMPVTOS::OTROS(int item) {
    // The entries are the movement list's own, less moving to another entity
    // (its 7) and the marks and what follows them (its 10 on).
    constexpr int listEntry[] = {0, 1, 2, 3, 4, 5, 6, 8, 9};
    // The two menus part after item 6: item 7 here, the reference, is entry 8 of the base list,
    // and item 8 is entry 9. Index 0 of the table is a filler, and numbers outside 1 to 8 must be
    // stopped before they index it.
    if (item < 1 || item > 8) return Value(false);
    return VMOVBANCOS::OTROS(listEntry[item]);
}

// The scope is the first member, so it is built before the list reads the table and destroyed
// after the window and logic are gone.
CompensationList::CompensationList(QWidget* owner)
    : scope_(data::companyTable<data::FMOVBANCOS>(data::kMovBancos)),
      source_(scope_.table()),
      logic_(source_, scope_.table()),
      window_(owner, logic_) {
    using core::TRADUCE_;
    logic_.PONORDEN(false);
    logic_.MINLINEASRECCOUNT(15);
    logic_.AYUDABUSQUEDA(TRADUCE_("Por fecha si se introduce en formato 99/99/99;En el concepto"));
    window_.setCaption(TRADUCE_("Compensación de vencimientos"));
    logic_.SETUP(true, VCOMPVTOS::othersMenu(), "MovBancos", true, true);
    window_.buildToolbar();
    logic_.SETUPVIDEO("109", VCOMPVTOS::columns(), 2, false);
    if (logic_.grid()) logic_.grid()->SIPREGUNTACOLOR(true);
    logic_.CONFFILTRO(data::kMovBancos);
}

void EDICIONCOMPVTOS(QWidget* owner) {
    CompensationList list(owner);
    list.SHOW();
}

}  // namespace vyr::treasury
