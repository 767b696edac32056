#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::settings {

class RPARAMETROS;

// One table whose account fields the change rewrites: its file name in the
// company folder and the fields.
struct AccountTable {
    int number;
    const char* file;
    std::vector<const char*> fields;
};
// The tables of the change, in the order they are converted ("Cuentas" is
// rebuilt last, apart from them).
const std::vector<AccountTable>& accountTables();

// Change of the account-digit count of a company: every account code held
// by the company is lengthened by inserting zeros or shortened by deleting
// characters, at the end (position 0) or before the given position.
//
// The change never leaves a company half converted: each table is copied
// into a work folder inside the company folder, the copies are converted
// (indexes kept up to date by the table driver) while the originals are held
// exclusively, and only when every copy succeeded are they swapped in by
// renames; the new count is saved in the company settings last. Accounts that
// become equal are merged in "Cuentas": the first in code order stays, with
// the amounts (numeric fields with decimals) of the others added to its own.
//
// It is refused for a count outside 1 to 12 or a position outside 0 to the
// old count, for a company set read-only, while another running copy of the
// program uses the company, without the user's administrator permission, and
// when the user does not confirm.
class AccountDigitChange {
public:
    // `company`: the open company's settings (PATH names its folder; the old
    // count is the current NDIGITOSCUENTA). `newDigits`: 1 to 12; `position`: 0
    // (the end) to the old count.
    AccountDigitChange(RPARAMETROS& company, int newDigits, int position);

    // One code converted from `oldDigits` digits: a blank code stays empty;
    // others are first brought to the old count (trimmed, padded with "0" or
    // cut). When shortening with a position so far right that the characters
    // to delete run past the end, the last characters are deleted, so the
    // result always has the new count.
    static std::string CAMBIADC1(std::string_view code, int oldDigits, int newDigits, int position);
    std::string CAMBIADC1(std::string_view code) const;

    // Runs the whole change, asking the user first. True when every table was
    // converted and the new count saved; false (after saying why, when it was
    // not the user's choice) with nothing changed otherwise.
    bool CAMBIADC();

private:
    RPARAMETROS& company_;
    int oldDigits_;
    int newDigits_;
    int position_;
};

// Puts straight a digit change that a crash or a killed program left half
// done in the company of `company` (its settings read from the table, so
// NDIGITOSCUENTA is the count stored): cut short before or during the swap,
// every original table is put back; cut short after it, the new tables stay
// when the new count was stored and the old ones come back when it was not;
// what a save of the settings stopped meanwhile left beside their table goes
// too. Run when the company opens, before anything reads its tables, and
// before each change.
void RECUPERACAMBIODIGITOS(const RPARAMETROS& company);

}  // namespace vyr::settings
