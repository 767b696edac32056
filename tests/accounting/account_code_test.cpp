#include <gtest/gtest.h>

#include <string>

#include "accounting/account_code.h"
#include "accounting/clsaldocuentas.h"
#include "accounting_company.h"
#include "core/globals.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace vyr::accounting {
namespace {

using runtime::Date;

// Typed codes with a digit count of 5: blanks go first, the first dot makes
// the code full length, every later dot is one zero.
TEST(AccountCode, DotExpansionWithFiveDigits) {
    test::AccountingCompany company(5);
    const struct {
        const char* typed;
        const char* expanded;
    } cases[] = {
        {"43.1", "43001"},
        {"43 . 1", "43001"},
        {"430.", "43000"},
        {".", "00000"},
        {".5", "00005"},
        {"4.1.2", "40102"},
        {"43001.", "43001"},
        {"43", "43"},
        {"", ""},
        {" 4 3 ", "43"},
        {"4a.", "4a000"},
        // Too long for its first dot: the dot stands for no zero.
        {"430011.", "430011"},
        {"4300.11", "430011"},
    };
    for (const auto& c : cases) EXPECT_EQ(CUENTAEXPANDEPUNTOS(c.typed), c.expanded) << c.typed;
}

TEST(AccountCode, NormalisedAndStoredForms) {
    test::AccountingCompany company(5);
    EXPECT_EQ(core::XCUENTA("43"), "43000");
    EXPECT_EQ(core::XCUENTA("4300012"), "43000");
    EXPECT_EQ(core::XCUENTA("43   "), "43000");
    EXPECT_EQ(core::XCUENTA(""), "");
    EXPECT_EQ(core::XCUENTA12("43001"), "43001       ");
    EXPECT_EQ(core::XCUENTA12("43"), "43000       ");
}

// A group heading is never an account; a short code asks for its zero-padded
// account; the title lookup has no length test.
TEST(AccountCode, LookupsOfAccountsAndHeadings) {
    test::AccountingCompany company(5);
    company.addAccount("43", "CLIENTES");
    company.addAccount("43001", "CLIENTE UNO");
    company.addAccount("5720001", "BANCO LARGO");

    EXPECT_FALSE(EXISTECUENTA("43"));
    company.addAccount("43000", "CLIENTES VARIOS");
    EXPECT_TRUE(EXISTECUENTA("43"));
    EXPECT_TRUE(EXISTECUENTA("43001"));
    EXPECT_FALSE(EXISTECUENTA("43002"));
    EXPECT_FALSE(EXISTECUENTA(""));

    EXPECT_EQ(std::string(runtime::rtrim(NOMBRECUENTA("43001"))), "CLIENTE UNO");
    EXPECT_EQ(NOMBRECUENTA("43001").size(), 128u);  // stored title, trailing blanks kept
    EXPECT_EQ(NOMBRECUENTA("99999"), "");

    const runtime::Array found = LEECUENTA(" 43001 ");
    ASSERT_EQ(found.size(), 9u);
    EXPECT_GT(found[0].asNumber(), 0);
    EXPECT_EQ(found[1].asString(), "43001       ");
    EXPECT_EQ(LEECUENTA("43001", 3).asString().substr(0, 11), "CLIENTE UNO");
    for (const char* notAnAccount : {"43", "99999", "430010"}) {
        const runtime::Array empty = LEECUENTA(notAnAccount);
        ASSERT_EQ(empty.size(), 9u) << notAnAccount;
        EXPECT_EQ(empty[0].asNumber(), 0) << notAnAccount;
        EXPECT_EQ(empty[1].asString(), "") << notAnAccount;
        EXPECT_FALSE(empty[6].asLogical());
    }
    EXPECT_TRUE(LEECUENTA("43001", 0).isArray());
}

// The chart is left where the code's seek leaves it, also when the code is
// no account's.
TEST(AccountCode, ReadingAnAccountLeavesTheChartWhereItsSeekDoes) {
    test::AccountingCompany company(5);
    company.addAccount("43", "CLIENTES");
    company.addAccount("43001", "CLIENTE UNO");
    company.addAccount("57", "TESORERIA");
    auto& chart = company.accounts();
    const struct {
        const char* code;
        const char* leftOn;  // "" for the end of the chart
    } cases[] = {
        {"43001", "43001"}, {"43", "43"},  // a heading, no account
        {"430", "43001"},                  // the first longer code
        {"9", ""},          {"99999", ""},
    };
    for (const auto& c : cases) {
        chart.GOTO(3);  // somewhere else
        LEECUENTA(c.code);
        EXPECT_EQ(chart.EOF_() ? std::string() : std::string(runtime::rtrim(chart.CUENTA())),
                  c.leftOn)
            << c.code;
    }
}

// The reading form is the stored code cut to the digit count, a shorter
// stored code padded with blanks to it.
TEST(AccountCode, ReadingFormCutsToTheDigitCount) {
    test::AccountingCompany company(5);
    company.addAccount("5720001", "BANCO");
    company.addAccount("43", "CLIENTES");
    auto& chart = company.accounts();
    chart.GOTO(1);
    EXPECT_EQ(chart.CUENTA(), "57200");
    chart.GOTO(2);
    EXPECT_EQ(chart.CUENTA(), "43   ");
}

// Writing an unchanged value leaves the table and its written flag alone.
TEST(AccountCode, PropertiesWriteOnlyChanges) {
    test::AccountingCompany company(5);
    company.addAccount("43001", "CLIENTE");
    auto& chart = company.accounts();
    chart.GOTO(1);
    chart.DEBE(12.5);
    chart.LW = false;
    chart.CUENTA("43001   ");
    chart.TEXTO("CLIENTE");
    chart.DEBE(12.5);
    chart.PDIRECTO(false);
    chart.MARCA("");
    EXPECT_FALSE(chart.LW);
    chart.HABER(1);
    EXPECT_TRUE(chart.LW);
}

TEST(AccountCode, ClearingTheScratchTotals) {
    test::AccountingCompany company(5);
    company.addAccount("43001", "A");
    company.addAccount("43002", "B");
    company.addAccount("40001", "C");
    auto& chart = company.accounts();
    chart.LW = false;
    EXPECT_EQ(&SCUENTASIMPORTES0(), &chart);
    EXPECT_FALSE(chart.LW) << "all totals were zero: nothing written";

    chart.GOTO(2);
    chart.DEBE(10);
    chart.GOTO(3);
    chart.HABER(-0.0005);  // within the margin: left as it is
    chart.LW = false;
    SCUENTASIMPORTES0();
    EXPECT_TRUE(chart.LW);
    EXPECT_EQ(chart.RECNO(), 3u) << "first record in account order";
    EXPECT_EQ(chart.INDEXORD(), 1);
    chart.GOTO(2);
    EXPECT_EQ(chart.DEBE(), 0);
}

// Balances come from the journal once per account until the cache is reset.
TEST(AccountCode, BalanceCache) {
    test::AccountingCompany company(5);
    const Date day = Date::fromYmd(2026, 3, 1);
    company.addRow('X', 1, "", 0, day);
    company.addRow('X', 1, "43001", 100, day);
    company.addRow('X', 1, "70000", -100, day);
    company.addRow('X', 2, "43001", -30.25, day, 2);
    company.addRow('X', 2, "43000", 5, day, 2);

    CLSALDOCUENTAS balances;
    EXPECT_DOUBLE_EQ(balances.DAMESALDO("43001"), 69.75);
    EXPECT_DOUBLE_EQ(balances.DAMESALDO("70000"), -100);
    EXPECT_DOUBLE_EQ(balances.DAMESALDO("43"), 5);  // asked as its account 43000
    EXPECT_DOUBLE_EQ(balances.DAMESALDO("57200"), 0);

    company.addRow('X', 3, "43001", 1000, day, 3);
    EXPECT_DOUBLE_EQ(balances.DAMESALDO("43001"), 69.75);
    balances.REINICIAR();
    EXPECT_DOUBLE_EQ(balances.DAMESALDO("43001"), 1069.75);
}

}  // namespace
}  // namespace vyr::accounting
