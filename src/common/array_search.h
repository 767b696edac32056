#pragma once

#include <cstddef>

#include "runtime/value.h"

namespace vyr::common {

// Searches in the runtime's arrays. Positions are 1-based as the program's
// arrays are; 0 means not found. Texts are equal only with the same length
// and bytes (case and trailing blanks count); dates and logicals by value;
// numbers closer than 0.000001 are equal, so a computed 0.1 + 0.2 is found
// as 0.3. An element of another kind than the value never matches.

// Index of the first element equal to `value`.
std::size_t ABUSCA(const runtime::Array& array, const runtime::Value& value);

// Index of the first row (an element that is itself an array) whose element
// at `column` equals `value`. Elements that are not arrays, and rows shorter
// than the column, do not match.
std::size_t ABUSCA2(const runtime::Array& rows, const runtime::Value& value, std::size_t column);

// Like ABUSCA2, examining only rows `first` to `last` (inclusive, clipped to
// the array); 0 when first > last.
std::size_t ABUSCA2DH(const runtime::Array& rows, const runtime::Value& value, std::size_t column,
                      std::size_t first, std::size_t last);

// Removes element n; the later elements move down one place. An n outside 1
// to the array's length leaves the array unchanged.
void AKILL(runtime::Array& array, std::size_t n);

}  // namespace vyr::common
