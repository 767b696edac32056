#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::accounting {

// The companies of the data root as the chart of accounts asks for them: to
// import entry templates, account groups or plan adaptations from another
// company.

// A company picked by the user: its number (0 the model company, -1 the
// models folder), its folder (native, ending in "/") and its name as listed.
struct EmpresaElegida {
    int numero = 0;
    std::string carpeta;
    std::string nombre;
    bool euro = true;  // the list's currency is "E" (always for the extras)
};

// {name without trailing blanks, number} of every company of the company
// list, in its order.
std::vector<std::pair<std::string, int>> LISTAEMPRESAS();

// The entries the company choosers offer: the companies of the company list
// in its order, the open company only with `openCompany`, archived ones only
// with `archived`; with `extras` the entries "Empresa BASE" (number 0, the
// data root's "Base/") and "MODELOS" (number -1, the data root's
// "Modelos/") follow them.
std::vector<EmpresaElegida> companyChoices(bool extras, bool openCompany, bool archived);

// Offers companyChoices as a pop-up list owned by `owner`, none of them
// ticked. Nothing when the list would be empty (no list is shown then) or the
// pop-up is dismissed.
std::optional<EmpresaElegida> ELIGEEMPRESA(platform::WindowHandle owner, bool extras,
                                           bool openCompany = false, bool archived = true);

}  // namespace vyr::accounting
