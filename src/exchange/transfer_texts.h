#pragma once

#include <cstddef>
#include <string>

#include "runtime/date.h"

namespace vyr::exchange {

// "Desde dd/mm/yyyy hasta dd/mm/yyyy" (translated): a date range as the
// transfer's messages name the range they searched.
std::string datesText(runtime::Date from, runtime::Date to);

// A count with its noun, singular for one: "1 asiento", "3 asientos",
// "1.000.000 apuntes" (the nouns given in Spanish, translated).
std::string counted(std::size_t count, const char* one, const char* many);

// A number with the program's thousands and decimal signs and `decimals`
// decimals, however many digits it has: "1.000.000", "1.234.567.890.123,45",
// "-0,50".
std::string groupedNumber(double value, int decimals = 0);

}  // namespace vyr::exchange
