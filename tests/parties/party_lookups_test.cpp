/*
 * Checks the lookups that answer for a party by number or account, and the grouping of bank
 * account text. The first test works on the tables and chart of a company built for it. Number 0
 * there means that only the account is known, so the name comes from the chart instead of a party
 * record.
 */
#include "parties/party_lookups.h"

#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "data/table_numbers.h"
#include "parties/party_tables.h"
#include "runtime/text.h"

namespace vyr::parties {
namespace {

TEST(PartyLookups, PlaceholderOfADocumentThatCarriesOnlyAnAccount) {
    test::AccountingCompany company(7);
    company.addAccount("4300009", "VARIOS");

    const runtime::Array customer = LEECLIENTECUENTA(0, "4300009");
    ASSERT_EQ(customer.size(), 29u);
    EXPECT_EQ(customer[0].asNumber(), -1);
    EXPECT_EQ(customer[1].asNumber(), 0);
    EXPECT_EQ(std::string(runtime::rtrim(customer[2].asString())), "VARIOS");
    EXPECT_EQ(customer[10].asString(), "4300009");
    EXPECT_EQ(customer[12].asNumber(), 0);
    EXPECT_EQ(customer[21].asNumber(), 0);
    EXPECT_EQ(customer[27].asString(), "");

    const runtime::Array unknown = LEEPROVEEDORCUENTA(0, "4009999");
    ASSERT_EQ(unknown.size(), 24u);
    EXPECT_EQ(unknown[0].asNumber(), -1);
    EXPECT_EQ(unknown[2].asString(), "") << "an account the chart does not hold";
    EXPECT_EQ(unknown[10].asString(), "4009999");
    EXPECT_EQ(unknown[15].asNumber(), 0) << "IVA";

    // A number above 0 is the party itself.
    data::FCLIENTES& t = *company.registry.N<data::FCLIENTES>(data::kClientes);
    ASSERT_EQ(appendParty(t, "4300001"), 1);
    t.NOMBRE("UNO");
    // A contact line opens with a letter for its kind and ends in CRLF. Of the two C lines the
    // mail lookup takes the first, without its letter.
    t.CONTACTOS("PJuan\r\nCuno@example.com\r\nCotro@example.com\r\n");
    EXPECT_EQ(std::string(runtime::rtrim(LEECLIENTECUENTA(1, "4300009")[2].asString())), "UNO");
    EXPECT_EQ(MAILCLIENTE(1), "uno@example.com");
    EXPECT_EQ(MAILCLIENTE(2), "") << "no such customer";
    EXPECT_EQ(MAILPROVEEDOR(1), "");
}

// The texts that come out grouped have 24 and 8 characters once the outer blanks are gone, both
// multiples of four. Those of 19 and 22 come back unbroken.
TEST(PartyLookups, BankAccountInGroupsOfFour) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"  ES9121000418450200051332  ", "ES91 2100 0418 4502 0005 1332"},
        {"2100041845020005133", "2100041845020005133"},
        {"2100041845020005133211", "2100041845020005133211"},
        {"12345678", "1234 5678"},
        {"", ""},
        {"    ", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FORM24DIGITOS(c.text), c.shown) << c.text;
}

}  // namespace
}  // namespace vyr::parties
