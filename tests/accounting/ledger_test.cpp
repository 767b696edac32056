/*
 * Checks the ledger that GENERAMAYOR builds for an account and a range of dates, and the period
 * menu of AMENUMAYOR. The journal rows of the range become debit and credit with a running
 * balance, after an optional brought-forward row that the user is asked about. Lines of a document
 * still being edited can be passed in and take the place of its stored rows. Tests fill the
 * journal, queue the answers the scripted interface will give, generate, and compare the rows read
 * by rowsOf.
 */
#include "accounting/ledger.h"

#include <gtest/gtest.h>

#include "accounting/accounting_periods.h"
#include "accounting_company.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/dates.h"
#include "support/scratch_tmp.h"

namespace vyr::accounting {
namespace {

using runtime::Date;
using test::ScriptedUserInterface;

using vyr::test::ymd;

// One ledger row as the tests compare it.
struct LedgerRow {
    double asiento;
    std::string concepto;
    double debe;
    double haber;
    double saldo;
    // The journal record the row came from: -1 on the brought-forward row and 0 on a line of the
    // edited document, neither of which has one.
    double diario;
    std::string tipo;
    // Compares the amounts exactly, with no tolerance.
    friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

std::ostream& operator<<(std::ostream& out, const LedgerRow& r) {
    return out << "{" << r.asiento << ", \"" << r.concepto << "\", " << r.debe << ", " << r.haber
               << ", " << r.saldo << ", " << r.diario << ", \"" << r.tipo << "\"}";
}

std::vector<LedgerRow> rowsOf(LedgerTable& ledger) {
    std::vector<LedgerRow> rows;
    // Leaves the ledger past its last row, so a test that reads a field afterwards has to GOTO a
    // row first.
    for (ledger.GOTOP(); !ledger.EOF_(); ledger.SKIP(1)) {
        rows.push_back({ledger.FIELDGET("ASIENTO").asNumber(),
                        std::string(runtime::rtrim(ledger.FIELDGET("CONCEPTO").asString())),
                        ledger.FIELDGET("DEBE").asNumber(), ledger.FIELDGET("HABER").asNumber(),
                        ledger.FIELDGET("SALDO").asNumber(), ledger.FIELDGET("DIARIO").asNumber(),
                        std::string(runtime::rtrim(ledger.FIELDGET("TIPO").asString()))});
    }
    return rows;
}

class LedgerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useScratchTmp();
        // The company settings outlive each test; periods left by an earlier one would decide the
        // ranges here, so they are cleared before and after.
        settings::companySettings().APERIODOSCONTABLES.clear();
        previousPeriods_ = installJournalPeriodComputation();
    }
    void TearDown() override {
        settings::installPeriodComputation(previousPeriods_);
        settings::companySettings().APERIODOSCONTABLES.clear();
    }
    settings::PeriodComputation* previousPeriods_ = nullptr;

    // Extra movement n: a head row, `amount` on 43000 and its counterpart.
    void entry(double n, Date date, double amount, double asiento, char type = 'M') {
        // Three records per call, the account in the second: with nothing else added, entry n has
        // its 43000 row at record 3n - 1, so entry 2 shows 5 in the DIARIO column.
        company.addRow('X', n, "", 0, date, asiento, " ", type);
        company.addRow('X', n, "43000", amount, date, asiento, " ", type);
        company.addRow('X', n, "57000", -amount, date, asiento, " ", type);
    }

