#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/filter_conditions.h"

namespace vyr::printing {

// Filters of a table kind that are not a list of field conditions: they ask
// the user what they need (reference types, dates) and answer a compiled
// predicate over the table's records. The layers that own what such a filter
// reads install a source of them; the filter menu offers what the sources
// give for its table.
struct SpecialFilter {
    std::string caption;  // the item of the filter menu
    // Asks what it needs; nothing when the user gave up.
    std::function<std::optional<RecordPredicate>()> build;
};

// The special filters of registry table `tableNumber`.
using SpecialFilterSource = std::function<std::vector<SpecialFilter>(int tableNumber)>;

// Installs `source` under `key`, replacing one installed under the same key
// (an empty source removes it).
void installSpecialFilters(const std::string& key, SpecialFilterSource source);
// What every installed source gives for `tableNumber`, in key order.
std::vector<SpecialFilter> specialFilters(int tableNumber);

}  // namespace vyr::printing
