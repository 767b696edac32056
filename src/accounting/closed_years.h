#pragma once

#include <optional>

#include "runtime/date.h"

namespace vyr::accounting {

// Whether `date` falls in a year already closed: the accounting period that
// holds it has a closing entry (an extra movement of kind "Z") dated on or
// after it. Answers that closing's date (the latest one of the period);
// nothing for an open year, an empty date or a date outside every period.
// The extra movements' table is left where it stood (order, record, filter).
std::optional<runtime::Date> closingOfYear(runtime::Date date);

// Makes the posting-date check every writer of entries passes
// (common::CONTROLFECHACONTABLE) ask before an entry goes into a closed
// year, through closingOfYear.
void installClosedYearCheck();

}  // namespace vyr::accounting
