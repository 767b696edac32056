/*
 * Maps command names to the functions that serve them, in one registry created on first use.
 */
#include "core/entry_functions.h"

#include <utility>

namespace vyr::core {

void EntryFunctions::install(const std::string& method, EntryFunction entry, EntryReset reset) {
    entries_[method] = Entry{std::move(entry), reset};
}

const EntryFunction* EntryFunctions::find(const std::string& method) const {
    const auto found = entries_.find(method);
    // An entry installed with an empty function counts as absent here, so a caller can invoke any
    // non-null result.
    return found == entries_.end() || !found->second.run ? nullptr : &found->second.run;
}

EntryReset EntryFunctions::resetOf(const std::string& method) const {
    const auto found = entries_.find(method);
    return found == entries_.end() ? EntryReset::Afterwards : found->second.reset;
}

EntryFunctions& entryFunctions() {
    static EntryFunctions registry;
    return registry;
}

}  // namespace vyr::core
