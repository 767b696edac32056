/*
 * Cleans up a tax number as typed, decides its form from its length and first characters, and
 * compares its last character with the one computed from its digits. Person forms share a modulo
 * 23 letter, while entity forms use a weighted digit sum. The tests in checkTaxId run from the
 * most general exit to the most specific, and later ones rely on what earlier ones have ruled out.
 */
#include "parties/tax_id_check.h"

#include <cctype>

#include "runtime/text.h"

namespace vyr::parties {

namespace {

constexpr std::string_view kNifLetters = "TRWAGMYFPDXBNJZSQVHLCKE";
constexpr std::string_view kCifFirst = "ABCDEFGHJNPQRSUVW";
constexpr std::string_view kCifLetters = "JABCDEFGHI";

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

bool letter(char c) { return c >= 'A' && c <= 'Z'; }

std::string normalise(std::string_view text) {
    std::string out;
    for (char c : runtime::upper(text))
        if (c != ' ' && c != '-' && c != '.' && c != '/') out += c;
    // The size test leaves a bare "ES" as it is, while "ES12345678Z" becomes "12345678Z".
    if (out.size() > 2 && out.compare(0, 2, "ES") == 0) out.erase(0, 2);
    return out;
}

// Callers pass seven or eight characters already tested as digits, so std::stoul neither throws
// nor overflows.
bool personLetterMatches(std::string_view number, char control) {
    return nifLetter(std::stoul(std::string(number))) == control;
}

// The control digit of a CIF's seven digits.
int cifDigit(std::string_view seven) {
    // For "1234567" the digits at even indexes are doubled and their own digits added:
    // 2+2+6+4+1+6+5 = 26, so the control is 10 - 6 = 4, or the letter "D".
    int sum = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        int d = seven[i] - '0';
        if (i % 2 == 0) {
            d *= 2;
            d = d / 10 + d % 10;
        }
        sum += d;
    }
    // The outer modulo turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10;
}

}  // namespace

char nifLetter(unsigned long number) { return kNifLetters[number % 23]; }

TaxIdCheck checkTaxId(std::string_view text) {
    TaxIdCheck check;
    // The foreign test needs the text before normalise() drops punctuation and the "ES" prefix,
    // either of which could change what the first two characters are.
    const std::string raw = runtime::upper(runtime::alltrim(text));
    check.normalised = normalise(text);
    const std::string& id = check.normalised;
    // Text made only of separators also ends here, with the kind still Empty.
    if (id.empty()) {
        check.valid = true;
        return check;
    }
    // Another country's VAT number, such as "FR12345678901" or "PT500000000".
    // No Spanish form begins with two letters.
    if (raw.size() > 2 && letter(raw[0]) && letter(raw[1]) && raw.compare(0, 2, "ES") != 0) {
        check.kind = TaxIdKind::Foreign;
        check.valid = true;
        return check;
    }
    check.kind = TaxIdKind::Unknown;
    const char last = id.back();
    if ((id.size() == 9 || id.size() == 8) && digits(id.substr(0, id.size() - 1)) && letter(last)) {
        check.kind = TaxIdKind::Nif;
        // 12345678 % 23 is 14, which selects "Z". Seven digits need no padding, since a leading
        // zero does not change the number.
        check.valid = personLetterMatches(id.substr(0, id.size() - 1), last);
        return check;
    }
    // Beyond this point the id has nine characters with digits at indexes 1 to 7, which cifDigit
    // and the letter checks depend on.
    if (id.size() != 9 || !digits(id.substr(1, 7))) return check;
    const char first = id[0];
    if (first == 'X' || first == 'Y' || first == 'Z') {
        check.kind = TaxIdKind::Nie;
        // "Y1234567X" is checked as 11234567, whose remainder 10 gives "X".
        const std::string number = std::string(1, char('0' + (first - 'X'))) + id.substr(1, 7);
        check.valid = letter(last) && personLetterMatches(number, last);
        return check;
    }
    if (first == 'K' || first == 'L' || first == 'M') {
        check.kind = TaxIdKind::PersonalKlm;
        check.valid = letter(last) && personLetterMatches(id.substr(1, 7), last);
        return check;
    }
    if (kCifFirst.find(first) == std::string_view::npos) return check;
    check.kind = TaxIdKind::Cif;
    const int control = cifDigit(id.substr(1, 7));
    const bool asDigit = last == char('0' + control);
    const bool asLetter = last == kCifLetters[static_cast<std::size_t>(control)];
    if (std::string_view("ABEH").find(first) != std::string_view::npos)
        check.valid = asDigit;
    else if (std::string_view("NPQRSW").find(first) != std::string_view::npos)
        check.valid = asLetter;
    else
        check.valid = asDigit || asLetter;
    return check;
}

}  // namespace vyr::parties
