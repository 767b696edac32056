#include "core/entry_functions.h"

#include <utility>

namespace vyr::core {

void EntryFunctions::install(const std::string& method, EntryFunction entry) {
    entries_[method] = std::move(entry);
}

const EntryFunction* EntryFunctions::find(const std::string& method) const {
    const auto found = entries_.find(method);
    return found == entries_.end() || !found->second ? nullptr : &found->second;
}

EntryFunctions& entryFunctions() {
    static EntryFunctions registry;
    return registry;
}

}  // namespace vyr::core
