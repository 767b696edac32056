/*
 * Checks how typed text is classified as a journal search and which row that search then reaches.
 * JournalSearch::parse takes the text, the date of the current row and whether entry numbers can
 * be searched; BUSCADIARIO walks the journal with the result. The fixture stores ten rows, and its
 * find helper positions the journal, parses and searches. Expected results are record numbers, so
 * they depend on the order in which SetUp appends the rows.
 */
#include "accounting/journal_search.h"

#include <gtest/gtest.h>

#include <string>

#include "accounting_company.h"
#include "ui/desformatea.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using Kind = JournalSearch::Kind;

// Takes the day before the month, the reverse of fromYmd: day2005(12, 9) is 12 September.
Date day2005(int d, int m) { return Date::fromYmd(2005, m, d); }

TEST(JournalSearchText, TheTypedTextDecidesTheKind) {
    const Date current = day2005(1, 10);
    struct Case {
        const char* typed;
        bool withNumbers;
        Kind kind;
        double amount;
        bool forwards;
    };
    // The point groups thousands and the comma starts the decimals, so "-38.115" is -38115. Text
    // is the fallback for a zero amount, a leading zero, an impossible date, and a plain number
    // when withNumbers is false.
    const Case cases[] = {
        {"-100", true, Kind::SignedAmount, -100, false},
        {"+100", true, Kind::SignedAmount, 100, false},
        {"*-100", true, Kind::AbsoluteAmount, 100, false},
        // Amounts as the user types them, with the program's signs.
        {"+0,05", true, Kind::SignedAmount, 0.05, false},
        {"-1.543,36", true, Kind::SignedAmount, -1543.36, false},
        {"+4.065,6", true, Kind::SignedAmount, 4065.6, false},
        {"-38.115", true, Kind::SignedAmount, -38115, false},
        {"*-1.234.567,89", true, Kind::AbsoluteAmount, 1234567.89, false},
        {"+0", true, Kind::Text, 0, false},
        {"43", true, Kind::Number, 0, false},
        {"043", true, Kind::Text, 0, false},
        {"43", false, Kind::Text, 0, false},
        {"factura", true, Kind::Text, 0, false},
        {"99/99/2005", true, Kind::Text, 0, false},
    };
    for (const Case& c : cases) {
        const JournalSearch s = JournalSearch::parse(c.typed, current, c.withNumbers);
        EXPECT_EQ(s.kind, c.kind) << c.typed;
        // Checked for every kind: "43" searched as a number must leave the amount at 0.
        EXPECT_NEAR(s.amount, c.amount, 1e-9) << c.typed;
        EXPECT_EQ(s.forwards, c.forwards) << c.typed;
    }
    EXPECT_EQ(JournalSearch::parse("factura", current, true).text, "FACTURA");

    const std::string date = ui::dateText(day2005(12, 9));
    const JournalSearch back = JournalSearch::parse(date, current, true);
    EXPECT_EQ(back.kind, Kind::Date);
    EXPECT_EQ(back.date, day2005(12, 9));
    EXPECT_FALSE(back.forwards);
    // The same text turns forwards because the current date, 1 September, is before the 12th; from
    // 1 October it went backwards.
    EXPECT_TRUE(JournalSearch::parse(date, day2005(1, 9), true).forwards);
}

class JournalWalk : public ::testing::Test {
protected:
    void SetUp() override {
        // Entry 1 on 1/9 (a debit of 100 to 43000), entry 2 on 10/9 (a credit of
        // 100 to 43000), entry 3 on 20/9, entry 43 on 30/9.
        row(1, day2005(1, 9), "", 0);
        row(1, day2005(1, 9), "43000", 100);
        row(1, day2005(1, 9), "70000", -100);
        row(2, day2005(10, 9), "", 0);
        row(2, day2005(10, 9), "57000", 100);
        row(2, day2005(10, 9), "43000", -100);
        row(3, day2005(20, 9), "", 0);
        row(3, day2005(20, 9), "60000", 50);
        row(43, day2005(30, 9), "", 0);
        row(43, day2005(30, 9), "62000", 7);
        company.journal().SETORDER(1);
    }
    void row(double entry, Date date, const std::string& account, double amount) {
        company.addRow('X', entry, account, amount, date, entry);
    }
    std::uint32_t find(const std::string& typed, std::uint32_t from, bool withNumbers = true,
                       const std::string& cellText = {}) {
        data::FDIARIO& j = company.journal();
        // Must come before the parse, which reads the date of this row to choose the direction.
        j.GOTO(from);
        const JournalSearch s = JournalSearch::parse(typed, j.FECHA(), withNumbers);
        // The callback stands in for the visible cell texts: only record 5 has one, and the
        // comparison is case-sensitive.
        const bool found = BUSCADIARIO(j, s, typed, [&](const std::string& text) {
            return !cellText.empty() && j.RECNO() == 5 && cellText.find(text) != std::string::npos;
        });
        return found ? j.RECNO() : 0;
    }

    test::AccountingCompany company;
};

TEST_F(JournalWalk, AmountsDatesNumbersAndTexts) {
    EXPECT_EQ(find("-100", 10), 6u);  // the nearest credit of 100 backwards
    EXPECT_EQ(find("+100", 10), 5u);
    EXPECT_EQ(find("*100", 4), 3u);                         // either side
    // Going back from record 2 passes record 1 and continues at record 10, so the credit in record
    // 6 is met before the one in record 3.
    EXPECT_EQ(find("-100", 2), 6u);                         // wraps from the first row to the last
    // Records 6 and 5 also fall on 10 September but are account rows, so the search goes on to the
    // head row, 4.
    EXPECT_EQ(find(ui::dateText(day2005(12, 9)), 10), 4u);  // head row on or before
    EXPECT_EQ(find(ui::dateText(day2005(12, 9)), 2), 7u);   // forwards: on or after
    EXPECT_EQ(find("43", 10), 9u);                          // entry 43 comes first backwards
    EXPECT_EQ(find("43", 8), 6u);                           // an account beginning with 43
    EXPECT_EQ(find("banco", 8, true, "COBRO BANCO"), 5u);
    EXPECT_EQ(find("banco", 8, true, "cobro banco"), 0u);  // upper-cased text only
}

TEST_F(JournalWalk, NothingFoundLeavesTheJournalOnTheStartingRow) {
    EXPECT_EQ(find("+999", 7), 0u);
    EXPECT_EQ(company.journal().RECNO(), 7u);
    // Record 7 is of 20 September, so 1 December is sought forwards; no row is that late and the
    // search does not wrap.
    EXPECT_EQ(find(ui::dateText(day2005(1, 12)), 7), 0u);  // forwards to the end
    EXPECT_EQ(company.journal().RECNO(), 7u);
    EXPECT_FALSE(company.ui.waitIsOpen());
}

TEST_F(JournalWalk, TheLedgerSearchesDatesOnEveryRowAndHasNoNumbers) {
    EXPECT_EQ(find("43", 10, false), 0u);
    // With numbers the same search ends on head row 4; here the account row 6, met first, is
    // enough.
    EXPECT_EQ(find(ui::dateText(day2005(12, 9)), 10, false), 6u);
}

}  // namespace
}  // namespace vyr::accounting
