#include "accounting/windows/settings_chart_choosers.h"

#include "accounting/clpgc.h"
#include "accounting/windows/edicioncuentas.h"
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
    void chooseAccount(QLabel& label) override { BUSCARCUENTAFT(label, 1, {}); }
};

}  // namespace

void installSettingsChartChoosers() {
    static PlanAndAccountChoosers choosers;
    settings::installChartChoosers(&choosers);
}

}  // namespace vyr::accounting
