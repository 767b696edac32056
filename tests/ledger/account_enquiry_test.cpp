/*
 * Checks how an account enquiry adds up the journal: rows of the chosen dates and kinds become one
 * sums row per account, positive amounts as debe and negative ones as haber, with an optional
 * balance brought forward. Tests write journal rows through the fixture, set the choices, call
 * run() and compare the sums table as text. The wait box is part of the contract too, since it
 * shows progress and carries the user's Cancel into the calculation.
 */
#include "ledger/account_enquiry.h"
#include "ledger/enquiry_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/mensespera.h"
#include "data/table_orders.h"
#include "journal_fixture.h"

namespace vyr::ledger {
namespace {

using runtime::Date;
using test::ScriptedUserInterface;

// Day comes first, as in the dates on screen. The default year 2024 is a leap year, which makes
// dmy(29, 2) a valid end of February.
Date dmy(int d, int m, int y = 2024) { return Date::fromYmd(y, m, d); }

// The usual choices leave out entry kind Z, so tests use a Z row as one that must not count. Flags
// such as hideZero, realBalance and listAll are left as the struct sets them.
EnquiryChoices choices(Date from, Date to) {
    EnquiryChoices c;
    c.from = from;
    c.to = to;
    c.entryKinds = "AMPQ";
    c.documentKinds = "ERBX";
    return c;
}

// A seven-digit company whose journal starts on 1 January 2024, so its one
// accounting period runs from then to the last journal date.
class EnquirySums : public ::testing::Test {
protected:
    // Accounts 6000000 and 4300009 are left out of the chart on purpose, as tests post to them to
    // see them ignored. The 45-letter name is longer than the 40 characters the sums table keeps.
    void SetUp() override {
        company.addAccount("4300001", "Cliente A");
        company.addAccount("4300002", "Cliente B");
        company.addAccount("5700000", "Caja");
        company.addAccount("7000000", std::string(45, 'V'));
    }
    // One account row of its own entry.
    void row(const std::string& account, double amount, Date date, char entryKind = 'M',
             char documentKind = 'X') {
        // The counter serves as both document and entry number, so no two rows share an entry.
        ++document;
        company.addRow(documentKind, document, account, amount, date, document, " ", entryKind);
    }
    // Replaces the enquiry of an earlier call, so a reference to its sums holds only until the
    // next run. The wait box has to be open around compute(), which reports progress and learns of
    // Cancel through it.
    AccountEnquiry& run(const EnquiryChoices& c) {
        enquiry = std::make_unique<AccountEnquiry>(c, company.root.path() / "sums.dbf");
        core::MENSESPERA("Trabajando...");
        completed = enquiry->compute(company.journal(), company.accounts());
        core::FINMENSESPERA();
        return *enquiry;
    }
    // "account|debe|haber|saldoini|rehacer" per row in account order
    // (through the hide-zero filter).
    std::vector<std::string> sumsRows() {
        std::vector<std::string> out;
        SumsTable& s = enquiry->sums();
        for (s.GOTOP(); !s.EOF_(); s.SKIP(1)) {
            char line[128];
            // %g drops needless decimals, so 50 reads "50" and 12.5 reads "12.5" in the expected
            // rows.
            std::snprintf(line, sizeof line, "%s|%g|%g|%g|%d", s.CUENTA().c_str(), s.DEBE(),
                          s.HABER(), s.SALDOINI(), s.REHACER() ? 1 : 0);
            out.push_back(line);
        }
        return out;
    }

