#pragma once

#include <cstddef>
#include <string>

#include "runtime/date.h"

namespace vyr::exchange {

// "Desde dd/mm/yyyy hasta dd/mm/yyyy" (translated): a date range as the
// transfer's messages name the range they searched.
std::string datesText(runtime::Date from, runtime::Date to);

// A count with its noun, singular for one: "1 asiento", "3 asientos" (the
// nouns given in Spanish, translated).
std::string counted(std::size_t count, const char* one, const char* many);

}  // namespace vyr::exchange
