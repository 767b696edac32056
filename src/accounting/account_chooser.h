#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace vyr::accounting {

// One record of the chart offered to the user: its code as read (cut to
// NDIGITOSCUENTA) and its stored title.
struct AccountChoice {
    std::string code;
    std::string title;
};

// The records of the chart whose code begins with the longest prefix of
// `code` (blanks removed) that some code begins with, shrinking the prefix a
// character at a time down to one character; group headings included, in
// account order. Empty when not even the first character matches, or for an
// empty code.
std::vector<AccountChoice> ACCOUNTSBYPREFIX(std::string_view code);

// Picks one of several choices: its index, or nothing when the user closes
// the list without choosing.
using AccountPicker = std::function<std::optional<std::size_t>(const std::vector<AccountChoice>&)>;

// The partial-code chooser: one match is the choice, several go to `pick`.
// For the choice, element `element` of its LEECUENTA record (2 the stored
// code, 3 the title, 0 the whole record); a group heading gives the empty
// record's element. Nil when nothing matches or nothing was picked.
runtime::Value ELIGECUENTA(std::string_view code, int element, const AccountPicker& pick);

}  // namespace vyr::accounting
