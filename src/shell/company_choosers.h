#pragma once

#include <vector>

#include "accounting/company_choice.h"

namespace vyr::shell {

// The rows of the multiple company chooser: the companies of
// accounting::companyChoices, and with `extras` a blank row (number -2) before
// "Empresa BASE" and "MODELOS" when there is at least one company; the two
// extra names translated.
std::vector<accounting::EmpresaElegida> multipleChoiceRows(bool extras, bool openCompany,
                                                           bool archived);
// The companies of the chosen positions (1-based, in the order given): the
// blank row and positions outside the rows give nothing.
std::vector<accounting::EmpresaElegida> chosenRows(
    const std::vector<accounting::EmpresaElegida>& rows, const std::vector<long>& positions);

}  // namespace vyr::shell
