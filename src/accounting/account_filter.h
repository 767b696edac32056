#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::accounting {

// One item of an account filter: 'T' takes every account; '+' includes and
// any other sign excludes the codes that match `pattern`, a run of digits in
// which "?" stands for any character, compared from the code's first
// character.
struct AccountFilterEntry {
    char sign = '+';
    std::string pattern;
    friend bool operator==(const AccountFilterEntry&, const AccountFilterEntry&) = default;
};

// An account filter compiled from its items: a predicate over account codes
// whose patterns are bound values, never expression text. The entries are
// taken in order and every entry that applies overwrites the answer, so the
// last applying entry decides; no entry lets no account pass.
class AccountFilter {
public:
    AccountFilter() = default;
    explicit AccountFilter(std::vector<AccountFilterEntry> entries)
        : entries_(std::move(entries)) {}

    const std::vector<AccountFilterEntry>& entries() const { return entries_; }
    bool empty() const { return entries_.empty(); }

    // SIENFILTRO: the code is first brought to the company's account-digit
    // count (core::XCUENTA); a position beyond the code's end matches only
    // "?".
    bool passes(std::string_view code) const;

    friend bool operator==(const AccountFilter&, const AccountFilter&) = default;

private:
    std::vector<AccountFilterEntry> entries_;
};

inline bool SIENFILTRO(const AccountFilter& filter, std::string_view code) {
    return filter.passes(code);
}

// The separator of the items of a filter's text form ("·").
inline constexpr const char* kFilterSeparator = "\xB7";

// TEXTO2FILTROCUENTAS: the text form (items "T", "+pattern", "-pattern"
// joined by "·", trimmed first) as a filter. Empty items and items beginning
// with any other character are skipped; patterns are taken unchecked.
AccountFilter TEXTO2FILTROCUENTAS(std::string_view text);

// CREAFILTROIG: one include entry per piece of a comma list, each piece
// untrimmed and unchecked (an empty piece includes every code).
AccountFilter CREAFILTROIG(std::string_view prefixes);

// The text form of a filter: "T" for an all-accounts entry, the sign and
// the pattern for the others, joined by "·".
std::string filterText(const AccountFilter& filter);

}  // namespace vyr::accounting
