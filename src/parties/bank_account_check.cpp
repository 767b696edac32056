/*
 * Checks Spanish account numbers (CCC) and IBANs by their control digits, and words the errors
 * found in a tax id and an account. CONTROLCLPR sends twenty plain digits to validCcc and other
 * accounts to validIban, which also runs validCcc on the inside of a Spanish IBAN. No state is
 * kept between calls.
 */
#include "parties/bank_account_check.h"

#include "core/traduce.h"
#include "parties/tax_id_check.h"
#include "runtime/text.h"

namespace vyr::parties {

namespace {

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// Needs ten digits, unchecked here. 11 - sum % 11 runs from 1 to 11, so 10 and 11 are folded into
// one digit: "0012345678" sums to 231, which gives 11 and so '0'.
char controlDigit(std::string_view ten) {
    static constexpr int kWeights[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int sum = 0;
    for (std::size_t i = 0; i < 10; ++i) sum += (ten[i] - '0') * kWeights[i];
    int digit = 11 - sum % 11;
    if (digit == 11) digit = 0;
    if (digit == 10) digit = 1;
    return static_cast<char>('0' + digit);
}

std::string compact(std::string_view text) {
    std::string out;
    for (char c : runtime::upper(text))
        if (c != ' ' && c != '-') out += c;
    return out;
}

// The remainder modulo 97 of the IBAN's digits read from its fifth
// character, the first four moved to the end; -1 for a character that is
// neither a digit nor a letter.
int ibanRemainder(std::string_view iban) {
    const std::string moved = std::string(iban.substr(4)) + std::string(iban.substr(0, 4));
    int remainder = 0;
    for (char c : moved) {
        int value = 0;
        if (c >= '0' && c <= '9') {
            value = c - '0';
            remainder = (remainder * 10 + value) % 97;
        } else if (c >= 'A' && c <= 'Z') {
            value = c - 'A' + 10;
            remainder = (remainder * 100 + value) % 97;
        } else {
            return -1;
        }
    }
    return remainder;
}

}  // namespace

std::string cccControlDigits(std::string_view entity, std::string_view office,
                             std::string_view account) {
    // Entity and office have four digits each; the zeros make up the ten that controlDigit reads.
    const std::string first = "00" + std::string(entity) + std::string(office);
    return {controlDigit(first), controlDigit(account)};
}

bool validCcc(std::string_view ccc) {
    if (ccc.size() != 20 || !allDigits(ccc)) return false;
    return ccc.substr(8, 2) == cccControlDigits(ccc.substr(0, 4), ccc.substr(4, 4), ccc.substr(10));
}

bool validIban(std::string_view text) {
    const std::string iban = compact(text);
    // The length test comes first because the indexing below and ibanRemainder need at least four
    // characters.
    if (iban.size() < 15 || iban.size() > 34) return false;
    const auto isLetter = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!isLetter(iban[0]) || !isLetter(iban[1]) || !allDigits(iban.substr(2, 2))) return false;
    if (ibanRemainder(iban) != 1) return false;
    if (iban.compare(0, 2, "ES") == 0) return iban.size() == 24 && validCcc(iban.substr(4));
    return true;
}

// Expects a CCC already checked. The remainder with "00" in place gives the check digits: for
// 12345678010123456789 it is 40, and 98 - 40 gives "ES58". A remainder of 90 gives 8, padded to
// "08".
std::string ibanOfCcc(std::string_view ccc) {
    const std::string probe = "ES00" + std::string(ccc);
    const int check = 98 - ibanRemainder(probe);
    std::string digits = std::to_string(check);
    if (digits.size() < 2) digits = "0" + digits;
    return "ES" + digits + std::string(ccc);
}

std::string CONTROLCLPR(std::string_view taxId, std::string_view account) {
    std::string reply;
    const auto add = [&reply](const std::string& line) {
        if (!reply.empty()) reply += "\r\n";
        reply += line;
    };
    const TaxIdCheck id = checkTaxId(taxId);
    if (!id.valid) {
        const std::string shown(runtime::alltrim(taxId));
        add(id.kind == TaxIdKind::Unknown
                ? core::_1(core::TRADUCE_("El N.I.F. %1 no tiene un formato válido"), shown)
                : core::_1(
                      core::TRADUCE_("El N.I.F. %1 no es correcto (falla el dígito de control)"),
                      shown));
    }
    const std::string bank = compact(account);
    // An account that is blank or only spaces and hyphens is not an error. An empty reply means
    // nothing was found wrong.
    if (!bank.empty()) {
        const bool ok = allDigits(bank) && bank.size() == 20 ? validCcc(bank) : validIban(bank);
        if (!ok)
            add(core::_1(core::TRADUCE_("El número de cuenta %1 no es correcto"),
                         std::string(runtime::alltrim(account))));
    }
    return reply;
}

}  // namespace vyr::parties
