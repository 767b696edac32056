/*
 * Answers the settings pages' questions about chart plans by making a fresh CLPGC for each call,
 * and passes account choosing on to BUSCARCUENTAFT. No state is kept between calls.
 */
#include "accounting/windows/settings_chart_choosers.h"

#include "accounting/account_code.h"
#include "accounting/clpgc.h"
#include "accounting/windows/edicioncuentas.h"
#include "core/globals.h"
#include "settings/windows/chart_choosers.h"

namespace vyr::accounting {

namespace {

class PlanAndAccountChoosers : public settings::ChartChoosers {
public:
    std::vector<Plan> plans() override {
        CLPGC pgc(false);
        std::vector<Plan> list;
        for (auto& [title, entry] : pgc.ELIGEUNOMENU(true)) list.push_back({title, entry.name});
        return list;
    }
    std::string planTitle(const std::string& code) override { return CLPGC(false).TITULO(code); }
    std::vector<std::pair<std::string, std::string>> planAccounts(
        const std::string& code) override {
        CLPGC pgc(false);
        std::vector<std::pair<std::string, std::string>> accounts;
        // A plan that cannot be read gives an empty list, as does one without a GENERAL section.
        if (!pgc.LEEPGC_(code, true)) return accounts;
        for (const auto& [key, value] : pgc.CLAVESVALORES_("GENERAL").value_or(
                 std::vector<std::pair<std::string, std::string>>{})) {
            // The converted code is both looked up and returned; keys whose account the company's
            // chart lacks are left out.
            const std::string account = core::XCUENTA(value);
            if (EXISTECUENTA(account)) accounts.emplace_back(key, account);
        }
        return accounts;
    }
    void chooseAccount(QLabel& label) override { BUSCARCUENTAFT(label, 1, {}); }
};

}  // namespace

void installSettingsChartChoosers() {
    // Registered by pointer, so it is static to outlive this call.
    static PlanAndAccountChoosers choosers;
    settings::installChartChoosers(&choosers);
}

}  // namespace vyr::accounting
