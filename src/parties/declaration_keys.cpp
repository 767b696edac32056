#include "parties/declaration_keys.h"

#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::parties {

DeclarationKeys::DeclarationKeys(std::vector<std::string> descriptions, int defaultNumber)
    : descriptions_(std::move(descriptions)), default_(1, char('@' + defaultNumber)) {
    descriptions_.resize(10);
}

DeclarationKeys::DeclarationKeys(int defaultNumber)
    : DeclarationKeys(settings::programSettings().DECLTERCEROS, defaultNumber) {}

std::vector<DeclarationKeys::Key> DeclarationKeys::inUse() const {
    std::vector<Key> keys;
    for (std::size_t i = 0; i < descriptions_.size(); ++i) {
        if (runtime::alltrim(descriptions_[i]).empty()) continue;
        keys.push_back({std::string(1, char('A' + i)), descriptions_[i]});
    }
    return keys;
}

std::string DeclarationKeys::shown(const std::string& key) const {
    // A record stored without a key (the blank letter, read back trimmed)
    // has the default, as has a letter of the list whose key is not in use.
    // Any other key stays as stored, so that saving the record unchanged
    // writes it back.
    const std::string upper = runtime::upper(runtime::rtrim(key));
    if (upper.empty()) return default_;
    if (upper[0] >= 'A' && upper[0] <= 'J' &&
        runtime::alltrim(descriptions_[std::size_t(upper[0] - 'A')]).empty())
        return default_;
    return upper;
}

std::string DeclarationKeys::read(const std::string& value) const {
    return value.empty() ? default_ : value;
}

}  // namespace vyr::parties
