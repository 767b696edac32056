#include "treasury/windows/vcompvtos.h"

#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/ftesoreria.h"
#include "data/table_numbers.h"
#include "treasury/bank_list_operations.h"
#include "ui/grid_core.h"

namespace vyr::treasury {

namespace {

using runtime::Value;

}  // namespace

VCOMPVTOS::VCOMPVTOS(ui::ListSource& source, data::FMOVBANCOS& movements)
    : VMOVBANCOS(source, movements, treasuryEntity(kCompensationEntity)), table_(movements) {}

std::shared_ptr<ui::GridDefinitions> VCOMPVTOS::columns() {
    using core::TRADUCE_;
    namespace K = ui::GridKind;
    auto set = std::make_shared<ui::GridDefinitions>(ui::GridDefinitions{
        ui::gridColumn("FECHA", K::Date, 12, TRADUCE_("Fecha"), 1),
        ui::gridColumn("TEXTO", K::Calculated, 72, TRADUCE_("Descripción"), 2),
        ui::gridColumn("PUNTEADO", K::Calculated, 5, TRADUCE_("Pdo."), 1),
        ui::gridColumn("NOTAS", K::Calculated, 30, TRADUCE_("Observaciones"), 2)});
    (*set)[2].DLV_ROTULO = TRADUCE_("Punteado");
    return set;
}

runtime::Array VCOMPVTOS::othersMenu() {
    using core::TRADUCE_;
    return {Value(TRADUCE_("Mostrar todos los registros")),
            Value::array({Value("%" + TRADUCE_("Punteo")),
                          Value(TRADUCE_("Puntear todos los registros activos")),
                          Value("%" + TRADUCE_("Anular punteo de todos los registros activos"))}),
            Value("%?" + TRADUCE_("Borrar todos los movimientos")),
            Value("%?" + TRADUCE_("Rehacer descripciones automáticas de pagos de facturas"))};
}

Value VCOMPVTOS::OTROS(int item) {
    data::FMOVBANCOS& t = table_;
    bool changed = false;
    switch (item) {
        case 1:
            t.CLEARFILTER();
            changed = true;
            break;
        case 2:
        case 3:
            changed = PUNTEARTODOS(t, item == 2);
            break;
        case 4:
            changed = BORRATODOS(t, kCompensationEntity);
            break;
        case 5:
            changed = REHACERDESCFACTURAS(t);
            break;
        default:
            break;
    }
    if (changed) {
        PONORDEN(item != 1);
        if (grid()) grid()->REFRESH();
    }
    return Value(changed);
}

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
}

void EDICIONCOMPVTOS(QWidget* owner) {
    CompensationList list(owner);
    list.SHOW();
}

}  // namespace vyr::treasury
