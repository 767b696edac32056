#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::common {

// Free functions over the runtime's dates. Weekdays are numbered here 1 =
// Monday to 7 = Sunday (the runtime numbers them from Sunday).

// The date moved by `months` (may be negative); a day the target month lacks
// becomes its last day (31 January + 1 gives 28 or 29 February). An empty
// date gives today.
runtime::Date SUMAMESES(runtime::Date date, int months);
// Like SUMAMESES, but a month's last day stays a month's last day (30 April
// + 1 gives 31 May). An empty date gives today.
runtime::Date SUMAMESESFM(runtime::Date date, int months);
// Last day of the date's month; the empty date for an empty date.
runtime::Date ULTIMODIAMES(runtime::Date date);
// Day 1 of the date's month; the empty date for an empty date.
runtime::Date PRIMERDIAMES(runtime::Date date);

// Weekday name of the date from the table; "" for an empty date.
std::string CDIA(runtime::Date date);
// Month name from the table for 1 to 12; "" for any other number.
std::string CMES(int month);
// Long date: the translated "%1 de %2 de %3" with the day, the month name and
// the four-digit year ("5 de Marzo de 2024"); "" for an empty date.
std::string FULLDATE(runtime::Date date);
// Week number within the date's year: weeks start on Monday and week 1 holds
// 1 January, so late December may be week 53 or 54. 0 for an empty date.
int SEMANA(runtime::Date date);

// Fills a text template from a date. Each "{group}" is rewritten: the words
// año, cmes (month name; "cmes" lower case, "CMES" upper case, other mixes as
// stored), mes, dia, cdia (weekday name), trimestre and cuatrimestre (matched
// in any case, first occurrence each) become their values, then the group is
// evaluated as an expression: a number or text result replaces the group, a
// refused expression leaves the rewritten group without its braces ("{año-1}"
// gives 2023, "{CMES}" gives MARZO). An empty group (nothing or spaces only;
// a tab is a group) writes "{"; a "{" without
// its "}" is dropped and the rest is copied. An empty date gives the template
// unchanged.
std::string EVALUACADENAFECHA(runtime::Date date, std::string_view text);

}  // namespace vyr::common
