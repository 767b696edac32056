#pragma once

#include <string>

#include "runtime/date.h"

namespace vyr::exchange {

// "Desde dd/mm/yyyy hasta dd/mm/yyyy" (translated): a date range as the
// transfer's messages name the range they searched.
std::string datesText(runtime::Date from, runtime::Date to);

}  // namespace vyr::exchange
