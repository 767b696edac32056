/*
 * Checks how the lines of an extra are saved, read back and copied, and how due dates and account
 * totals follow from them. A save takes the lines as they were read and the lines wanted now, so
 * most tests save once, keep what LEEAPUNTESEXTRA returns, and pass it as the old list of the next
 * save. The results are then compared with the physical records, since numbers, reuse of rows and
 * deletions don't show in the lines read back.
 */
#include "accounting/extra_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/extra_amounts.h"
#include "accounting_company.h"
#include "data/fcuentas.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "runtime/error.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {
namespace {

using test::ymd;

// Each test gets its own company, and the expression setting changed for it is put back at the
// end.
class ExtraLinesTest : public ::testing::Test {
protected:
    // The expression settings are shared by the whole process. Century is switched on because the
    // due date texts are compared with four-digit years, as in "01/05/2024++".
    ExtraLinesTest() : company(7) {
        runtime::ExpressionSettings s = runtime::Expression::settings();
        savedCentury_ = s.century;
        s.century = true;
        runtime::Expression::setSettings(s);
    }
    ~ExtraLinesTest() override {
        // Reads the settings afresh and puts back just the century flag, so another change made
        // meanwhile survives.
        runtime::ExpressionSettings s = runtime::Expression::settings();
        s.century = savedCentury_;
        runtime::Expression::setSettings(s);
    }

    data::FEXTRAS& extras() { return *company.registry.N<data::FEXTRAS>(data::kExtras); }
    data::FEXAPUNTES& rows() { return *company.registry.N<data::FEXAPUNTES>(data::kExapun); }
    data::FVENCIMIENTOS& dueDates() {
        return *company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    }

    static LineaExtra line(const std::string& account, const std::string& dh, double amount) {
        // The number and record stay unset, which is what makes the save treat the line as a new
        // one.
        LineaExtra l;
        l.cuenta = account;
        l.texto = "L" + account;
        l.dh = dh;
        l.importe = amount;
        return l;
    }
    // Writes `lines` as extra `extra`'s new lines, as a new document.
    std::vector<LineaExtra> saveNew(double extra, std::vector<LineaExtra> lines) {
        // With no old lines there is no row to reuse. The parameter is a copy, so the caller's
        // lines stay unnumbered; the list returned carries the numbers and records a later save
        // needs.
        std::vector<LineaExtra> none;
        EXPECT_TRUE(GRABAAPUNTESEXTRA(extra, none, lines));
        return LEEAPUNTESEXTRA(extra);
    }
    // {NUMERO, EXTRA, account} of every row in record order, deleted ones too.
    std::vector<std::string> physicalRows() {
        std::vector<std::string> out;
        data::FEXAPUNTES& t = rows();
        // Walks by record number rather than by an order, so deleted rows show too. A dropped row
        // is also blanked and prints as "*0/0/".
        for (std::uint32_t r = 1; r <= t.RECCOUNT(); ++r) {
            t.GOTO(r);
            out.push_back((t.DELETED() ? "*" : "") + std::to_string(static_cast<int>(t.NUMERO())) +
                          "/" + std::to_string(static_cast<int>(t.EXTRA())) + "/" +
                          std::string(runtime::rtrim(t.CUENTA())));
        }
        return out;
    }
    int dueDatesOf(double line) {
        // Due dates hang from the number of the line, not from that of the extra.
        CLVTOS set("X", line);
        set.LEE();
        return set.NUMVENCIMIENTOS();
    }

