/*
 * Interns upper-cased names in one mutex-guarded set that nothing is erased from, so each distinct
 * text keeps a single address.
 */
#include "runtime/symbol.h"

#include <mutex>
#include <unordered_set>

#include "runtime/text.h"

namespace vyr::runtime {

Symbol::Symbol(std::string_view name) : name_(intern(upper(name))) {}

const std::string* Symbol::intern(std::string_view upperName) {
    // Node-based set: element addresses stay valid as it grows.
    static std::mutex mutex;
    static std::unordered_set<std::string> names;
    std::lock_guard lock(mutex);
    // A name already present yields its existing element, hence the same pointer.
    return &*names.emplace(upperName).first;
}

const std::string* Symbol::emptyName() {
    static const std::string* const empty = intern({});
    return empty;
}

}  // namespace vyr::runtime
