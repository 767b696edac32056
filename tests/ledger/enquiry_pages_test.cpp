/*
 * Exercises the browser over an account enquiry: a page of sums by account, the journal of the
 * period and the movements of one account. The pages share one journal table, whose visible rows
 * and current record change with selectPage, so most tests choose an account in the sums, choose a
 * page and then read the journal directly. compute must fill the sums before a browser has
 * accounts to show. Running balances are written into the journal when an account's movements are
 * first shown, and a mark in the sums row tells whether that is still to be done. Searches,
 * printed lists and the account tree work on the same sums and journal.
 */
#include "ledger/enquiry_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/mensespera.h"
#include "journal_fixture.h"
#include "runtime/text.h"

namespace vyr::ledger {
namespace {

using runtime::Date;
using runtime::Symbol;

// Takes the day first: dayOf(5, 1) is 5 January, while fromYmd wants year, month, day.
Date dayOf(int d, int m, int y = 2024) { return Date::fromYmd(y, m, d); }

std::string trimmed(const std::string& text) { return std::string(runtime::rtrim(text)); }

// The two texts are sets of letters, one letter per kind let through. The balance and list choices
// keep their defaults, and open() sets them afterwards.
EnquiryChoices kinds(Date from, Date to, const char* entryKinds, const char* documentKinds) {
    EnquiryChoices c;
    c.from = from;
    c.to = to;
    c.entryKinds = entryKinds;
    c.documentKinds = documentKinds;
    return c;
}

// A seven-digit company with four entries: one in January (before the
// enquiry's period) and three in February, the second an issued invoice,
// and a closing entry the enquiry's kinds leave out.
class EnquiryPages : public ::testing::Test {
protected:
    // For 4300001 this gives 10 brought forward, then 100 and -30 in the period. Its running
    // balance is 100 and 70 counted from zero, or 110 and 80 with the 10 included; the 7 of kind
    // 'Z' enters neither.
    void SetUp() override {
        company.addAccount("4300001", "Cliente A");
        company.addAccount("4300002", "Cliente B");
        company.addAccount("5700000", "CAJA");
        entry('X', 10, dayOf(5, 1), {{"4300001", 10}, {"5700000", -10}});
        entry('X', 1, dayOf(10, 2), {{"4300001", 100}, {"5700000", -100}});
        entry('E', 2, dayOf(15, 2), {{"4300002", 50}, {"5700000", -50}});
        entry('X', 3, dayOf(20, 2), {{"4300001", -30}, {"5700000", 30}});
        entry('X', 4, dayOf(25, 2), {{"4300001", 7}, {"5700000", -7}}, 'Z');
        // A text with a blank account belongs to the whole entry; the next one belongs to the line
        // of 4300001 alone. The line of 5700000 has none.
        company.addText('X', 1, " ", "", "Factura", "D-1");
        company.addText('X', 1, " ", "4300001", "Cobro cliente", "");
    }
    struct Line {
        const char* account;
        double amount;
    };
    // Writes the head row first, with blank account and amount 0, then the lines, all under one
    // journal entry number. That number counts the calls and is not the document number: the
    // January entry gets 1, so document X 1 gets 2.
    void entry(char kind, double number, Date date, std::vector<Line> lines, char entryKind = 'M') {
        ++entryNumber;
        company.addRow(kind, number, "", 0, date, entryNumber, " ", entryKind);
        for (const Line& l : lines)
            company.addRow(kind, number, l.account, l.amount, date, entryNumber, " ", entryKind);
    }
    // Computes the sums and puts a new browser over them. A further call replaces both objects, so
    // a reference from an earlier call must not be used after it.
    EnquiryBrowser& open(bool realBalance = true, bool listAll = false) {
        EnquiryChoices c = kinds(dayOf(1, 2), dayOf(29, 2), "AMPQ", "ERBX");
        c.realBalance = realBalance;
        c.listAll = listAll;
        enquiry = std::make_unique<AccountEnquiry>(c, company.root.path() / "sums.dbf");
        // The wait message is open while compute runs and is closed again before the browser is
        // built.
        core::MENSESPERA("Trabajando...");
        enquiry->compute(company.journal(), company.accounts());
        core::FINMENSESPERA();
        browser = std::make_unique<EnquiryBrowser>(*enquiry, company.journal(), company.texts());
        return *browser;
    }
    // "date|account|amount" of the journal rows the page shows, in order.
    std::vector<std::string> shownRows() {
        // Walks with GOTOP and SKIP, so the rows are those the page's filter lets through. The
        // journal is left at its end: a caller that needs a position has to set it again.
        std::vector<std::string> out;
        data::FDIARIO& j = company.journal();
        for (j.GOTOP(); !j.EOF_(); j.SKIP(1))
            out.push_back(j.FECHA().dtos() + "|" + trimmed(j.CUENTA()) + "|" +
                          std::to_string(static_cast<int>(j.IMPORTE())));
        return out;
    }
    // The current journal row without moving it; a head row ends in "|" because its account is
    // blank.
    std::string current() {
        data::FDIARIO& j = company.journal();
        if (j.EOF_()) return "EOF";
        return j.FECHA().dtos() + "|" + trimmed(j.CUENTA());
    }
    // A failed ASSERT in a helper ends the helper, not the test that called it; the test goes on
    // with the sums wherever the search left them.
    void onAccount(const std::string& account) {
        ASSERT_TRUE(browser->sums().seekAccount(account));
    }