    test::AccountingCompany company;

private:
    bool savedCentury_ = false;
};

// Trailing blanks are no change: "COMPRA   " over "COMPRA" must not count as one, while "VENTA"
// must. A note that is emptied reads back as a single blank.
TEST_F(ExtraLinesTest, HeadingPropertiesStoreOnlyChanges) {
    data::FEXTRAS& e = extras();
    ASSERT_TRUE(e.APPEND());
    e.TEXTO("COMPRA");
    e.NOTAS("NOTA");
    e.NOTAS("");
    ASSERT_TRUE(e.COMMIT());
    e.LW = false;
    e.TEXTO("COMPRA   ");
    EXPECT_FALSE(e.LW);
    EXPECT_EQ(e.NOTAS(), " ");
    e.TEXTO("VENTA");
    EXPECT_TRUE(e.LW);
}

TEST_F(ExtraLinesTest, NoLines) {
    ASSERT_TRUE(extras().APPEND());
    extras().NUMERO(1);
    EXPECT_TRUE(LEEAPUNTESEXTRA(1).empty());
    EXPECT_EQ(PENDIENTE(extras()), 0.0);
    EXPECT_EQ(VTOFECHA(extras()), "");
    EXPECT_EQ(VTOFECHAPTE(extras()), "");
}

TEST_F(ExtraLinesTest, FewerLinesRewriteRowsInPlaceAndDeleteTheRest) {
    std::vector<LineaExtra> five{line("1", "D", 10), line("2", "D", 20), line("3", "H", 5),
                                 line("4", "H", 5), line("5", "H", 20)};
    // The due date of a credit line is negative: the line is 20 on "H", its due date -20.
    five[4].vencimientos.CREANUEVO(-20, ymd(2024, 6, 1));
    five[1].vencimientos.CREANUEVO(20, ymd(2024, 7, 1));
    std::vector<LineaExtra> old = saveNew(3, five);
    ASSERT_EQ(old.size(), 5u);
    EXPECT_EQ(old[0].numero, 1);
    EXPECT_EQ(dueDatesOf(5), 1);
    // Three lines: the old second and fifth, then a new one.
    std::vector<LineaExtra> three{old[4], old[1], line("6", "D", 0)};
    EXPECT_TRUE(GRABAAPUNTESEXTRA(3, old, three));
    EXPECT_EQ(physicalRows(),
              (std::vector<std::string>{"5/3/5", "2/3/2", "6/3/6", "*0/0/", "*0/0/"}));
    EXPECT_EQ(dueDatesOf(5), 1);  // a moved line keeps its number and due dates
    EXPECT_EQ(dueDatesOf(2), 1);
    const std::vector<LineaExtra> read = LEEAPUNTESEXTRA(3);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].numero, 6);
    // The June date belonged to the old fifth line and is now found on the first one.
    EXPECT_EQ(read[0].vencimientos.UNVTO(1).FECHA, ymd(2024, 6, 1));
}

// A row to drop that another user holds stops the save with an error, so
// that the extra's save is taken back whole: it never keeps the old row
// beside the lines that replace it.
TEST_F(ExtraLinesTest, AHeldRowToDropStopsTheSave) {
    std::vector<LineaExtra> old =
        saveNew(8, {line("1", "D", 10), line("2", "H", 5), line("3", "H", 5)});
    ASSERT_EQ(old.size(), 3u);
    // Our own locks must go first, or the second opening of the file could not take the row.
    ASSERT_TRUE(rows().COMMIT());
    rows().UNLOCK();
    data::JSERVER other(rows().FILESPEC(), true);
    other.GOTO(old[2].record);
    ASSERT_TRUE(other.RLOCK(old[2].record));
    // Two lines for three rows leave the third record to be dropped, and that is the one held.
    std::vector<LineaExtra> two{old[0], line("4", "H", 10)};
    EXPECT_THROW((void)GRABAAPUNTESEXTRA(8, old, two), runtime::Error);
    other.GOTO(old[2].record);
    EXPECT_FALSE(other.DELETED());
    other.UNLOCK();
    rows().UNLOCK();
}

TEST_F(ExtraLinesTest, RemovedLinesLoseTheirDueDates) {
    std::vector<LineaExtra> two{line("1", "D", 10), line("2", "H", 10)};
    two[0].vencimientos.CREANUEVO(10, ymd(2024, 6, 1));
    std::vector<LineaExtra> old = saveNew(1, two);
    std::vector<LineaExtra> replaced{line("3", "D", 10), line("2", "H", 10)};
    replaced[1] = old[1];
    EXPECT_TRUE(GRABAAPUNTESEXTRA(1, old, replaced));
    EXPECT_EQ(dueDatesOf(1), 0);
    EXPECT_EQ(physicalRows(), (std::vector<std::string>{"3/1/3", "2/1/2"}));
}

TEST_F(ExtraLinesTest, MoreLinesAppendAfterTheHighestNumber) {
    // Another extra's lines, one of them deleted, hold the highest numbers.
    saveNew(9, {line("9", "D", 1), line("8", "H", 1)});
    // Number 2 goes with this row, yet the next save starts at 3 and leaves the deleted record
    // unused.
    rows().GOTO(2);
    EXPECT_TRUE(rows().BORRAREGISTRO());
    std::vector<LineaExtra> old =
        saveNew(4, {line("1", "D", 2), line("2", "D", 2), line("3", "H", 4)});
    std::vector<LineaExtra> five = old;
    five.push_back(line("4", "D", 1));
    five.push_back(line("5", "H", 1));
    EXPECT_TRUE(GRABAAPUNTESEXTRA(4, old, five));
    EXPECT_EQ(physicalRows(), (std::vector<std::string>{"1/9/9", "*0/0/", "3/4/1", "4/4/2", "5/4/3",
                                                        "6/4/4", "7/4/5"}));
    EXPECT_TRUE(LINEASCUADRAN(LEEAPUNTESEXTRA(4)));
}

