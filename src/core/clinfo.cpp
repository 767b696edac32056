/*
 * Keeps texts under unique keys in a plain list searched from the front, with one shared instance
 * that exists only after createClinfo.
 */
#include "core/clinfo.h"

#include <algorithm>

#include "runtime/text.h"

namespace vyr::core {

namespace {

std::unique_ptr<CLINFO>& store() {
    static std::unique_ptr<CLINFO> instance;
    return instance;
}

}  // namespace

// Since blank values are never stored, "" from VALOR always means an absent key. Replacing a value
// keeps the entry's place; removing the key and setting it again moves it to the end.
void CLINFO::MAS(const std::string& key, const std::string& value) {
    // A text of blanks is as empty as the empty text.
    const bool empty = runtime::isBlankText(value);
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it == entries_.end()) {
        if (!empty) entries_.emplace_back(key, value);
    } else if (empty) {
        entries_.erase(it);
    } else {
        it->second = value;
    }
}

std::string CLINFO::VALOR(const std::string& key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first == key; });
    return it == entries_.end() ? std::string() : it->second;
}

void CLINFO::MENOS(const std::string& key) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const auto& e) { return e.first == key; });
    if (it != entries_.end()) entries_.erase(it);
}

std::string CLINFO::POP(const std::string& key) {
    // Copied before the entry is erased.
    std::string value = VALOR(key);
    MENOS(key);
    return value;
}

CLINFO* clinfo() { return store().get(); }

CLINFO& createClinfo() {
    // Destroys the former store, so pointers obtained earlier from clinfo() must not be used
    // afterwards.
    store() = std::make_unique<CLINFO>();
    return *store();
}

}  // namespace vyr::core
