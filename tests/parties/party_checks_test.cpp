/*
 * Checks tax identifiers and bank accounts against tables of known good and bad values, then the
 * function that combines both checks into one reply for the editor. The tax check reports a kind
 * as well as a verdict; the bank check accepts an IBAN or a bare 20-digit CCC. An empty reply
 * means no fault.
 */
#include <gtest/gtest.h>

#include "parties/bank_account_check.h"
#include "parties/tax_id_check.h"

namespace vyr::parties {
namespace {

TEST(PartyChecks, TaxIdsAgainstPublishedExamples) {
    // A wrong check letter must not change the kind: 12345678A is still a Nif, but not valid. The
    // number modulo 23 selects the letter, so 12345678 leaves 14, which is Z. For a Nie, X, Y and
    // Z count as 0, 1 and 2 in front of the digits.
    const struct {
        const char* text;
        TaxIdKind kind;
        bool valid;
    } cases[] = {
        {"12345678Z", TaxIdKind::Nif, true},
        {"00000000T", TaxIdKind::Nif, true},
        {"1234567L", TaxIdKind::Nif, true},  // the leading zero left out
        {" 12.345.678-z ", TaxIdKind::Nif, true},
        {"ES12345678Z", TaxIdKind::Nif, true},
        {"12345678A", TaxIdKind::Nif, false},
        {"X1234567L", TaxIdKind::Nie, true},
        {"Y1234567X", TaxIdKind::Nie, true},
        {"Z1234567R", TaxIdKind::Nie, true},
        {"X1234567A", TaxIdKind::Nie, false},
        {"K1234567L", TaxIdKind::PersonalKlm, true},
        {"A28015865", TaxIdKind::Cif, true},
        {"B12345674", TaxIdKind::Cif, true},
        {"B1234567D", TaxIdKind::Cif, false},  // B takes a digit
        {"B12345675", TaxIdKind::Cif, false},
        {"Q2826000H", TaxIdKind::Cif, true},
        {"Q28260008", TaxIdKind::Cif, false},  // Q takes a letter
        {"P1234567D", TaxIdKind::Cif, true},
        {"G12345674", TaxIdKind::Cif, true},  // G takes either
        {"G1234567D", TaxIdKind::Cif, true},
        {"FR40303265045", TaxIdKind::Foreign, true},
        {"1234", TaxIdKind::Unknown, false},
        {"I1234567D", TaxIdKind::Unknown, false},
        {"", TaxIdKind::Empty, true},
    };
    for (const auto& c : cases) {
        const TaxIdCheck check = checkTaxId(c.text);
        EXPECT_EQ(check.kind, c.kind) << c.text;
        EXPECT_EQ(check.valid, c.valid) << c.text;
    }
}

TEST(PartyChecks, BankAccountsAgainstPublishedExamples) {
    const struct {
        const char* iban;
        bool valid;
    } ibans[] = {
        {"ES9121000418450200051332", true},
        {"ES91 2100 0418 4502 0005 1332", true},
        {"es9121000418450200051332", true},
        {"GB82WEST12345698765432", true},
        {"DE89370400440532013000", true},
        {"ES9121000418450200051333", false},  // the remainder fails
        {"GB82WEST12345698765431", false},
        {"ES91210004184502000513", false},  // short
        {"", false},
    };
    for (const auto& c : ibans) EXPECT_EQ(validIban(c.iban), c.valid) << c.iban;

    EXPECT_TRUE(validCcc("21000418450200051332"));
    EXPECT_FALSE(validCcc("21000418460200051332"));
    // The first digit covers bank and branch: the weighted sum is 95, which leaves 7 modulo 11,
    // and 11 - 7 = 4. The second covers the account: 105 leaves 6, which gives 5.
    EXPECT_EQ(cccControlDigits("2100", "0418", "0200051332"), "45");
    EXPECT_EQ(ibanOfCcc("21000418450200051332"), "ES9121000418450200051332");
    // Check digits that agree with a CCC whose own control digits are wrong.
    EXPECT_FALSE(validIban(ibanOfCcc("21000418460200051332")));
}

TEST(PartyChecks, ReplyOfTheEditorCheckNamesEachFault) {
    EXPECT_EQ(CONTROLCLPR("12345678Z", "ES9121000418450200051332"), "");
    // Empty fields are not faults, so a party can be saved without either. The last case below
    // shows that an empty tax identifier does not hide a bad account.
    EXPECT_EQ(CONTROLCLPR("", ""), "");
    EXPECT_EQ(CONTROLCLPR("FR40303265045", "21000418450200051332"), "");
    const std::string both = CONTROLCLPR("12345678A", "ES9121000418450200051333");
    EXPECT_NE(both.find("12345678A"), std::string::npos);
    EXPECT_NE(both.find("ES9121000418450200051333"), std::string::npos);
    EXPECT_NE(both.find("\r\n"), std::string::npos) << "one line per fault";
    EXPECT_NE(CONTROLCLPR("", "21000418460200051332"), "");
}

}  // namespace
}  // namespace vyr::parties
