#pragma once

#include <string>
#include <string_view>

namespace vyr::parties {

// Bank account numbers, checked by their control digits.

// The two control digits of a Spanish account (CCC): the first over "00" +
// entity (4 digits) + office (4 digits), the second over the 10-digit
// account number, each 11 less the weighted sum (weights 1, 2, 4, 8, 5, 10,
// 9, 7, 3, 6) modulo 11, with 11 written 0 and 10 written 1.
std::string cccControlDigits(std::string_view entity, std::string_view office,
                             std::string_view account);

// True when `ccc` is 20 digits whose positions 9 and 10 are the control
// digits of the rest.
bool validCcc(std::string_view ccc);

// True when `iban` (blanks dropped, upper-cased) is a country code, two check
// digits and 11 to 30 letters or digits whose ISO 7064 remainder (the first
// four characters moved to the end, letters read as 10 to 35) modulo 97 is 1.
// A Spanish IBAN must also be 24 characters whose last 20 are a valid CCC.
bool validIban(std::string_view iban);

// The IBAN of a Spanish CCC: "ES", the check digits, the 20 digits.
std::string ibanOfCcc(std::string_view ccc);

// What the party editors tell the user about a tax id and a bank account
// number before saving: one line per fault, "" when both are right (or
// empty). A foreign VAT number is not checked. A 20-digit account is read as
// a Spanish CCC; anything else that is not empty must be a valid IBAN.
std::string CONTROLCLPR(std::string_view taxId, std::string_view account);

}  // namespace vyr::parties
