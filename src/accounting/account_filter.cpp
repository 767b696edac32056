/*
 * Decides whether an account code belongs to a filter, and converts filters to and from their text
 * form. Both parsers build an ordered entry list, which passes() evaluates from first to last and
 * filterText() writes back in the same order, so the order must be kept throughout.
 */
#include "accounting/account_filter.h"

#include "common/text_routines.h"
#include "core/globals.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

// The pattern is a prefix: "43" matches "43000", "4?0" matches "43000" but not "43100", and an
// empty pattern matches every code.
bool matches(const std::string& pattern, const std::string& code) {
    for (std::size_t j = 0; j < pattern.size(); ++j) {
        if (pattern[j] == '?') continue;
        if (j >= code.size() || pattern[j] != code[j]) return false;
    }
    return true;
}

}  // namespace

bool AccountFilter::passes(std::string_view code) const {
    const std::string normalised = core::XCUENTA(std::string(runtime::rtrim(code)));
    bool result = false;
    // There is no early exit, because a later entry may reverse the answer. With "+43" then
    // "-4300", 43100 passes, while 43001 is first accepted and then rejected.
    for (const AccountFilterEntry& e : entries_) {
        if (e.sign == 'T') {
            result = true;
        } else if (matches(e.pattern, normalised)) {
            result = e.sign == '+';
        }
    }
    return result;
}

AccountFilter TEXTO2FILTROCUENTAS(std::string_view text) {
    std::vector<AccountFilterEntry> entries;
    for (const std::string& item : common::ADIVPALABRAS(runtime::alltrim(text), kFilterSeparator)) {
        if (item.empty()) continue;
        const char first = item.front();
        if (first == 'T') {
            // Text after the "T" is ignored.
            entries.push_back({'T', {}});
        } else if (first == '+' || first == '-') {
            entries.push_back({first, item.substr(1)});
        }
    }
    return AccountFilter(std::move(entries));
}

AccountFilter CREAFILTROIG(std::string_view prefixes) {
    std::vector<AccountFilterEntry> entries;
    std::vector<std::string> pieces = common::ADIVPALABRAS(prefixes, ",");
    // The splitter gives nothing for a blank text, which here is one piece.
    if (pieces.empty() && !prefixes.empty()) pieces.emplace_back(prefixes);
    for (std::string& piece : pieces) entries.push_back({'+', std::move(piece)});
    return AccountFilter(std::move(entries));
}

std::string filterText(const AccountFilter& filter) {
    std::string text;
    for (const AccountFilterEntry& e : filter.entries()) {
        if (!text.empty()) text += kFilterSeparator;
        if (e.sign == 'T') {
            text += 'T';
        } else {
            text += e.sign;
            text += e.pattern;
        }
    }
    return text;
}

}  // namespace vyr::accounting
