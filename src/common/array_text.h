#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::common {

// A self-delimiting text form of arrays of texts, numbers, dates and
// logicals, nested arrays included, for memo fields and lines of files:
//   array    "A", the element count right-aligned in 5, then the elements;
//   text     "C", its length right-aligned in 5, the text itself;
//   date     "D", the date as YYYYMMDD (8 blanks for the empty date);
//   logical  "L", then "T" or "F";
//   number   "N", the length of its text right-aligned in 2, then the text
//            (the number right-aligned in at least 10 characters).
// Other values (nil, objects, blocks, symbols) are counted but not written,
// so they do not survive the trip. Limits: 99999 elements per array and
// characters per text.
std::string ARRAY2STRING(const runtime::Array& array);

// Reads an array written by ARRAY2STRING. `position` is 1-based and points at
// the first of the 5 count positions, one past the leading "A" (a caller
// holding a whole text passes 2); it is left just after the last element
// read. An element whose letter is unknown, or that lies past the end of the
// text, stays nil with all the elements after it, and the position does not
// move. Arrays nested deeper than 64 levels are not read (they stay nil).
runtime::Value STRING2ARRAY(std::string_view text, std::size_t& position);

}  // namespace vyr::common
