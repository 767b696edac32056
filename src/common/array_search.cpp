/*
 * Finds values in the runtime's arrays and removes elements by position. Both the plain and the
 * row searches compare through sameValue, so a change to what counts as equal belongs there.
 */
#include "common/array_search.h"

#include <algorithm>

#include "runtime/numbers.h"

namespace vyr::common {

namespace {
// Numbers by the run-time convention (closer than 0.000001 is equal), every
// other kind exactly.
bool sameValue(const runtime::Value& element, const runtime::Value& value) {
    if (element.isNumber() && value.isNumber())
        return runtime::numbersEqual(element.asNumber(), value.asNumber());
    return element == value;
}

bool rowMatches(const runtime::Value& row, const runtime::Value& value, std::size_t column) {
    // Column 0 is refused here because `column - 1` is unsigned and would wrap to a huge index.
    if (!row.isArray() || column == 0) return false;
    const runtime::Array& cells = *row.asArray();
    return column <= cells.size() && sameValue(cells[column - 1], value);
}
}  // namespace

std::size_t ABUSCA(const runtime::Array& array, const runtime::Value& value) {
    const auto it = std::find_if(array.begin(), array.end(), [&](const runtime::Value& element) {
        return sameValue(element, value);
    });
    return it == array.end() ? 0 : static_cast<std::size_t>(it - array.begin()) + 1;
}

std::size_t ABUSCA2(const runtime::Array& rows, const runtime::Value& value, std::size_t column) {
    return ABUSCA2DH(rows, value, column, 1, rows.size());
}

std::size_t ABUSCA2DH(const runtime::Array& rows, const runtime::Value& value, std::size_t column,
                      std::size_t first, std::size_t last) {
    // Clipping `last` here and raising `first` to 1 below keep rows[i - 1] inside the array; with
    // no rows `last` is 0 and the loop never runs.
    last = std::min(last, rows.size());
    for (std::size_t i = std::max<std::size_t>(first, 1); i <= last; ++i)
        if (rowMatches(rows[i - 1], value, column)) return i;
    return 0;
}

void AKILL(runtime::Array& array, std::size_t n) {
    // Testing n >= 1 first keeps n - 1 from wrapping when a failed search's 0 is passed on.
    if (n >= 1 && n <= array.size())
        array.erase(array.begin() + static_cast<std::ptrdiff_t>(n - 1));
}

}  // namespace vyr::common
