#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/jserver.h"

namespace vyr::accounting {

// Walks `table` back from the record before the current one, wrapping from
// the first to the last record, until `matches` accepts one or the walk is
// back where it began, under a cancellable wait window titled `wait`.
// Found: the table stays there (true). Otherwise it goes back to where it
// began, unless the user cancelled (it then stays where the walk stopped).
bool walkBackSearch(data::JSERVER& table, const std::string& wait,
                    const std::function<bool(data::JSERVER&)>& matches);
// The same walk without a wait window, so that it cannot be cancelled.
bool walkBackSearch(data::JSERVER& table, const std::function<bool(data::JSERVER&)>& matches);

// BUSCAQERB: the amount search of the document lists. A text of two or more
// characters beginning with one of "><+-*" followed by digits and at most
// one decimal sign (the program's) is an amount condition on `field`: ">n"
// and "<n" greater or less than n, "*n" n of either sign, "+n" and "-n"
// that signed amount; the walk is walkBackSearch's. False, nothing moved,
// for any other text.
bool BUSCAQERB(data::JSERVER& table, std::string_view field, std::string_view text);

}  // namespace vyr::accounting
