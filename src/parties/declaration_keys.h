#pragma once

#include <string>
#include <vector>

namespace vyr::parties {

// The declaration keys of the operations with third parties: the letters
// "A" to "J", each in use when the program-wide settings describe it
// (DECLTERC_1 to DECLTERC_10).
class DeclarationKeys {
public:
    // The keys of `descriptions` (position i describes the letter 'A' + i),
    // with the default key of number `defaultNumber` ('@' + n: "A" for 1,
    // "B" for 2).
    DeclarationKeys(std::vector<std::string> descriptions, int defaultNumber);
    // Over the program-wide settings.
    explicit DeclarationKeys(int defaultNumber);

    struct Key {
        std::string letter;
        std::string description;
    };
    // The keys in use, in letter order.
    std::vector<Key> inUse() const;
    const std::string& defaultKey() const { return default_; }
    // CBPONVALOR: the value to show for a stored key: the default for a
    // single blank or for a letter "A" to "J" not in use; otherwise the key
    // upper-cased (a key outside "A" to "J" then matches no entry).
    std::string shown(const std::string& key) const;
    // CBLEEVALOR: the combo's value, the default key when it is empty.
    std::string read(const std::string& value) const;

private:
    std::vector<std::string> descriptions_;
    std::string default_;
};

}  // namespace vyr::parties
