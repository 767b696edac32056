/*
 * Keeps one registry of filter sources for the whole program, which installing changes and asking
 * for a table's filters walks in key order.
 */
#include "printing/special_filters.h"

#include <map>

namespace vyr::printing {

namespace {

// Built on the first call, so a source can be installed even during static initialisation.
std::map<std::string, SpecialFilterSource>& sources() {
    static std::map<std::string, SpecialFilterSource> installed;
    return installed;
}

}  // namespace

void installSpecialFilters(const std::string& key, SpecialFilterSource source) {
    if (source)
        sources()[key] = std::move(source);
    else
        sources().erase(key);
}

std::vector<SpecialFilter> specialFilters(int tableNumber) {
    std::vector<SpecialFilter> out;
    for (const auto& [key, source] : sources())
        for (SpecialFilter& f : source(tableNumber)) out.push_back(std::move(f));
    return out;
}

}  // namespace vyr::printing