    test::AccountingCompany company;
};

TEST_F(LedgerTest, AnAccountWithRowsOnlyBeforeTheRangeShowsItsBroughtForwardBalance) {
    entry(1, ymd(2024, 1, 10), 100, 1);
    entry(2, ymd(2024, 2, 5), -30, 2);
    company.addRow('X', 3, "57000", 5, ymd(2024, 12, 31), 3);  // the period runs to the year's end
    // The answer has to be queued before the ledger is generated, as the question is asked during
    // that call.
    company.ui.answerYes();
    auto ledger = GENERAMAYOR("43", ymd(2024, 6, 1), ymd(2024, 6, 30));
    // 100 - 30 = 70, a debit balance. The row is made although the range itself has no movement.
    EXPECT_EQ(rowsOf(*ledger), (std::vector<LedgerRow>{{0, "Saldo anterior", 70, 0, 70, -1, ""}}));
    EXPECT_EQ(company.ui.texts(ScriptedUserInterface::What::Ask),
              (std::vector<std::string>{"\xBF Calculamos el saldo anterior ?"}));
    EXPECT_EQ(company.ui.texts(ScriptedUserInterface::What::WaitOpen).size(), 1u);
    EXPECT_FALSE(company.ui.waitIsOpen());
}

TEST_F(LedgerTest, RowsOfTheRangeWithTheirRunningBalance) {
    entry(1, ymd(2024, 1, 10), 100, 1);
    entry(2, ymd(2024, 3, 5), -30.10, 2);
    entry(3, ymd(2024, 3, 7), 0, 3);
    entry(4, ymd(2024, 3, 9), 45.25, 4);
    entry(5, ymd(2024, 4, 1), 1, 5);
    company.addText('X', 2, " ", "", "Pago parcial", "F-12");
    // The "S" turns the sides round: the debit of 45.25 is shown as -45.25 in HABER, and the
    // balance still rises from 69.90 to 115.15.
    company.addText('X', 4, " ", "43000", "Devuelto", "", "", "S");
    company.ui.answerYes();
    auto ledger = GENERAMAYOR("43000", ymd(2024, 3, 1), ymd(2024, 3, 31));
    // The January entry appears only as the opening 100 and the April one not at all. Entry 3 has
    // no amount but keeps its row.
    const std::vector<LedgerRow> expected{{0, "Saldo anterior", 100, 0, 100, -1, ""},
                                          {2, "Pago parcial", 0, 30.10, 69.90, 5, "Ext"},
                                          {3, "", 0, 0, 69.90, 8, "Ext"},
                                          {4, "Devuelto", 0, -45.25, 115.15, 11, "Ext"}};
    EXPECT_EQ(rowsOf(*ledger), expected);
    ledger->GOTO(2);
    EXPECT_EQ(std::string(runtime::rtrim(ledger->FIELDGET("DOCU").asString())), "F-12");
    // The sort key begins with the date as year, month and day, so that order by text is order by
    // date; the entry type and the document kind follow.
    EXPECT_EQ(ledger->FIELDGET("CLORDEN").asString().substr(0, 16), "20240305M   X   ");
}

TEST_F(LedgerTest, BroughtForwardQuestionAndItsSides) {
    entry(1, ymd(2024, 1, 10), -50, 1);
    entry(2, ymd(2024, 3, 5), 20, 2);
    // Declined: the running balance starts from zero.
    company.ui.answerNo();
    // Without the carried -50 there is no opening row, and the balance after the debit is 20
    // instead of -30.
    EXPECT_EQ(rowsOf(*GENERAMAYOR("43000", ymd(2024, 2, 1), ymd(2024, 3, 31))),
              (std::vector<LedgerRow>{{2, "", 20, 0, 20, 5, "Ext"}}));
    // A credit balance goes to HABER with its sign reversed.
    company.ui.answerYes();
    EXPECT_EQ(rowsOf(*GENERAMAYOR("43000", ymd(2024, 2, 1), ymd(2024, 3, 31))),
              (std::vector<LedgerRow>{{0, "Saldo anterior", 0, 50, -50, -1, ""},
                                      {2, "", 20, 0, -30, 5, "Ext"}}));
    // From the period's first day nothing is asked (the scripted interface
    // fails on an unexpected question).
    EXPECT_EQ(rowsOf(*GENERAMAYOR("43000", ymd(2024, 1, 10), ymd(2024, 3, 31))).size(), 2u);
}

TEST_F(LedgerTest, AnEmptyEndTakesTheWholePeriodOfTheStart) {
    entry(1, ymd(2023, 1, 2), 10, 1);
    entry(2, ymd(2023, 6, 2), 20, 2);
    entry(3, ymd(2024, 1, 1), 30, 1, 'A');  // an opening entry starts a new period
    entry(4, ymd(2024, 5, 1), 40, 2);
    // The start only selects the period: the entry of 2 January comes before 1 March and is still
    // listed. Since the ledger then starts on the period's first day, no answer needs to be
    // queued.
    auto ledger = GENERAMAYOR("43000", ymd(2023, 3, 1), Date());
    EXPECT_EQ(rowsOf(*ledger),
              (std::vector<LedgerRow>{{1, "", 10, 0, 10, 2, "Ext"}, {2, "", 20, 0, 30, 5, "Ext"}}));
    // No dates at all: the last period.
    EXPECT_EQ(rowsOf(*GENERAMAYOR("43000", Date(), Date())).size(), 2u);
}

TEST_F(LedgerTest, DocumentLinesAreMergedInSortOrder) {
    entry(1, ymd(2024, 1, 10), 100, 1);
    company.addRow('B', 7, "43000", -40, ymd(2024, 2, 1), 2);
    entry(2, ymd(2024, 2, 1), 25, 3);
    // Its 999 would show in the balance if these rows were not left out; the lines below carry the
    // same kind X and number 9.
    entry(9, ymd(2024, 2, 10), 999, 4);  // the stored rows of the document being edited
    std::vector<DocumentLedgerLine> lines(2);
    lines[0].kind = 'X';
    lines[0].number = 9;
    lines[0].date = ymd(2024, 2, 1);
    lines[0].concepto = "Nueva";
    lines[0].amount = 5;
    lines[1] = lines[0];
    lines[1].date = ymd(2024, 3, 1);
    lines[1].amount = -7;
    // Reversed sign: the credit of 7 becomes -7 in DEBE, which still lowers the balance, from 90
    // to 83.
    lines[1].negative = true;
    // The balance is computed after merging, in final order: 100, then +5, +25, -40 and -7 give
    // 105, 130, 90 and 83.
    auto ledger = GENERAMAYOR("43000", ymd(2024, 1, 10), ymd(2024, 12, 31), lines);
    // Same day, type and key: the edited line (its key has no number), the
    // stored extra movement, and the bank movement last.
    EXPECT_EQ(rowsOf(*ledger), (std::vector<LedgerRow>{{1, "", 100, 0, 100, 2, "Ext"},
                                                       {0, "Nueva", 5, 0, 105, 0, "X"},
                                                       {3, "", 25, 0, 130, 6, "Ext"},
                                                       {2, "", 0, 40, 90, 4, "B"},
                                                       {0, "Nueva", -7, 0, 83, 0, "X"}}));
    // Without merging the document's rows are still left out.
    EXPECT_EQ(
        rowsOf(*GENERAMAYOR("43000", ymd(2024, 1, 10), ymd(2024, 12, 31), lines, true)).size(), 3u);
}

TEST_F(LedgerTest, AnEntryNumberOfSevenDigitsFits) {
    entry(1, ymd(2024, 1, 10), 100, 1234567);
    EXPECT_EQ(rowsOf(*GENERAMAYOR("43000", ymd(2024, 1, 10), ymd(2024, 12, 31))),
              (std::vector<LedgerRow>{{1234567, "", 100, 0, 100, 2, "Ext"}}));
}

TEST_F(LedgerTest, TheJournalIsPutBack) {
    entry(1, ymd(2024, 1, 10), 100, 1);
    data::FDIARIO& journal = company.journal();
    journal.SETORDER(1);
    // Any order and row would do, provided the ledger has to move away from them; the caller must
    // find both unchanged.
    journal.GOTO(2);
    GENERAMAYOR("43000", ymd(2024, 1, 10), ymd(2024, 12, 31));
    EXPECT_EQ(journal.INDEXORD(), 1);
    EXPECT_EQ(journal.RECNO(), 2u);
}

TEST_F(LedgerTest, PeriodSubmenuFromTheLastPeriod) {
    entry(1, ymd(2023, 1, 2), 10, 1);
    entry(2, ymd(2024, 1, 1), 30, 1, 'A');
    entry(3, ymd(2024, 5, 1), 40, 2);
    // The latest period comes first and ends on the last journal date, 01/05/24. The earlier one
    // ends on 31/12/23, the day before the opening entry of type A.
    const runtime::Array menu = AMENUMAYOR();
    ASSERT_EQ(menu.size(), 4u);
    EXPECT_EQ(menu[0].asString(), "%Mayor");
    EXPECT_EQ(menu[1].asString(), "De 01/01/24 a 01/05/24");
    EXPECT_EQ(menu[2].asString(), "De 02/01/23 a 31/12/23");
    EXPECT_EQ(menu[3].asString(), "%De un periodo concreto");
}

}  // namespace
}  // namespace vyr::accounting
