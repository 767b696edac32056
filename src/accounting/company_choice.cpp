#include "accounting/company_choice.h"

#include "common/company_settings.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/traduce.h"
#include "platform/user_interface.h"

namespace vyr::accounting {

std::vector<std::pair<std::string, int>> LISTAEMPRESAS() { return core::companyList(); }

std::optional<EmpresaElegida> ELIGEEMPRESA(bool extras) {
    std::vector<EmpresaElegida> entries;
    const int open = common::companySettings().NUMEMPRESA();
    for (const auto& [name, number] : LISTAEMPRESAS())
        if (number != open) entries.push_back({number, core::companyFolder(number), name});
    if (extras) {
        entries.push_back({0, core::CARPETARAIZ + "Base/", "Empresa BASE"});
        entries.push_back({-1, core::CARPETARAIZ + "Modelos/", "MODELOS"});
    }
    if (entries.empty()) return std::nullopt;
    std::vector<std::string> names;
    for (const EmpresaElegida& e : entries) names.push_back(e.nombre);
    const std::optional<int> chosen =
        platform::ui().askChoice({}, core::TRADUCE_("Elija una empresa"), names, 0);
    if (!chosen || *chosen < 0 || std::size_t(*chosen) >= entries.size()) return std::nullopt;
    return entries[std::size_t(*chosen)];
}

}  // namespace vyr::accounting
