#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vyr::treasury {

// The predefined entries of the movement editor: company table 39
// "Directos", accounts with an optional text, in record order. Every change
// rewrites the whole table in a copy beside it that is swapped in under the
// company write lock (a crash midway leaves the old table or the new one),
// so the table is never packed while another user has it open: such a
// change is refused with the error the swap reports.

struct DirectEntry {
    std::string CUENTA;
    std::string TEXTO;  // empty: the account's name is shown
    // TEXTO, or the account's name when TEXTO is empty.
    std::string shown() const;
};

std::vector<DirectEntry> LEEDIRECTOS();

// The text to store for `typed` over account `account`: empty when the
// typed text, trimmed, is empty or one with which the account's name
// begins.
std::string directEntryText(const std::string& account, const std::string& typed);

// The table rewritten as `entries`; false when refused (told to the user).
bool GRABADIRECTOS(const std::vector<DirectEntry>& entries);

// The maintenance of the list through the user interface: add (an account
// chosen in the chart of accounts by `chooseAccount`, nothing when none was,
// and its text asked), delete and edit the text of one chosen in "Elija un
// predefinido" (its text and account). Delete and edit tell "No hay
// relación de predefinidos" when there is nothing to choose from; true when
// the table was rewritten.
bool addDirectEntry(const std::function<std::optional<std::string>()>& chooseAccount);
bool deleteDirectEntry();
bool editDirectEntry();
// "Ordenar apuntes": the entries in the order `order` (positions from 1 into
// LEEDIRECTOS), each storing the text it showed; false when `order` is not
// an order of them all or the rewrite was refused.
bool reorderDirectEntries(const std::vector<int>& order);

// Finishes or takes back a rewrite a killed run left.
void recoverDirectEntries();

}  // namespace vyr::treasury