    double document = 0;
    test::JournalFixture company;
    std::unique_ptr<AccountEnquiry> enquiry;
    bool completed = false;
};

TEST(EnquiryChoicesTest, TheDialogResultRoundTripsAndTheLettersKeepTheirOrder) {
    // Three ticked flags give five letters, so a flag can stand for more than one kind.
    EXPECT_EQ(entryKindLetters(true, false, true, true), "AZMPQ");
    EXPECT_EQ(entryKindLetters(false, false, false, false), "");
    EXPECT_EQ(documentKindLetters(true, true, false, true), "ERX");
    EnquiryChoices c = choices(dmy(1, 1), dmy(31, 12));
    c.hideZero = true;
    c.treeLevel = 4;
    const auto back = EnquiryChoices::fromArray(*c.toArray().asArray());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->from, c.from);
    EXPECT_EQ(back->to, c.to);
    EXPECT_EQ(back->entryKinds, "AMPQ");
    EXPECT_TRUE(back->hideZero);
    EXPECT_FALSE(back->realBalance);
    EXPECT_EQ(back->treeLevel, 4);
    // An array too short to hold the choices gives an empty result, not a set of defaults.
    EXPECT_FALSE(EnquiryChoices::fromArray(runtime::Array{runtime::Value(0)}));
    // In xBase the $ operator tests whether the left text is contained in the right one, so a row
    // passes when its kind letter is among those listed.
    EXPECT_EQ(kindFilterText("AMPQ", "ER"), "tpasiento$'AMPQ'.and.tipo$'ER'");
}

// For 4300001 only the 50 and the -30 of February count, giving 50 debe and 30 haber. The 100 of 1
// January is before the period, and without realBalance it is not brought forward either, so
// saldoini is 0.
TEST_F(EnquirySums, CountsTheRowsOfThePeriodWhoseKindsWereTicked) {
    row("4300001", 100, dmy(1, 1));
    row("4300001", 50, dmy(10, 2));
    row("4300001", -30, dmy(11, 2), 'M', 'E');
    row("4300001", -999, dmy(12, 2), 'Z');      // closing entry: not ticked
    row("4300001", 999, dmy(12, 2), 'M', 'B');  // bank movement: not ticked
    row("5700000", 0, dmy(15, 2));              // a zero still makes the row
    row("6000000", 70, dmy(15, 2));             // not in the chart
    row("4300002", 5, dmy(1, 3));               // after the period
    EnquiryChoices c = choices(dmy(1, 2), dmy(29, 2));
    c.documentKinds = "ERX";
    run(c);
    EXPECT_TRUE(completed);
    EXPECT_EQ(sumsRows(), (std::vector<std::string>{"4300001|50|30|0|1", "5700000|0|0|0|1"}));
}

TEST_F(EnquirySums, TheTableHasTheCompanyWidthAndCutsLongNames) {
    row("7000000", -12.5, dmy(3, 2));
    run(choices(dmy(1, 1), dmy(31, 12)));
    const std::vector<std::string> read =
        test::readTableRows(enquiry->sums(), "CUENTA,TEXTO,DEBE,HABER,SALDOINI,REHACER");
    EXPECT_EQ(read, (std::vector<std::string>{"7000000|" + std::string(40, 'V') + "|0|12.5|0|1"}));
    EXPECT_EQ(enquiry->sums().fields()[0].len, 7);
}

// An empty set of letters means no kind at all, not every kind; the run still ends as completed.
TEST_F(EnquirySums, NoTickedKindCountsNothing) {
    row("4300001", 100, dmy(1, 1));
    EnquiryChoices c = choices(dmy(1, 1), dmy(31, 12));
    c.entryKinds.clear();
    run(c);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(sumsRows().empty());
}

// listAll wins over the other two options: 4300001 shows 0 despite its 100, and hideZero does not
// remove the rows that are all zeros.
TEST_F(EnquirySums, ListAllTakesEveryAccountOfTheChartWithoutSums) {
    row("4300001", 100, dmy(1, 1));
    EnquiryChoices c = choices(dmy(1, 1), dmy(31, 12));
    c.listAll = true;
    c.hideZero = true;
    c.realBalance = true;
    run(c);
    EXPECT_EQ(sumsRows(), (std::vector<std::string>{"4300001|0|0|0|1", "4300002|0|0|0|1",
                                                    "5700000|0|0|0|1", "7000000|0|0|0|1"}));
}

// In February 4300001 moves 20 and -20, which balance, so it is hidden even though 80 was brought
// forward. 4300002 stays with its 10.
TEST_F(EnquirySums, HideZeroLeavesOutBalancedAccountsWhateverTheirOpening) {
    row("4300001", 80, dmy(5, 1));
    row("4300001", 20, dmy(5, 2));
    row("4300001", -20, dmy(6, 2));
    row("4300002", 10, dmy(6, 2));
    EnquiryChoices c = choices(dmy(1, 2), dmy(29, 2));
    c.hideZero = true;
    c.realBalance = true;
    run(c);
    EXPECT_EQ(sumsRows(), (std::vector<std::string>{"4300002|10|0|0|1"}));
    // The account tree leaves it out too.
    std::vector<std::string> tree;
    for (const AccountTreeItem& item : accountTree(enquiry->sums(), 3)) tree.push_back(item.text);
    EXPECT_EQ(tree, (std::vector<std::string>{"4", "430", "4300002"}));
}

// The opening of 4300001 is 80 - 30 = 50, with the 500 of kind Z left out. Adding the 10 of
// February gives the real balance of 60.
TEST_F(EnquirySums, RealBalancesBringForwardTheRowsOfTheAccountingPeriodThatPassTheKinds) {
    row("4300001", 80, dmy(1, 1));
    row("4300001", -30, dmy(20, 1));
    row("4300001", 500, dmy(21, 1), 'Z');  // not ticked: left out of the opening too
    row("4300001", 10, dmy(5, 2));
    row("4300002", 40, dmy(2, 1));
    row("4300002", -40, dmy(3, 1));  // brought forward exactly 0
    row("4300002", 1, dmy(5, 2));
    EnquiryChoices c = choices(dmy(1, 2), dmy(29, 2));
    c.realBalance = true;
    run(c);
    EXPECT_EQ(sumsRows(), (std::vector<std::string>{"4300001|10|0|50|1", "4300002|1|0|0|1"}));
    // sumsRows() leaves the table past its last row, so it goes back to the first before the
    // balance is read.
    enquiry->sums().GOTOP();
    EXPECT_EQ(enquiry->sums().realBalance(), 60);
}

// The same journal is summed with four accounts listed and then with one, and the opening of
// 4300001 must be 50 both times. 7000000 has no January rows and opens at 0; 4300009 is not in the
// chart and stays out despite its rows.
TEST_F(EnquirySums, RealBalancesAreTheSameWhetherFewOrManyAccountsAreListed) {
    row("4300001", 80, dmy(1, 1));
    row("4300002", 25, dmy(2, 1));
    row("4300001", -30, dmy(20, 1));
    row("4300001", 500, dmy(21, 1), 'Z');  // not ticked
    row("5700000", 1.5, dmy(25, 1));
    row("4300009", 40, dmy(26, 1));  // not in the chart
    for (const char* account : {"4300002", "5700000", "7000000"}) {
        row(account, 2, dmy(5, 2));
        row(account, -2, dmy(6, 2));
    }
    row("4300001", 10, dmy(5, 2));
    row("4300009", 7, dmy(7, 2));
    struct Case {
        bool hideZero;
        std::vector<std::string> sums;
    };
    const Case cases[] = {
        {false, {"4300001|10|0|50|1", "4300002|2|2|25|1", "5700000|2|2|1.5|1", "7000000|2|2|0|1"}},
        {true, {"4300001|10|0|50|1"}},
    };
    for (const Case& c : cases) {
        EnquiryChoices choice = choices(dmy(1, 2), dmy(29, 2));
        choice.realBalance = true;
        choice.hideZero = c.hideZero;
        run(choice);
        EXPECT_TRUE(completed);
        EXPECT_EQ(sumsRows(), c.sums) << c.hideZero;
    }
}

// The balances brought forward go account by account: the wait box counts
// the listed accounts, Cancel is looked at after each one, and the journal is
// left in its account order with the kind filter.
TEST_F(EnquirySums, RealBalancesCountAccountsAndLeaveTheJournalInAccountOrder) {
    for (const char* account : {"4300001", "4300002", "5700000"}) {
        row(account, 5, dmy(10, 1));
        row(account, 1, dmy(5, 2));
    }
    row("4300001", 500, dmy(11, 1), 'Z');  // a kind left out
    EnquiryChoices c = choices(dmy(1, 2), dmy(29, 2));
    c.realBalance = true;
    // The main bar's percents once the box says what it does now (the first
    // one is shown as the new total is set).
    const auto percents = [this] {
        std::vector<long long> shown;
        bool opening = false;
        for (const auto& e : company.ui.events()) {
            if (e.what == ScriptedUserInterface::What::WaitText)
                opening = e.text == "Calculando saldos reales";
            else if (opening && e.what == ScriptedUserInterface::What::WaitProgress && e.bar == 1)
                shown.push_back(e.position);
        }
        // Erasing from an empty vector is undefined, hence the test first.
        if (!shown.empty()) shown.erase(shown.begin());
        return shown;
    };
    run(c);
    EXPECT_TRUE(completed);
    // Three accounts give steps of a third, rounded to the nearest whole: 33.3 becomes 33 and 66.7
    // becomes 67.
    EXPECT_EQ(percents(), (std::vector<long long>{33, 67, 100})) << "one step per account";
    data::FDIARIO& j = company.journal();
    EXPECT_EQ(j.INDEXORD(), data::orders::diario::kCuenta);
    std::vector<double> amounts;
    // Account order pairs the January 5 with the February 1 of each account. The missing 500 shows
    // that the filter still hides kind Z.
    for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) amounts.push_back(j.IMPORTE());
    EXPECT_EQ(amounts, (std::vector<double>{5, 1, 5, 1, 5, 1})) << "the kind filter stays";

