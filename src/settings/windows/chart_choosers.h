#pragma once

#include <string>
#include <utility>
#include <vector>

class QLabel;

namespace vyr::settings {

// What the accounts page of the company settings asks of the chart of
// accounts, whose windows and plans live above this library: the chart
// plans by their titles and the chart's chooser of an account. The chart of
// accounts installs it; without it the page offers the plan folders by
// their codes and a plain list of the company's accounts.
class ChartChoosers {
public:
    // One item of the plan menu: the title it shows and the plan's code.
    struct Plan {
        std::string title;
        std::string code;
    };

    virtual ~ChartChoosers() = default;
    // The plans in the order of the plan folders' listing, each by the title
    // of its description, then the item of no plan ({"Sin plan contable
    // asociado", "SINPLAN"}).
    virtual std::vector<Plan> plans() = 0;
    // The title of the plan `code`: "Sin plan contable asociado" for
    // "SINPLAN", an empty code or one that names no plan.
    virtual std::string planTitle(const std::string& code) = 0;
    // The general accounts of plan `code` that the open company's chart
    // holds: {key of the plan's block GENERAL (the settings' own keys,
    // "PYG", "PTE_APLIC"...), account at the company's digit count}. None
    // for "SINPLAN", an empty code or one that names no plan.
    virtual std::vector<std::pair<std::string, std::string>> planAccounts(
        const std::string& code) = 0;
    // The chart of accounts as a chooser, positioned at the code `label`
    // shows; a chosen account's code becomes its caption, a cancelled choice
    // leaves it.
    virtual void chooseAccount(QLabel& label) = 0;
};

// The installed choosers, null when none is.
ChartChoosers* chartChoosers();
// Installs `choosers` (not owned; null removes them) and returns the
// previous ones.
ChartChoosers* installChartChoosers(ChartChoosers* choosers);

}  // namespace vyr::settings