TEST_F(ExtraLinesTest, CopiedLinesGetNewNumbersAndUnpaidDueDates) {
    std::vector<LineaExtra> lines{line("1", "D", 50), line("2", "H", 50)};
    lines[0].vencimientos.CREANUEVO(50, ymd(2024, 6, 1));
    saveNew(1, lines);
    data::FVENCIMIENTOS& due = dueDates();
    due.GOTO(1);
    due.PENDIENTE(20);  // 30 paid
    std::vector<LineaExtra> copy = COPIAAPUNTESEXTRA(1);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[0].numero, 0);
    EXPECT_EQ(copy[0].record, 0u);
    std::vector<LineaExtra> none;
    EXPECT_TRUE(GRABAAPUNTESEXTRA(2, none, copy));
    EXPECT_EQ(copy[0].numero, 3);
    CLVTOS copied("X", 3);
    copied.LEE();
    ASSERT_EQ(copied.NUMVENCIMIENTOS(), 1);
    EXPECT_EQ(copied.UNVTO(1).FECHA, ymd(2024, 6, 1));
    EXPECT_EQ(copied.UNVTO(1).PENDIENTE(), 50);
    EXPECT_NE(copied.UNVTO(1).NUMERO, 1);
    EXPECT_EQ(dueDatesOf(1), 1);  // the original keeps its own
}

TEST_F(ExtraLinesTest, DueDateTextsAndPendingAmounts) {
    ASSERT_TRUE(extras().APPEND());
    extras().NUMERO(1);
    std::vector<LineaExtra> lines{line("1", "D", 30), line("2", "D", 10), line("3", "H", 40)};
    lines[0].vencimientos.CREANUEVO(10, ymd(2024, 5, 1));
    lines[0].vencimientos.CREANUEVO(20, ymd(2024, 6, 1));
    lines[1].vencimientos.CREANUEVO(10, ymd(2024, 7, 1));
    saveNew(1, lines);
    // The earliest date, then one "+" for each further due date: three in all give two signs.
    EXPECT_EQ(VTOFECHA(extras()), "01/05/2024++");
    EXPECT_EQ(PENDIENTE(extras()), 40);
    // Settles the first and third due dates, 10 each. What is left is the 20 of 1 June, so both
    // the date and the sum change.
    dueDates().GOTO(1);
    dueDates().PENDIENTE(0);
    dueDates().GOTO(3);
    dueDates().PENDIENTE(0);
    extras().GOTO(1);
    EXPECT_EQ(VTOFECHAPTE(extras()), "01/06/2024");
    EXPECT_EQ(PENDIENTE(extras()), 20);
    rows().SETORDER(1);
    rows().SEEK(runtime::Value(1));
    EXPECT_EQ(PENDIENTE(rows()), 20);
}

TEST_F(ExtraLinesTest, AccountTotalsAndTheVatSide) {
    auto& settings = settings::companySettings();
    const std::string savedDebit = settings.IVADEBE;
    const std::string savedCredit = settings.IVAHABER;
    settings.IVADEBE = "4720000";
    settings.IVAHABER = "4770000";
    // The accounts must exist in the chart, since the totals are read by seeking them.
    for (const char* code : {"4720000", "4770000", "6000000"}) company.addAccount(code, code);
    data::FCUENTAS& accounts = company.accounts();
    accounts.SETORDER(1);
    PONDEBEHABERIVA(accounts, "6000000", 0);
    // A negative amount goes to the credit of the account as 10, and the VAT account of the
    // opposite side, 4720000, takes 10 in its debit. The later 4 adds to the debit without
    // touching VAT.
    PONDEBEHABERIVA(accounts, "6000000", -10);
    PONDEBEHABER(accounts, "6000000", 4);
    // An account the chart lacks must leave the totals of the others alone.
    PONDEBEHABER(accounts, "9999999", 4);
    settings.IVADEBE = savedDebit;
    settings.IVAHABER = savedCredit;
    auto totals = [&](const char* code) {
        accounts.SEEK(runtime::Value(code));
        return std::make_pair(accounts.DEBE(), accounts.HABER());
    };
    EXPECT_EQ(totals("6000000"), std::make_pair(4.0, 10.0));
    EXPECT_EQ(totals("4720000"), std::make_pair(10.0, 0.0));
    EXPECT_EQ(totals("4770000"), std::make_pair(0.0, 0.0));
}

}  // namespace
}  // namespace vyr::accounting
