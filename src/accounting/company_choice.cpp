/*
 * Turns the company list into chooser entries and maps the line picked in the pop-up back to its
 * entry.
 */
#include "accounting/company_choice.h"

#include "common/company_settings.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/fempresas.h"
#include "platform/user_interface.h"
#include "runtime/text.h"

namespace vyr::accounting {

std::vector<std::pair<std::string, int>> LISTAEMPRESAS() { return core::companyList(); }

std::vector<EmpresaElegida> companyChoices(bool extras, bool openCompany, bool archived) {
    std::vector<EmpresaElegida> entries;
    const int open = common::companySettings().NUMEMPRESA();
    data::FEMPRESAS list;
    // A list of an older layout carries neither currency nor archive mark.
    const bool marks = list.FIELDPOS("MONEDA") > 0 && list.FIELDPOS("HISTORICO") > 0;
    for (list.GOTOP(); !list.EOF_(); list.SKIP(1)) {
        const int number = int(list.NUMERO());
        // The test of marks comes first so that HISTORICO is not read from a list without that
        // field; such a list counts every company as current and, below, as kept in "E".
        const bool archivedOne = marks && list.HISTORICO();
        if (list.DELETED() || (!openCompany && number == open) || (!archived && archivedOne))
            continue;
        entries.push_back({number, core::companyFolder(number), std::string(list.NOMBRE()),
                           !marks || runtime::rtrim(list.MONEDA()) == "E"});
    }
    list.CLOSE();
    // The extras go in after the walk, so neither openCompany nor archived filters them out.
    if (extras) {
        entries.push_back({0, core::CARPETARAIZ + "Base/", "Empresa BASE", true});
        entries.push_back({-1, core::CARPETARAIZ + "Modelos/", "MODELOS", true});
    }
    return entries;
}

std::optional<EmpresaElegida> ELIGEEMPRESA(platform::WindowHandle owner, bool extras,
                                           bool openCompany, bool archived) {
    const std::vector<EmpresaElegida> entries = companyChoices(extras, openCompany, archived);
    if (entries.empty()) return std::nullopt;
    std::vector<std::string> names;
    for (const EmpresaElegida& e : entries) names.push_back(e.nombre);
    const long chosen = platform::ui().popupListOver(owner, names, 0);
    // The pop-up counts from 1: answer 3 means entries[2]. The test for less than 1 also stops 0,
    // which would otherwise index before the first entry.
    if (chosen < 1 || std::size_t(chosen) > entries.size()) return std::nullopt;
    return entries[std::size_t(chosen - 1)];
}

}  // namespace vyr::accounting
