#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::parties {

// The CONTACTOS memo of a party: lines ended by CR LF (the last one too),
// each a one-character kind code followed by its value. Codes: "P" contact
// person, "T" telephones, "F" fax, "C" e-mail, "I" adjustment line for new
// invoices, "0" to "9" and "a" to "o" the user kinds 0 to 24 of the
// program-wide settings.

// The code of user kind n (0 to 24): the digit for n below 10, else the
// letter of character code n + 87 ("a" for 10, "o" for 24).
char userKindCode(int n);

// The lines of a memo split at CR LF, a missing last line end allowed, empty
// lines left out.
std::vector<std::string> contactLines(std::string_view memo);

// The values of every line of one kind joined by ", ", in memo order; "" when
// there is none. A kind of exactly two characters is a user-kind number from
// 10 to 24 ("12" reads lines "c"); any other kind is read by its first
// character ("TELEFONOS" reads lines "T", "5" lines "5").
std::string LEECONTACTO(std::string_view memo, std::string_view kind);
// The value of the first "C" line (e-mail), or "".
std::string MAILCONTACTO(std::string_view memo);
// The value of the first "T" line (telephones), or "".
std::string TELEFONOCONTACTO(std::string_view memo);

// One adjustment line (kind "I"): an account that a new invoice of the party
// receives. On the memo it is "I" followed by ten fields separated by "·"
// (0xB7): account, text, due-date rule, counterpart, "H"/"D", change of
// entry, amount formula, "S"/"N" not editable, "X"/"I" VAT base, "S"/"N"
// third-party declaration.
struct AdjustmentLine {
    std::string account;
    std::string text;
    std::string dueRule;      // automatic due-date rule text, "" for none
    std::string counterpart;  // customers "C" or "I", suppliers "G" or "P"
    bool credit = false;      // posted on the credit side
    char entryChange = '0';   // '0' no, '1' always, '2' when it has an amount
    std::string amount;       // formula; "TOTAL" stands for the invoice total
    bool noEdit = false;      // the amount is not editable
    bool outsideVatBase = false;
    bool thirdParties = true;  // counted in the third-party declaration
    friend bool operator==(const AdjustmentLine&, const AdjustmentLine&) = default;
};

// Reads the value of an adjustment line (the text after its "I"). Fields
// missing or empty take the defaults of the party kind (`customer` for "C",
// a supplier for any other kind): counterpart "C" / "G", debit / credit,
// change "0" (also for a code other than "0", "1", "2"), editable, counted
// for third parties. The VAT-base flag follows the counterpart ("I" or "G"
// outside the base, else inside) when the field is empty or when the
// counterpart was, whatever the field said; otherwise only "I" is outside.
AdjustmentLine readAdjustmentLine(std::string_view value, bool customer);
// The value of an adjustment line, always with its ten fields (no "I").
std::string writeAdjustmentLine(const AdjustmentLine& line);

}  // namespace vyr::parties
