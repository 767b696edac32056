#pragma once

#include <string>
#include <string_view>

namespace vyr::parties {

// Spanish tax identification numbers, checked by their control character.
//
// Forms recognised (after upper-casing and dropping blanks, "-", "." and "/"
// and a leading "ES"):
// - NIF of a person: 8 digits and the letter of "TRWAGMYFPDXBNJZSQVHLCKE" at
//   the number modulo 23 (a missing leading zero is allowed: 7 digits);
// - NIE: "X", "Y" or "Z" (read as 0, 1, 2 in front), 7 digits and the same
//   letter;
// - the personal forms "K", "L", "M": the letter, 7 digits and the letter of
//   those 7 digits;
// - CIF of an entity: one of "ABCDEFGHJNPQRSUVW", 7 digits and a control
//   that is a digit (A, B, E, H), a letter of "JABCDEFGHI" (N, P, Q, R, S,
//   W) or either (the rest).
enum class TaxIdKind { Empty, Nif, Nie, PersonalKlm, Cif, Foreign, Unknown };

struct TaxIdCheck {
    TaxIdKind kind = TaxIdKind::Empty;
    bool valid = false;  // the control character agrees (always true for Empty and Foreign)
    std::string normalised;
};

// Classifies and checks `text`. A text that begins with two letters other
// than "ES" followed by something else is a foreign VAT number, which is not
// checked; anything that fits none of the Spanish forms is Unknown and not
// valid.
TaxIdCheck checkTaxId(std::string_view text);

// The control letter of a person's NIF number (0 to 99999999).
char nifLetter(unsigned long number);

}  // namespace vyr::parties
