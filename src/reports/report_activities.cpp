/*
 * Lists the activities that can be offered for a report and converts between a list of activity
 * numbers and its colon-separated text.
 */
#include "reports/report_activities.h"

#include "common/text_routines.h"
#include "data/factividad.h"
#include "ledger/activity_list.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::reports {

std::vector<ledger::Activity> reportActivities(data::FACTIVIDAD& activities) {
    std::vector<ledger::Activity> kept;
    for (ledger::Activity& a : ledger::heldActivities(activities)) {
        // Records failing a test are dropped; the others keep the order in which heldActivities
        // gives them.
        if (a.numero > 0 && a.numero < 100 && !runtime::alltrim(a.nombre).empty())
            kept.push_back(std::move(a));
    }
    return kept;
}

std::vector<int> activityNumbers(std::string_view text) {
    std::vector<int> numbers;
    for (const std::string& item : common::ADIVPALABRAS(text, ":"))
        numbers.push_back(static_cast<int>(runtime::val(item)));
    return numbers;
}

std::string activitiesText(const std::vector<int>& numbers) {
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // The separator goes before every number but the first, so no list ends in ":" and an
        // empty one gives an empty text.
        if (i > 0) text += ':';
        text += std::to_string(numbers[i]);
    }
    return text;
}

}  // namespace vyr::reports
