#pragma once

#include <vector>

#include "accounting/company_choice.h"

class QWidget;

namespace vyr::shell {

// ELIGEEMPRESAMULTI: the companies chosen in the pick list "Elija empresas"
// (several may be ticked), each with its number, folder, name and euro flag;
// empty when cancelled or nothing is offered.
std::vector<accounting::EmpresaElegida> ELIGEEMPRESAMULTI(QWidget* owner, bool extras,
                                                          bool openCompany, bool archived);

}  // namespace vyr::shell
