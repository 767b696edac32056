#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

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
};

// {name without trailing blanks, number} of every company of the company
// list, in its order.
std::vector<std::pair<std::string, int>> LISTAEMPRESAS();

// Offers the companies of the company list, the open company left out and
// archived ones included, in a pick list; with `extras` the entries
// "Empresa BASE" (number 0, the data root's "Base/") and "MODELOS" (number
// -1, the data root's "Modelos/") follow them. Nothing when the list would be
// empty (no list is shown then) or the user cancels.
std::optional<EmpresaElegida> ELIGEEMPRESA(bool extras);

}  // namespace vyr::accounting
