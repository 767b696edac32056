#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vyr::core {

// The run-time key/value store: texts under text keys, in insertion order.
// Keys compare exactly (case counts); an entry never has an empty value (nor
// one of blanks only).
class CLINFO {
public:
    // Sets the key's value; an empty value (or one of blanks) removes the key.
    void MAS(const std::string& key, const std::string& value);
    // The key's value, or "" when absent.
    std::string VALOR(const std::string& key) const;
    // Removes the key; an absent key changes nothing.
    void MENOS(const std::string& key);
    // VALOR then MENOS.
    std::string POP(const std::string& key);

    const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

// The process-wide store, created by the start; null before.
CLINFO* clinfo();
// Creates (or re-creates, empty) the process-wide store.
CLINFO& createClinfo();

}  // namespace vyr::core
