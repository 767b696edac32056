#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::taxbooks {

// The period part of the settlement's text: "n TRIM/yyyy" for quarters,
// "n BIMESTRE/yyyy" for two-month periods (n the last month divided by 3 or
// 2), and for months the month's name in capitals and the year when the
// period lies in one month and is shorter than 31 days, else "DE first
// HASTA last".
std::string vatPeriodText(runtime::Date first, runtime::Date last, long periods);

// The due date of a settlement whose period ends on `last`: the first day
// of the next quarter (quarters) or of the next month (otherwise) plus the
// payment day of the period less one; without a day for the period, day 25
// of the month after `last`.
runtime::Date vatDueDate(runtime::Date last, long periods, const std::vector<long>& days);

// Fault injection for tests: called once the settlement's movement is
// written and posted, before its due date is written.
void setVatSettlementStepHook(std::function<void()> hook);

}  // namespace vyr::taxbooks
