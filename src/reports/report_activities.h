#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ledger/clanalitica.h"

namespace vyr::data {
class FACTIVIDAD;
}

namespace vyr::reports {

// The activities a report column or run may be limited to: the records of
// table 45 from its first in its current order whose NUMERO lies from 1 to
// 99 and whose NOMBRE is not empty.
std::vector<ledger::Activity> reportActivities(data::FACTIVIDAD& activities);

// The numbers of an activities text ("3:7"): one per item between ":",
// an item that is no number counting as 0; none for the empty text.
std::vector<int> activityNumbers(std::string_view text);
// The activities text of `numbers`: digits without blanks joined by ":".
std::string activitiesText(const std::vector<int>& numbers);

}  // namespace vyr::reports