    // The period's three rows, then the first two accounts: the second's
    // balance is stored before Cancel is seen, the third is never read.
    company.ui.cancelWaitAt(3 + 2);
    run(c);
    EXPECT_FALSE(completed);
    // The period's sums are complete for all three, but 5700000 keeps an opening of 0 instead of
    // 5, which is why completed must be false.
    EXPECT_EQ(sumsRows(),
              (std::vector<std::string>{"4300001|1|0|5|1", "4300002|1|0|5|1", "5700000|1|0|0|1"}));
}

// With nothing between the period start and the from date, the step is skipped altogether: both
// rows fall in the period, 80 + 10 = 90, and its wait text is not shown.
TEST_F(EnquirySums, AFromDateOnThePeriodStartBringsNothingForward) {
    row("4300001", 80, dmy(1, 1));
    row("4300001", 10, dmy(5, 2));
    EnquiryChoices c = choices(dmy(1, 1), dmy(29, 2));
    c.realBalance = true;
    run(c);
    EXPECT_EQ(sumsRows(), (std::vector<std::string>{"4300001|90|0|0|1"}));
    const std::vector<std::string> texts = company.ui.texts(ScriptedUserInterface::What::WaitText);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Calculando saldos reales"), 0);
}

TEST_F(EnquirySums, ProgressCountsDaysAndCancelStopsTheSums) {
    row("4300001", 1, dmy(5, 2));
    row("4300001", 1, dmy(5, 2));
    row("4300001", 1, dmy(5, 2));
    // One day is the whole bar: the first row already fills it.
    std::vector<long long> percents;
    company.ui.onWaitProgress([&](int, long long percent) { percents.push_back(percent); });
    run(choices(dmy(5, 2), dmy(5, 2)));
    // back() needs at least one element, so an empty list ends the test here.
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(sumsRows(), (std::vector<std::string>{"4300001|3|0|0|1"}));

    // The journal has three rows to count, so a Cancel at the second step arrives before the sums
    // are finished.
    company.ui.cancelWaitAt(2);
    run(choices(dmy(5, 2), dmy(5, 2)));
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace vyr::ledger
