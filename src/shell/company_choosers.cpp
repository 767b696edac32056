/*
 * Builds the rows a multiple company chooser shows and turns the positions picked there back into
 * companies. Both functions must agree on -2 as the blank row's number.
 */
#include "shell/company_choosers.h"

#include "core/traduce.h"

namespace vyr::shell {

std::vector<accounting::EmpresaElegida> multipleChoiceRows(bool extras, bool openCompany,
                                                           bool archived) {
    std::vector<accounting::EmpresaElegida> rows =
        accounting::companyChoices(false, openCompany, archived);
    if (!extras) return rows;
    const std::vector<accounting::EmpresaElegida> more =
        accounting::companyChoices(true, false, false);
    if (!rows.empty()) rows.push_back({-2, {}, {}, false});
    // Relies on companyChoices putting the two extras last: of five rows, indexes 3 and 4 are
    // taken.
    for (std::size_t i = more.size() - 2; i < more.size(); ++i) {
        accounting::EmpresaElegida extra = more[i];
        extra.nombre = core::TRADUCE_(extra.nombre);
        rows.push_back(extra);
    }
    return rows;
}

std::vector<accounting::EmpresaElegida> chosenRows(
    const std::vector<accounting::EmpresaElegida>& rows, const std::vector<long>& positions) {
    std::vector<accounting::EmpresaElegida> chosen;
    for (long p : positions) {
        // The range is tested before the row is read. A position given twice yields its company
        // twice.
        if (p < 1 || std::size_t(p) > rows.size() || rows[std::size_t(p - 1)].numero == -2)
            continue;
        chosen.push_back(rows[std::size_t(p - 1)]);
    }
    return chosen;
}

}  // namespace vyr::shell
