#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// Fills a text template with named placeholders "{NAME[,modifiers]}" from a
// list of names and the parallel list of their values (texts). The text
// between the braces is taken upper case without blanks, so "{ año , 06 }"
// is "{AÑO,06}". Modifiers, read left to right:
//   P      the value read as a number, its integer part with thousands signs
//          and no decimals (a zero gives the empty text);
//   I / D  pad with blanks on the right / left to the width;
//   0      trim leading blanks and pad with "0" on the left to the width;
//   M      cut to the width, then trim trailing blanks;
//   1-9    the width starts here (its digits up to the first other
//          character); nothing after it is read.
// They apply in the order P, then (width > 0) I, D, 0, M. "I" and "M" keep the
// first characters of a longer value; "D" and "0" never cut it.
// "{{}" writes "{"; a placeholder whose name is not in the list, and a "{"
// without "}", stay as written. The first equal name in the list is used.
std::string TRANSFORMA(std::string_view text, const std::vector<std::string>& names,
                       const std::vector<std::string>& values);

}  // namespace vyr::common
