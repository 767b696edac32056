/*
 * Checks the ledger of one account, a view that filters the journal by account and date range and
 * adds up running balances. The account and range are set first; INICIAFILTRO then applies them to
 * the journal itself, so the tests read the result by walking that table. MUEVECUENTA moves to a
 * neighbouring account using the same range.
 */
#include "accounting/account_ledger_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "accounting_company.h"

namespace vyr::accounting {
namespace {

using runtime::Date;

Date dmy(int d, int m, int y = 2024) { return Date::fromYmd(y, m, d); }

class LedgerOfOneAccount : public ::testing::Test {
protected:
    void SetUp() override {
        company.addAccount("43", "Clientes");
        company.addAccount("43000", "Cliente A");
        company.addAccount("43001", "Cliente B");
        company.addAccount("43002", "Cliente C");
        company.addAccount("57000", "Caja");
        // 43000: 500 in 2023, the opening entry of 2024 (300), then 2024 rows.
        row("43000", 500, dmy(10, 6, 2023));
        row("43000", 300, dmy(1, 1), 'A');
        row("43000", 20, dmy(5, 1));
        row("43000", 100, dmy(2, 2));
        row("43000", -40, dmy(3, 2));
        row("43000", 7, dmy(1, 4));
        row("43002", 9, dmy(9, 2));
        row("57000", 1, dmy(1, 2));
    }
    // Each row gets a document number of its own, and rows are added in the order of the calls, so
    // the first call makes record 1.
    std::uint32_t row(const std::string& account, double amount, Date date, char type = 'M') {
        ++document;
        return company.addRow('X', document, account, amount, date, document, " ", type);
    }
    std::vector<double> partials() {
        std::vector<double> out;
        data::FDIARIO& j = company.journal();
        // The walk sees only what the filter lets through, and each such row must have a partial
        // sum, since the result is dereferenced unchecked.
        for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) out.push_back(*view.partial(j.RECNO()));
        return out;
    }

    double document = 0;
    test::AccountingCompany company;
    // Declared after the company because it is built on that company's journal.
    AccountLedgerView view{company.journal()};
};

// 2023 has no closing entry: its 500 is already in the balance the opening
// entry of 2024 brings in, and is not counted a second time.
TEST_F(LedgerOfOneAccount, BroughtForwardFromTheLastOpeningEntryAndPartialSums) {
    view.setAccount("43000");
    view.setRange(dmy(1, 2), dmy(31, 3));
    view.INICIAFILTRO();
    // 300 from the opening entry plus 20 of 5 January. The partial sums start from zero, not from
    // 320: 100, then 100 - 40 = 60.
    EXPECT_EQ(view.openingBalance(), 320);
    EXPECT_EQ(partials(), (std::vector<double>{100, 60}));
    // Record 3 is the 20 of January, before the range, so it has no partial sum.
    EXPECT_FALSE(view.partial(3).has_value());
}

TEST_F(LedgerOfOneAccount, ARangeWithoutRowsStillBringsItsBalanceForward) {
    view.setAccount("43000");
    view.setRange(dmy(1, 5), dmy(31, 5));
    view.INICIAFILTRO();
    // 300 + 20 + 100 - 40 + 7 = 387, everything from the opening entry up to the end of April.
    EXPECT_EQ(view.openingBalance(), 387);
    company.journal().GOTOP();
    EXPECT_TRUE(company.journal().EOF_());
}

TEST_F(LedgerOfOneAccount, WithoutAnAccountTheJournalStaysWhole) {
    view.setRange(dmy(1, 2), dmy(31, 3));
    view.INICIAFILTRO();
    std::size_t n = 0;
    data::FDIARIO& j = company.journal();
    for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) ++n;
    // All eight rows of the fixture remain, those outside the range and of other accounts
    // included.
    EXPECT_EQ(n, 8u);
}

TEST_F(LedgerOfOneAccount, MovesToTheNeighbourAccountsWithRowsInTheRange) {
    view.setAccount("43000");
    view.setRange(dmy(1, 2), dmy(31, 3));
    // The last argument gives the direction: false goes forward in the chart, true goes back. A
    // move that finds no account returns false and leaves the current one.
    ASSERT_TRUE(view.MUEVECUENTA(company.accounts(), false));
    EXPECT_EQ(view.account(), "43002");  // 43001 has no rows
    ASSERT_TRUE(view.MUEVECUENTA(company.accounts(), false));
    EXPECT_EQ(view.account(), "57000");
    EXPECT_FALSE(view.MUEVECUENTA(company.accounts(), false));  // the last one stays
    EXPECT_EQ(view.account(), "57000");
    ASSERT_TRUE(view.MUEVECUENTA(company.accounts(), true));
    EXPECT_EQ(view.account(), "43002");
    ASSERT_TRUE(view.MUEVECUENTA(company.accounts(), true));
    EXPECT_EQ(view.account(), "43000");
    EXPECT_FALSE(view.MUEVECUENTA(company.accounts(), true));  // "43" is a heading
}

}  // namespace
}  // namespace vyr::accounting