    double entryNumber = 0;
    // Members are destroyed in reverse order: the browser goes before the enquiry it refers to,
    // and both go before the company's tables. Keep this order.
    test::JournalFixture company;
    std::unique_ptr<AccountEnquiry> enquiry;
    std::unique_ptr<EnquiryBrowser> browser;
};

TEST_F(EnquiryPages, MovementsShowTheAccountsRowsWithRunningBalancesComputedOnce) {
    EnquiryBrowser& b = open();
    onAccount("4300001");
    b.selectPage(EnquiryPage::Movimientos);
    // The January row lies before the period and the row of 7 is of a kind not asked for, so two
    // rows remain.
    EXPECT_EQ(shownRows(),
              (std::vector<std::string>{"20240210|4300001|100", "20240220|4300001|-30"}));
    data::FDIARIO& j = company.journal();
    std::vector<double> balances;
    for (j.GOTOP(); !j.EOF_(); j.SKIP(1)) balances.push_back(j.SALDO());
    // The stored balances start from zero: 100, then 100 - 30 = 70. With them written, the
    // account's REHACER mark is off.
    EXPECT_EQ(balances, (std::vector<double>{100, 70}));
    EXPECT_FALSE(b.sums().REHACER());
    // The printed balance starts from the brought-forward 10.
    j.GOTOP();
    EXPECT_EQ(b.reportOf(EnquiryPage::Movimientos).IMPFUNCION(Symbol("SALDO")).asNumber(), 110);
    EXPECT_EQ(b.movementsHeading(), "[4300001] Cliente A");

    // A second showing does not write the balances again.
    j.GOTOP();
    // Plants a value no computation would give. Had the second showing written the balances again,
    // SALDO would be back at 100.
    j.SALDO(999);
    b.selectPage(EnquiryPage::Subcuentas);
    b.selectPage(EnquiryPage::Movimientos);
    EXPECT_EQ(j.SALDO(), 999);
}

TEST_F(EnquiryPages, AJournalThatCannotBeWrittenStillShowsTheRunningBalances) {
    EnquiryBrowser& b = open(false);
    data::FDIARIO& j = company.journal();
    // Set before the page is shown, because the first showing is what writes the balances.
    j.SOLOLECTURA(true);
    onAccount("4300001");
    b.selectPage(EnquiryPage::Movimientos);
    j.GOBOTTOM();
    // Nothing could be stored, so the field stays 0, while the report works the figure out itself:
    // 100 - 30 = 70. The mark stays on, as the balances are still to be written.
    EXPECT_EQ(j.SALDO(), 0);
    EXPECT_EQ(b.reportOf(EnquiryPage::Movimientos).IMPFUNCION(Symbol("SALDO")).asNumber(), 70);
    EXPECT_TRUE(b.sums().REHACER());
    j.SOLOLECTURA(false);
}

TEST_F(EnquiryPages, WithoutRealBalanceTheBalanceColumnStartsFromZero) {
    EnquiryBrowser& b = open(false);
    onAccount("4300001");
    b.selectPage(EnquiryPage::Movimientos);
    // The 10 of January is left out, so the first row prints 100 and not 110.
    EXPECT_EQ(b.reportOf(EnquiryPage::Movimientos).IMPFUNCION(Symbol("SALDO")).asNumber(), 100);
    // The caption says "Saldo real" when the real balance is asked for and the list is not of all
    // accounts.
    EXPECT_EQ(b.balanceCaption(), "Saldo");
    EXPECT_EQ(open(true).balanceCaption(), "Saldo real");
    EXPECT_EQ(open(true, true).balanceCaption(), "Saldo");
}

TEST_F(EnquiryPages, FromTheJournalMovementsFollowTheSelectedRowsAccount) {
    EnquiryBrowser& b = open();
    onAccount("4300001");
    b.selectPage(EnquiryPage::Diario);
    data::FDIARIO& j = company.journal();
    // Stops on the first line of 4300002, while the sums still stand on 4300001.
    for (j.GOTOP(); !j.EOF_() && j.CUENTA() != "4300002"; j.SKIP(1)) {
    }
    const std::uint32_t row = j.RECNO();
    b.selectPage(EnquiryPage::Movimientos);
    // The change of page keeps the record, since that row belongs to the account now shown.
    EXPECT_EQ(j.RECNO(), row);
    EXPECT_EQ(shownRows(), (std::vector<std::string>{"20240215|4300002|50"}));
    j.GOTO(row);
    // The balance was written for this account too, although it was not chosen in the sums. The
    // active account does not follow the journal and stays 4300001.
    EXPECT_EQ(j.SALDO(), 50);
    EXPECT_EQ(b.movementsHeading(), "[4300002] Cliente B");
    EXPECT_EQ(b.activeAccount(), "4300001");

    // Back on a head row of the journal the active account is shown again.
    b.selectPage(EnquiryPage::Diario);
    EXPECT_EQ(j.RECNO(), row);
    // The first row is a head row and has no account to follow, so the page falls back on the
    // active account's first movement.
    j.GOTOP();
    b.selectPage(EnquiryPage::Movimientos);
    EXPECT_EQ(current(), "20240210|4300001");
}

TEST_F(EnquiryPages, TheJournalPageListsThePeriodThroughTheKindFilter) {
    EnquiryBrowser& b = open();
    b.selectPage(EnquiryPage::Diario);
    const std::vector<std::string> rows = shownRows();
    ASSERT_EQ(rows.size(), 9u);  // three entries of a head row and two lines
    EXPECT_EQ(rows.front(), "20240210||0");
    EXPECT_EQ(rows.back(), "20240220|5700000|30");
    // The ends are those of the filtered period: neither the January entry nor the closing entry
    // of 25 February is reached.
    b.last();
    EXPECT_EQ(current(), "20240220|5700000");
    b.first();
    EXPECT_EQ(current(), "20240210|");
}

TEST_F(EnquiryPages, StartAndEndStayWithinTheAccountsRows) {
    EnquiryBrowser& b = open();
    onAccount("4300001");
    b.selectPage(EnquiryPage::Movimientos);
    // The journal also has a head row before and a line of 5700000 after these rows; neither may
    // be reached from this page.
    b.last();
    EXPECT_EQ(current(), "20240220|4300001");
    b.first();
    EXPECT_EQ(current(), "20240210|4300001");
}

TEST_F(EnquiryPages, AnAccountWithoutRowsShowsAnEmptyListUnderItsHeading) {
    // Added before open(), since compute reads the accounts. With listAll set the sums also hold
    // an account without rows, which lets onAccount find it.
    company.addAccount("4300009", "Sin movimientos");
    EnquiryBrowser& b = open(false, true);
    onAccount("4300009");
    b.selectPage(EnquiryPage::Movimientos);
    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(b.movementsHeading(), "Esta cuenta no tiene movimientos");
}

TEST_F(EnquiryPages, AnEmptyEnquiryShowsNoMovementsNotTheHeadRows) {
    // Sums never computed: no account, while head rows of extra movements
    // in the period pass the kinds.
    AccountEnquiry empty(kinds(dayOf(1, 2), dayOf(29, 2), "M", "X"),
                         company.root.path() / "empty.dbf");
    EnquiryBrowser b(empty, company.journal(), company.texts());
    // With no account in the sums the account to show is blank, and so is the account of head
    // rows. Matching on it would list them all.
    b.selectPage(EnquiryPage::Movimientos);
    EXPECT_TRUE(shownRows().empty());
    EXPECT_EQ(b.movementsHeading(), "Esta cuenta no tiene movimientos");
}

TEST_F(EnquiryPages, SearchingTheSumsLooksAtCodesThenNamesAndWrapsPastTheEnd) {
    EnquiryBrowser& b = open();
    // A search begins at the row after the current one, wraps past the end and leaves out the row
    // it started from. So "4300001" is not found from 4300001 itself, and the empty text matches
    // the very next row. A search without result leaves the position as it was.
    const struct {
        const char* from;
        const char* text;
        bool found;
        const char* at;
    } cases[] = {
        {"4300001", "43", true, "4300002"},
        {"4300002", "43", true, "4300001"},  // wraps to the top
        {"4300001", "4300001", false, "4300001"},
        {"4300001", "caja", true, "5700000"},  // the text goes in capitals
        {"4300001", "AJA", true, "5700000"},   // anywhere in the name
        // Names kept in small letters are looked at as stored.
        {"4300001", "cliente", false, "4300001"},
        {"5700000", "CLIENTE A", false, "5700000"},
        {"4300001", "", true, "4300002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.text);
        onAccount(c.from);
        EXPECT_EQ(b.search(c.text), c.found);
        EXPECT_EQ(b.sums().CUENTA(), c.at);
    }
}

TEST_F(EnquiryPages, SearchingTheJournalByDateTextAndAccount) {
    // The second text in the journal, in capitals, belongs to the last entry's line of 5700000.
    company.addText('X', 3, " ", "5700000", "DEVOLUCION CAJA", "");
    EnquiryBrowser& b = open();
    b.selectPage(EnquiryPage::Diario);
    const struct {
        const char* text;
        bool found;
        const char* at;
    } cases[] = {
        {"20/02/2024", true, "20240220|"},  // a date: the first row of that day
        {"01/02", false, "20240210|"},      // one "/": a text
        {"factura", false, "20240210|"},    // only the row it starts from holds it
        // The text goes in capitals and the rows' texts are looked at as
        // stored: "Cobro cliente" is not found, "DEVOLUCION CAJA" is.
        {"cliente", false, "20240210|"},
        {"devolucion", true, "20240220|5700000"},
        {"4300002", true, "20240215|4300002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the first row, whatever the case before it found.
        company.journal().GOTOP();
        EXPECT_EQ(b.search(c.text), c.found);
        EXPECT_EQ(current(), c.at);
    }
    // On the movements page an account code is only looked for in the texts.
    b.selectPage(EnquiryPage::Subcuentas);
    onAccount("4300001");
    b.selectPage(EnquiryPage::Movimientos);
    // All the rows here are of that account, so looking at the codes would have found one.
    EXPECT_FALSE(b.search("4300001"));
    EXPECT_EQ(current(), "20240210|4300001");
}

TEST_F(EnquiryPages, ACancelledJournalSearchGoesBackToItsRow) {
    EnquiryBrowser& b = open();
    b.selectPage(EnquiryPage::Diario);
    company.journal().GOTOP();
    // The wait message reports a cancel at its first check. The same text is found when the search
    // is allowed to run, so false here comes from the cancel.
    company.ui.cancelWaitAt(1);
    EXPECT_FALSE(b.search("4300002"));
    EXPECT_EQ(current(), "20240210|");
}

TEST_F(EnquiryPages, JournalRowsShowTheirOwnTextsAndHeadRowsTheEntrysData) {
    EnquiryBrowser& b = open();
    b.selectPage(EnquiryPage::Diario);
    data::FDIARIO& j = company.journal();
    j.GOTOP();  // head row of entry X 1
    EXPECT_EQ(b.journalText(), "Factura");
    EXPECT_EQ(b.journalDocument(), "D-1");
    EXPECT_NE(b.journalCell(Symbol("SIASIENTO")), "");
    EXPECT_NE(b.journalCell(Symbol("FECHA")), "");
    // A head row has neither a document kind nor an account to show.
    EXPECT_EQ(b.journalCell(Symbol("CBTIPO")), "");
    EXPECT_EQ(b.journalCell(Symbol("CUENTA")), "");
    printing::ReportProvider& report = b.reportOf(EnquiryPage::Diario);
    EXPECT_EQ(report.IMPFUNCION(Symbol("DCON")).asString(), "LE000");
    // This is the number of the entry in the journal, 2, as the January entry took 1; the document
    // itself is number 1.
    EXPECT_EQ(report.IMPFUNCION(Symbol("ASIENTO")).asNumber(), 2);

    j.SKIP(1);  // 4300001, with its own text
    EXPECT_EQ(b.journalText(), "Cobro cliente");
    EXPECT_EQ(b.journalCell(Symbol("SIASIENTO")), "");
    EXPECT_EQ(b.journalCell(Symbol("FECHA")), "");
    EXPECT_EQ(b.journalCell(Symbol("CBTIPO")), "Ext");
    EXPECT_EQ(report.IMPFUNCION(Symbol("DCON")).asString(), "");
    // Lines give number 0 and an empty date, so the printed list carries both once per entry, on
    // its head row.
    EXPECT_EQ(report.IMPFUNCION(Symbol("ASIENTO")).asNumber(), 0);
    EXPECT_TRUE(report.IMPFUNCION(Symbol("FECHA")).asDate().empty());
    EXPECT_EQ(report.IMPFUNCION(Symbol("DEBE")).asNumber(), 100);
    EXPECT_EQ(report.IMPFUNCION(Symbol("HABER")).asNumber(), 0);

    j.SKIP(1);  // 5700000 without a text of its own: nothing on the journal page
    EXPECT_EQ(b.journalText(), "");
    EXPECT_EQ(b.journalDocument(), "");
    // The amount is -100: credits are printed without sign in their own column.
    EXPECT_EQ(report.IMPFUNCION(Symbol("HABER")).asNumber(), 100);
}

TEST_F(EnquiryPages, EveryPrintedListWalksItsWholeSource) {
    EnquiryBrowser& b = open();
    // IMPNUEVOREGISTRO(true) goes to the first row and (false) to the next one; the answer turns
    // false when there are no more rows.
    const auto count = [](printing::ReportProvider& report) {
        int rows = 0;
        for (bool more = report.IMPNUEVOREGISTRO(true).asLogical(); more;
             more = report.IMPNUEVOREGISTRO(false).asLogical())
            ++rows;
        return rows;
    };
    EXPECT_EQ(count(b.reportOf(EnquiryPage::Subcuentas)), 3);
    // The count has walked the sums to their end, so they go back to the top before a figure is
    // read. For 4300001 that is 10 + 100 - 30 = 80.
    b.sums().GOTOP();
    EXPECT_EQ(b.reportOf(EnquiryPage::Subcuentas).IMPFUNCION(Symbol("SALDO")).asNumber(), 80);
    b.selectPage(EnquiryPage::Diario);
    EXPECT_EQ(count(b.reportOf(EnquiryPage::Diario)), 9);
    // Going through the sums page makes the movements follow the account chosen there and not the
    // journal's current row. 5700000 has three rows in the period: -100, -50 and 30.
    b.selectPage(EnquiryPage::Subcuentas);
    onAccount("5700000");
    b.selectPage(EnquiryPage::Movimientos);
    EXPECT_EQ(count(b.reportOf(EnquiryPage::Movimientos)), 3);
}

TEST_F(EnquiryPages, ColumnSetsFollowTheCompanyDigits) {
    const auto sums = EnquiryBrowser::FR_CCCUENTAS();
    ASSERT_EQ(sums.size(), 5u);
    // The width of the account column grows by 1.75 per digit: 12.3 for seven digits, and 12.3 + 3
    // * 1.75 = 17.55 for the ten set below.
    EXPECT_DOUBLE_EQ(sums[0].DANCHO, 12.3);
    EXPECT_EQ(sums[0].NANCHODBF, 7);
    EXPECT_TRUE(sums[4].totalled());
    EXPECT_FALSE(sums[4].SICAMPO);
    const auto movements = EnquiryBrowser::FR_CCMOVIM();
    EXPECT_FALSE(movements[0].totalled());  // entry numbers are never totalled
    EXPECT_FALSE(movements[5].totalled());  // nor the running balance
    EXPECT_EQ(movements[6].CCABECERA, "T");
    EXPECT_FALSE(movements[6].SIPORDEFECTO);
    // The digits are a global that FR_CCDIARIO reads when it is called. It goes back to 7 right
    // after the call, as other tests count on seven digits.
    core::NDIGITOSCUENTA = 10;
    const auto journal = EnquiryBrowser::FR_CCDIARIO();
    core::NDIGITOSCUENTA = 7;
    EXPECT_DOUBLE_EQ(journal[3].DANCHO, 17.55);
    EXPECT_EQ(journal[3].NANCHODBF, 10);
}

TEST_F(EnquiryPages, TheTreeGroupsAccountsByTheirFirstDigitAndThePrefix) {
    open();
    // The 3 is the length of the middle level: first digit, three-digit prefix, account. Items
    // come parent first, and 430 appears once although two accounts hang from it.
    const std::vector<AccountTreeItem> items = accountTree(browser->sums(), 3);
    std::vector<std::string> shown;
    for (const AccountTreeItem& i : items)
        shown.push_back(std::to_string(i.level) + i.name() + "<" + i.parent);
    EXPECT_EQ(shown,
              (std::vector<std::string>{"1I4<", "2I430<I4", "3I4300001<I430", "3I4300002<I430",
                                        "1I5<", "2I570<I5", "3I5700000<I570"}));
    // A text shorter than a code selects the first account that begins with it.
    browser->selectTreeText("5");
    EXPECT_EQ(browser->sums().CUENTA(), "5700000");
    browser->selectTreeText("430");
    EXPECT_EQ(browser->sums().CUENTA(), "4300001");
}

TEST(EnquiryTree, ALevelAsLongAsTheCodesRepeatsTheAccount) {
    // Codes of five digits with a middle level of five: the prefix is then the whole code, so the
    // account shows under an item of the same text.
    test::AccountingCompany company(5);
    company.addAccount("43000", "Cliente");
    company.addRow('X', 1, "43000", 5, dayOf(1, 2), 1);
    AccountEnquiry enquiry(kinds(dayOf(1, 1), dayOf(31, 12), "M", "X"),
                           company.root.path() / "sums.dbf");
    enquiry.compute(company.journal(), company.accounts());
    const std::vector<AccountTreeItem> items = accountTree(enquiry.sums(), 5);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1].text, "43000");
    EXPECT_EQ(items[2].text, "43000");
}

TEST(SearchForward, AnEmptyTableOrAPositionPastTheEndIsHandled) {
    test::AccountingCompany company;
    data::FCUENTAS& accounts = company.accounts();
    // The test would accept any row, so false can come only from there being none.
    EXPECT_FALSE(searchForward(accounts, [] { return true; }));
    company.addAccount("43000", "A");
    company.addAccount("57000", "B");
    // Moves past the last row, where there is no current record to begin from.
    accounts.GOBOTTOM();
    accounts.SKIP(1);
    int tested = 0;
    EXPECT_FALSE(searchForward(accounts, [&] {
        ++tested;
        return false;
    }));
    // Both rows are tested once, from the top. As neither is accepted, the table goes back to its
    // place past the end, and the next search starts from there again.
    EXPECT_EQ(tested, 2);
    EXPECT_TRUE(accounts.EOF_());
    EXPECT_TRUE(searchForward(accounts, [&] { return accounts.CUENTA() == "57000"; }));
}

}  // namespace
}  // namespace vyr::ledger
