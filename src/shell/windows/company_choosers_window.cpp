/*
 * Lets the user tick several companies by showing only the names of the offered rows and turning
 * the ticked positions back into full rows.
 */
#include "shell/windows/company_choosers_window.h"

#include "core/traduce.h"
#include "shell/company_choosers.h"
#include "ui/windows/valtlista.h"

namespace vyr::shell {

std::vector<accounting::EmpresaElegida> ELIGEEMPRESAMULTI(QWidget* owner, bool extras,
                                                          bool openCompany, bool archived) {
    const std::vector<accounting::EmpresaElegida> rows =
        multipleChoiceRows(extras, openCompany, archived);
    // With nothing to offer, the list is not shown at all.
    if (rows.empty()) return {};
    runtime::Array names;
    for (const accounting::EmpresaElegida& row : rows) names.push_back(runtime::Value(row.nombre));
    const std::vector<long> positions =
        ui::ALTLISTAMULTIPLE(owner, names, runtime::Value(60.0), core::TRADUCE_("Elija empresas"));
    // Positions refer to `rows`, so `names` must keep its order and length.
    return chosenRows(rows, positions);
}

}  // namespace vyr::shell
