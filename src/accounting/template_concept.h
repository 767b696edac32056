#pragma once

#include <string>
#include <string_view>

#include "runtime/date.h"

namespace vyr::accounting {

// The concept of an entry template as it is run for a date. A group in
// braces is filled only when it holds one date word, in any case, with blanks
// around it allowed: "año", "mes", "dia", "trimestre" or "cuatrimestre",
// each optionally followed by "+" or "-" and a whole number ("{año-1}"), or
// "cmes" (month name) or "cdia" (weekday name) alone. Such a group becomes
// its value as the common date filler (EVALUACADENAFECHA) gives it. Any other
// group, an unclosed "{" and the whole text for an empty date stay as
// written: a template's text is never evaluated as an expression.
std::string CONCEPTOEJECUCION(runtime::Date date, std::string_view concepto);

}  // namespace vyr::accounting
