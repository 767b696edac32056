/*
 * Checks the account ledger print from the user's choice to the finished PDF. A test posts
 * entries, hands a choice to the job's DATOS, and only if that returns true steps through the rows
 * with IMPNUEVOREGISTRO, asking IMPFUNCION for the columns of the row it stands on. The expected
 * rows are built by small helpers and compared whole, directives included. Some tests replace
 * process-wide hooks for party columns, activity columns or the report window, and put them back
 * for the tests that follow.
 */
#include "ledger/ledger_print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "accounting/journal_print_services.h"
#include "accounting/related_entity_services.h"
#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "journal_fixture.h"
#include "printing/jformreport.h"
#include "printing/report_session.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/gui_application.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"

namespace vyr::ledger {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;
using What = test::ScriptedUserInterface::What;

// One row the report window was given: the command of a command row, or
// the printed values of a data row.
struct LedgerRow {
    // Tells the two kinds of row apart: when it is set, the stream output shows the command alone.
    std::string command;  // "SP", "LI999"; empty for a data row
    std::string text;
    double debit = 0;
    double credit = 0;
    double balance = 0;
    std::string directives;
    // Amounts are compared exactly, with no tolerance, so a leftover fraction of a cent in a
    // balance makes a test fail.
    friend bool operator==(const LedgerRow&, const LedgerRow&) = default;
};

std::ostream& operator<<(std::ostream& out, const LedgerRow& r) {
    if (!r.command.empty()) return out << "{" << r.command << "}";
    return out << "{'" << r.text << "' " << r.debit << " " << r.credit << " " << r.balance << " '"
               << r.directives << "'}";
}

LedgerRow ledgerCommand(const char* text) { return {text, "", 0, 0, 0, ""}; }

// These are compared as text with what DCON returns, so the order of the directives and the line
// breaks between them matter.
const char* kLedgerHeadingRules = "LE000\r\nLD001\r\nNE";
const char* kLedgerTotalRules = "AD003CONCEPTO\r\nNE";

// One pass of the report window over the job, as the window walks it.
std::vector<LedgerRow> walkLedger(IMPRIMIRMAYOR& job) {
    std::vector<LedgerRow> rows;
    // Passing true starts a new pass from the first row and false moves on by one, so a job can be
    // walked more than once.
    for (Value code = job.IMPNUEVOREGISTRO(true);; code = job.IMPNUEVOREGISTRO(false)) {
        // A command row comes as an array with its command in the second element. This has to be
        // tested before the code is read as a number, where 0 ends the pass.
        if (code.isArray()) {
            rows.push_back(ledgerCommand((*code.asArray())[1].asString().c_str()));
            continue;
        }
        if (code.asNumber() == 0) break;
        // A column may answer with something other than a string on some rows; that counts as
        // empty text here.
        const auto text = [&](const char* key) {
            const Value v = job.IMPFUNCION(Symbol(key));
            return v.isString() ? v.asString() : std::string();
        };
        // Only the right side is trimmed, because the leading spaces that indent the lines under a
        // heading are part of what is checked.
        rows.push_back({"", std::string(runtime::rtrim(text("CONCEPTO"))),
                        job.IMPFUNCION(Symbol("DEBE")).asNumber(),
                        job.IMPFUNCION(Symbol("HABER")).asNumber(),
                        job.IMPFUNCION(Symbol("SALDO")).asNumber(), text("DCON")});
    }
    return rows;
}

// A company with a bank, two customers and the sales account, and the
// texts of the entries the tests post.
class LedgerPrint : public ::testing::Test {
protected:
    LedgerPrint() {
        // A group heading above the two customers; it lets a test show that a filter on "43" picks
        // the accounts below it and not the group itself.
        f.addAccount("43", "Clientes");
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("4300002", "CLIENTE DOS");
        f.addAccount("5720001", "BANCO UNO");
        f.addAccount("7000000", "VENTAS");
    }

    // An entry of two lines: `account` debited `amount` against `other`.
    void entry(double number, runtime::Date date, const std::string& account,
               const std::string& other, double amount, const std::string& text, char kind = 'M') {
        f.addRow('X', number, "", 0, date, number, " ", kind);
        f.addRow('X', number, account, amount, date, number, " ", kind);
        // Amounts are signed, a debit positive and a credit negative. To credit a customer 30, a
        // test passes the bank as `account` and the customer as `other`.
        f.addRow('X', number, other, -amount, date, number, " ", kind);
        // The text is stored without an account, so it shows on the ledger line of either side:
        // "COBRO" is posted with the bank first and still prints under the customer.
        f.addText('X', number, " ", "", text);
    }

    // Covers the whole year 2025, so entries dated 2024 can only count as previous balance. The
    // \xB7 character separates the terms of `accounts`.
    LedgerPrintChoice choice(const std::string& accounts,
                             PreviousBalance previous = PreviousBalance::None) {
        LedgerPrintChoice c;
        c.from = ymd(2025, 1, 1);
        c.to = ymd(2025, 12, 31);
        c.accounts = accounting::TEXTO2FILTROCUENTAS(accounts);
        c.previous = previous;
        return c;
    }

    test::JournalFixture f;
};

LedgerRow ledgerHeading(const char* text) { return {"", text, 0, 0, 0, kLedgerHeadingRules}; }
LedgerRow ledgerLine(const char* text, double debit, double credit, double balance) {
    return {"", std::string("    ") + text, debit, credit, balance, ""};
}
LedgerRow ledgerBalance(double debit, double credit, double balance) {
    return {"", "    SALDO ANTERIOR", debit, credit, balance, ""};
}
// Debit and credit are the sums of the account's printed rows, including the balance row when
// there is one.
LedgerRow ledgerTotal(const char* account, double debit, double credit, double balance) {
    return {"", std::string("TOTAL     ") + account, debit, credit, balance, kLedgerTotalRules};
}

// The previous-balance choice decides whether the balance row prints and
// what the running balance starts from.
TEST_F(LedgerPrint, PreviousBalanceChoices) {
    // The sale of 2024 is the previous balance of 150. With it the balance runs 150, 250, 220 and
    // the totals are 250 and 30; without it the balance runs 100, 70 and the totals are 100 and
    // 30.
    entry(1, ymd(2024, 6, 1), "4300001", "7000000", 150, "VENTA ANTERIOR");
    entry(2, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    entry(3, ymd(2025, 3, 1), "5720001", "4300001", 30, "COBRO");
    const LedgerRow head = ledgerHeading("4300001 - CLIENTE UNO");
    struct Case {
        PreviousBalance previous;
        std::vector<LedgerRow> rows;
    };
    const Case cases[] = {
        {PreviousBalance::Always,
         {head, ledgerBalance(150, 0, 150), ledgerLine("VENTA", 100, 0, 250),
          ledgerLine("COBRO", 0, 30, 220), ledgerTotal("4300001", 250, 30, 220)}},
        {PreviousBalance::NonZero,
         {head, ledgerBalance(150, 0, 150), ledgerLine("VENTA", 100, 0, 250),
          ledgerLine("COBRO", 0, 30, 220), ledgerTotal("4300001", 250, 30, 220)}},
        {PreviousBalance::None,
         {head, ledgerLine("VENTA", 100, 0, 100), ledgerLine("COBRO", 0, 30, 70),
          ledgerTotal("4300001", 100, 30, 70)}},
    };
    for (const Case& c : cases) {
        // Each choice gets a job of its own, as DATOS prepares the accounts and balances for one
        // choice.
        IMPRIMIRMAYOR job(nullptr);
        ASSERT_TRUE(job.DATOS(choice("+4300001", c.previous)));
        EXPECT_EQ(walkLedger(job), c.rows) << static_cast<int>(c.previous);
        // A second pass (preview, then printing) gives the same rows.
        EXPECT_EQ(walkLedger(job), c.rows) << static_cast<int>(c.previous);
    }
    // The previous balance stays in the chart's scratch fields.
    f.accounts().SETORDER(1);
    // The key is padded with blanks to twelve characters, and order 1 has to be selected before
    // the search. The last job ran with no previous balance printed, and the 150 is expected here
    // all the same.
    ASSERT_TRUE(f.accounts().SEEK(Value(std::string("4300001     "))));
    EXPECT_DOUBLE_EQ(f.accounts().DEBE(), 150);
    EXPECT_DOUBLE_EQ(f.accounts().HABER(), 0);
}

TEST_F(LedgerPrint, BalanceRowOfACreditAndOfANearZeroPreviousBalance) {
    // The customer is the credited side, so its previous balance is -80. The balance row shows it
    // as a credit of 80, and the sale of 100 then brings the balance to 20.
    entry(1, ymd(2024, 6, 1), "7000000", "4300001", 80, "ABONO");
    entry(2, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    {
        IMPRIMIRMAYOR job(nullptr);
        ASSERT_TRUE(job.DATOS(choice("+4300001", PreviousBalance::Always)));
        const std::vector<LedgerRow> rows = walkLedger(job);
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[1], ledgerBalance(0, 80, -80));
        EXPECT_EQ(rows[2], ledgerLine("VENTA", 100, 0, 20));
        EXPECT_EQ(rows[3], ledgerTotal("4300001", 100, 80, 20));
    }
    // This leaves a previous balance of 79.9996 - 80 = -0.0004, which counts as zero. It must also
    // stay out of the running balance: the line below is expected at exactly 100, not 99.9996.
    entry(3, ymd(2024, 7, 1), "4300001", "7000000", 79.9996, "REDONDEO");
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001", PreviousBalance::NonZero)));
    const std::vector<LedgerRow> rows = walkLedger(job);
    ASSERT_EQ(rows.size(), 3u) << "a previous balance of 0.0004 prints no balance row";
    EXPECT_EQ(rows[1], ledgerLine("VENTA", 100, 0, 100));
}

// Accounts are separated by an empty line or a page break, never after the
// last; an account without lines in the range prints nothing at all.
TEST_F(LedgerPrint, AccountsSeparatedAndAccountsWithoutLinesLeftOut) {
    entry(1, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA UNO");
    entry(2, ymd(2025, 2, 2), "4300002", "7000000", 40, "VENTA DOS");
    // The bank's only entry lies before the range. It has a previous balance of 5, yet even
    // `Always` prints no balance row for an account without lines in the range.
    entry(3, ymd(2024, 2, 2), "5720001", "7000000", 5, "FUERA");
    for (const bool oneSheetEach : {false, true}) {
        LedgerPrintChoice c = choice("+43\xB7+572", PreviousBalance::Always);
        c.oneSheetEach = oneSheetEach;
        IMPRIMIRMAYOR job(nullptr);
        ASSERT_TRUE(job.DATOS(c));
        // The bank is still in the account list although it will print nothing: the list is made
        // from the filter, and lines are looked for during the walk.
        EXPECT_EQ(job.ACUENTAS(), (std::vector<std::string>{"4300001", "4300002", "5720001"}))
            << "group headings are not printed";
        const LedgerRow separator = ledgerCommand(oneSheetEach ? "SP" : "LI999");
        // The rows end with a separator because the bank follows the second customer in the
        // account list, even though it then adds no row of its own.
        const std::vector<LedgerRow> expected = {
            ledgerHeading("4300001 - CLIENTE UNO"),
            ledgerBalance(0, 0, 0),
            ledgerLine("VENTA UNO", 100, 0, 100),
            ledgerTotal("4300001", 100, 0, 100),
            separator,
            ledgerHeading("4300002 - CLIENTE DOS"),
            ledgerBalance(0, 0, 0),
            ledgerLine("VENTA DOS", 40, 0, 40),
            ledgerTotal("4300002", 40, 0, 40),
            separator,
        };
        EXPECT_EQ(walkLedger(job), expected) << "the bank has no line in the range";
    }
}

TEST_F(LedgerPrint, SkipZeroLooksAtTheRangeOnly) {
    // In the range the first customer has 100 debited and 100 credited, so it is skipped although
    // 150 is still owed from 2024. The second has 10 in the range and stays.
    entry(1, ymd(2024, 6, 1), "4300001", "7000000", 150, "ANTERIOR");
    entry(2, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    entry(3, ymd(2025, 3, 1), "5720001", "4300001", 100, "COBRO");
    entry(4, ymd(2025, 3, 1), "4300002", "7000000", 10, "VENTA DOS");
    LedgerPrintChoice c = choice("+43");
    c.skipZero = true;
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(c));
    EXPECT_EQ(job.ACUENTAS(), std::vector<std::string>{"4300002"});

    c.accounts = accounting::TEXTO2FILTROCUENTAS("+4300001");
    IMPRIMIRMAYOR none(nullptr);
    // Drops what the interface recorded so far, so that the message checked below can only come
    // from the next call.
    f.ui.clear();
    // With its one account skipped nothing is left to print, and DATOS reports that by a message
    // and by returning false.
    EXPECT_FALSE(none.DATOS(c));
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{"No hay ninguna cuenta imprimible"});
}

// The entries are renumbered before the print, and not at all when
// nothing is to be printed.
TEST_F(LedgerPrint, RenumbersOnlyWhenSomethingPrints) {
    // The numbers run against the dates on purpose: entry 7 is of February and entry 4 of March.
    entry(7, ymd(2025, 2, 1), "4300001", "7000000", 100, "PRIMERA");
    entry(4, ymd(2025, 3, 1), "4300001", "7000000", 50, "SEGUNDA");
    const auto numbers = [this] { return test::readTableRows(f.journal(), "ASIENTO,CUENTA"); };
    // No account starts with 9, so the first job stops before it touches the journal, even with
    // renumbering asked for.
    LedgerPrintChoice c = choice("+9");
    c.renumber = true;
    {
        IMPRIMIRMAYOR job(nullptr);
        EXPECT_FALSE(job.DATOS(c));
    }
    // The head row of an entry has no account, hence nothing after the bar.
    EXPECT_EQ(numbers().front(), "7|");
    c.accounts = accounting::TEXTO2FILTROCUENTAS("+4300001");
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(c));
    // Numbers follow the dates, so 7 becomes 1 and 4 becomes 2, and the three rows of an entry
    // keep sharing one number.
    EXPECT_EQ(numbers(), (std::vector<std::string>{"1|", "1|4300001", "1|7000000", "2|",
                                                   "2|4300001", "2|7000000"}));
}

TEST_F(LedgerPrint, JournalFilterLeavesOutTheKindsNotTicked) {
    entry(1, ymd(2025, 1, 1), "4300001", "7000000", 500, "APERTURA", 'A');
    entry(2, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    LedgerPrintChoice c = choice("+4300001");
    // The filter keeps entries whose kind is one of the letters listed. The opening entry has kind
    // A and drops out of the balance as well as the lines, which leaves 100 and not 600.
    c.journalFilter = "tpAsiento$'MPQ'";
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(c));
    const std::vector<LedgerRow> rows = walkLedger(job);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], ledgerLine("VENTA", 100, 0, 100));
}

TEST_F(LedgerPrint, JointLedgerInterleavesByDateWithOneBalance) {
    entry(1, ymd(2024, 5, 1), "4300001", "7000000", 10, "ANTERIOR UNO");
    entry(2, ymd(2024, 5, 2), "4300002", "7000000", 5, "ANTERIOR DOS");
    // Entry 3 is dated after entry 4, so rows in order of number would differ from rows in order
    // of date.
    entry(3, ymd(2025, 3, 1), "4300002", "7000000", 40, "MARZO DOS");
    entry(4, ymd(2025, 2, 1), "4300001", "7000000", 100, "FEBRERO UNO");
    entry(5, ymd(2025, 4, 1), "5720001", "4300001", 30, "ABRIL COBRO");
    LedgerPrintChoice c = choice("+43", PreviousBalance::Always);
    c.joint = true;
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(c));
    // The previous balances of both customers add up to 10 + 5 = 15, and one balance runs on
    // through 115, 155 and 125. A joint ledger has no headings, totals or separators between
    // accounts.
    const std::vector<LedgerRow> expected = {
        ledgerBalance(15, 0, 15),
        ledgerLine("FEBRERO UNO", 100, 0, 115),
        ledgerLine("MARZO DOS", 40, 0, 155),
        ledgerLine("ABRIL COBRO", 0, 30, 125),
    };
    EXPECT_EQ(walkLedger(job), expected);
    // The first call gives the balance row and the second the February line. With no headings to
    // name the account, the line's own columns have to tell whose it is.
    job.IMPNUEVOREGISTRO(true);
    job.IMPNUEVOREGISTRO(false);
    EXPECT_EQ(job.IMPFUNCION(Symbol("CUENTA")).asString(), "4300001");
    EXPECT_EQ(std::string(runtime::rtrim(job.IMPFUNCION(Symbol("TCUENTA")).asString())),
              "CLIENTE UNO");
}

// A line whose text is marked negative prints on the other side with a
// minus sign, and still moves the balance as its amount says.
TEST_F(LedgerPrint, NegativeLinePrintsOnTheOtherSide) {
    f.addRow('X', 1, "", 0, ymd(2025, 2, 1), 1);
    f.addRow('X', 1, "4300001", 100, ymd(2025, 2, 1), 1, "1");
    f.addRow('X', 1, "7000000", -100, ymd(2025, 2, 1), 1, "2");
    // The line key "1" and the account tie this text to the customer's line alone; the last
    // argument marks it negative.
    f.addText('X', 1, "1", "4300001", "RECTIFICADA", "", "", "S");
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001")));
    const std::vector<LedgerRow> rows = walkLedger(job);
    ASSERT_EQ(rows.size(), 3u);
    // A debit of 100 shows as a credit of -100. The balance comes out the same either way, since 0
    // - (-100) = 100, and the total row follows the printed sides.
    EXPECT_EQ(rows[1], ledgerLine("RECTIFICADA", 0, -100, 100));
    EXPECT_EQ(rows[2], ledgerTotal("4300001", 0, -100, 100));
}

TEST_F(LedgerPrint, LineColumnsAndTheirNumbering) {
    entry(7, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    entry(8, ymd(2025, 2, 3), "4300001", "7000000", 20, "OTRA");
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001")));
    // The first pass is left before its total row, so the second also shows that a pass can be
    // restarted halfway.
    for (int pass = 0; pass < 2; ++pass) {
        job.IMPNUEVOREGISTRO(true);
        // A heading stands for no journal line: the line columns give blank or zero values and the
        // line count does not move.
        EXPECT_EQ(job.IMPFUNCION(Symbol("NUMERO")).asString(), "") << "heading";
        EXPECT_EQ(job.IMPFUNCION(Symbol("ASIENTO")).asNumber(), 0);
        EXPECT_EQ(job.IMPFUNCION(Symbol("TIPO")).asString(), " ");
        job.IMPNUEVOREGISTRO(false);
        EXPECT_EQ(job.IMPFUNCION(Symbol("ASIENTO")).asNumber(), 7);
        EXPECT_EQ(job.IMPFUNCION(Symbol("FECHA")).asDate(), ymd(2025, 2, 1));
        EXPECT_EQ(job.IMPFUNCION(Symbol("CUENTA")).asString(), "4300001");
        EXPECT_EQ(job.IMPFUNCION(Symbol("TIPO")).asString(), "Ext");
        // The count goes on over passes and never starts again.
        EXPECT_EQ(job.IMPFUNCION(Symbol("NUMERO")).asNumber(), 1 + 2 * pass);
        job.IMPNUEVOREGISTRO(false);
        EXPECT_EQ(job.IMPFUNCION(Symbol("NUMERO")).asNumber(), 2 + 2 * pass);
    }
}

// Related-entity columns that find their party through the chart.
class ChartMovingColumns : public accounting::RelatedEntityColumns {
public:
    // Moves the chart to the sales account whenever it is asked about a key, even one it does not
    // claim. A job that relied on the chart staying where it was would name the wrong account on
    // its next row.
    bool SICLAVE(Symbol key, std::string_view, double) override {
        auto& chart = data::companyTable<data::FCUENTAS>(data::kCuentas);
        chart.SEEK(Value(std::string("7000000     ")));
        value_ = Value(std::string(runtime::rtrim(chart.TEXTO())));
        // Only keys starting with ZC_ are claimed; for these the caller then takes the result from
        // `VALOR`.
        return key.name().rfind("ZC_", 0) == 0;
    }
    const Value& VALOR() const override { return value_; }

private:
    Value value_;
};

// The columns of the line's party are asked on every row (DCON too): the
// heading and total rows still name the account being printed.
TEST_F(LedgerPrint, PartyColumnsLeaveTheAccountInPlace) {
    entry(1, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    // The maker is a process-wide hook, read while the job sets up its columns, so it is set
    // before the job exists and cleared further down.
    accounting::relatedEntityColumnsMaker() = [](std::vector<printing::CLCOLREPORT>& columns, bool,
                                                 bool, bool, bool) {
        columns.push_back(printing::reportColumn("ZC_NOMBRE", "[CLIENTE] NOMBRE", "Nombre", "C",
                                                 false, 40, 40, 2));
        return std::make_unique<ChartMovingColumns>();
    };
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001")));
    ASSERT_EQ(job.FR_XMAYOR().back().SCLAVE.name(), "ZC_NOMBRE");
    const std::vector<LedgerRow> rows = walkLedger(job);
    job.IMPNUEVOREGISTRO(true);
    job.IMPNUEVOREGISTRO(false);
    const Value party = job.IMPFUNCION(Symbol("ZC_NOMBRE"));
    accounting::relatedEntityColumnsMaker() = nullptr;
    ASSERT_EQ(rows.size(), 3u);
    // The total names its account through CONCEPTO, so this fails if the row picks up the sales
    // account that the party columns moved to.
    EXPECT_EQ(rows[2], ledgerTotal("4300001", 100, 0, 100));
    EXPECT_EQ(party.asString(), "VENTAS");
    EXPECT_EQ(std::string(runtime::rtrim(job.IMPFUNCION(Symbol("TCUENTA")).asString())),
              "CLIENTE UNO");
}

// Activity columns come from analytic accounting: a line gives its part
// allocated to the activity, the other rows nothing.
TEST_F(LedgerPrint, ActivityColumnsOfTheLines) {
    entry(3, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA");
    accounting::JournalPrintServices& services = accounting::journalPrintServices();
    // `services` is a reference to the shared set of hooks; this copy is what restores it once the
    // values have been gathered.
    const accounting::JournalPrintServices saved = services;
    services.MASCOL = [](std::vector<printing::CLCOLREPORT>& columns, bool, bool) {
        columns.push_back(
            printing::reportColumn("ACT_2", "TIENDA", "Tienda", "N", false, 14, 24.5, 1));
    };
    std::vector<std::string> asked;
    struct Reader : accounting::ActivityReader {
        explicit Reader(std::vector<std::string>& asked) : asked(asked) {}
        // The two ways of reading give different results, 0 here and a quarter of the amount
        // below, so a value of 25 proves that the line was read by its document.
        double LEEDLV(const std::string&, double, const std::string&, double) override { return 0; }
        double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                         const std::string& key, double amount) override {
            asked.push_back(kind + " " + std::to_string(static_cast<int>(number)) + " " + account +
                            " " + key);
            return amount / 4;
        }
        void RESET() override {}
        std::vector<std::string>& asked;
    };
    // Declared before the job, like `asked`, because the hook and the readers hold references to
    // them.
    int readers = 0;
    services.reader = [&](const std::string&) -> std::unique_ptr<accounting::ActivityReader> {
        ++readers;
        return std::make_unique<Reader>(asked);
    };
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001")));
    std::vector<double> values;
    // The code can be read as a number straight away because a single account gives no separator
    // rows, which would come as arrays.
    for (Value code = job.IMPNUEVOREGISTRO(true); code.asNumber() != 0;
         code = job.IMPNUEVOREGISTRO(false))
        values.push_back(job.IMPFUNCION(Symbol("ACT_2")).asNumber());
    const bool offered = job.FR_XMAYOR().back().SCLAVE.name() == "ACT_2";
    services = saved;
    EXPECT_TRUE(offered);
    // Heading, line and total in turn: only the line has a share, 100 / 4 = 25. The list of keys
    // asked shows that the other two rows never reach the reader.
    EXPECT_EQ(values, (std::vector<double>{0, 25, 0}));
    EXPECT_EQ(asked, std::vector<std::string>{"X 3 4300001 ACT_2"});
    EXPECT_EQ(readers, 1) << "one reader for the print";
}

TEST(LedgerColumns, AccountColumnWidensWithTheDigits) {
    // Seven digits is the least width, so a chart of five still gets 7 and 12.3. Nine digits widen
    // the column by two places and 3.5 on paper.
    for (const auto& [digits, width, paper] :
         std::vector<std::tuple<int, int, double>>{{7, 7, 12.3}, {9, 9, 15.8}, {5, 7, 12.3}}) {
        test::AccountingCompany company(digits);
        IMPRIMIRMAYOR job(nullptr);
        const std::vector<printing::CLCOLREPORT> columns = job.FR_XMAYOR();
        // Stops the test before the fixed positions used below could run past the end of the list.
        ASSERT_GE(columns.size(), 14u);
        EXPECT_EQ(columns[8].SCLAVE.name(), "CUENTA");
        EXPECT_EQ(columns[8].NANCHODBF, width) << digits;
        EXPECT_DOUBLE_EQ(columns[8].DANCHO, paper) << digits;
        EXPECT_EQ(columns[6].CCABECERA, "T");
        EXPECT_TRUE(columns[3].SIPUNTOS);
        EXPECT_FALSE(columns[3].totalled()) << "the debit column carries no totals";
        EXPECT_EQ(columns[0].SISUMABLE, 2);
        EXPECT_FALSE(columns[12].SIPORDEFECTO);
    }
}

TEST(LedgerChoice, ResultArrayRoundTrip) {
    LedgerPrintChoice c;
    c.from = ymd(2025, 1, 1);
    c.to = ymd(2025, 6, 30);
    c.journalFilter = "tipo$'B'";
    c.accounts = accounting::TEXTO2FILTROCUENTAS("+43\xB7-4300002");
    // Some flags are set and others left false, so that two of them changing places in the array
    // would show after the round trip.
    c.oneSheetEach = true;
    c.previous = PreviousBalance::NonZero;
    c.joint = true;
    c.format = 3;
    const LedgerPrintChoice back = LedgerPrintChoice::fromArray(c.toArray());
    EXPECT_EQ(back.from, c.from);
    EXPECT_EQ(back.to, c.to);
    EXPECT_EQ(back.journalFilter, c.journalFilter);
    EXPECT_EQ(back.accounts, c.accounts);
    EXPECT_TRUE(back.oneSheetEach);
    EXPECT_FALSE(back.skipZero);
    EXPECT_EQ(back.previous, PreviousBalance::NonZero);
    EXPECT_FALSE(back.renumber);
    EXPECT_TRUE(back.joint);
    EXPECT_EQ(back.format, 3);
    // A value that is not an array gives a default choice instead of failing.
    EXPECT_EQ(LedgerPrintChoice::fromArray(Value(0)).previous, PreviousBalance::None);
}

// Read back by an independent reader: the ledger printed to PDF on the
// default page, its dates whole.
TEST_F(LedgerPrint, PrintedToPdf) {
    test::ensureGuiApplication();
    test::useScratchTmp();
    entry(1, ymd(2024, 6, 1), "4300001", "7000000", 150, "VENTA ANTERIOR");
    entry(2, ymd(2025, 2, 1), "4300001", "7000000", 100, "VENTA DE FEBRERO");
    entry(3, ymd(2025, 3, 1), "5720001", "4300001", 30, "COBRO DE MARZO");
    settings::companySettings().IDNOMBRE = "EMPRESA DE PRUEBA";
    const std::filesystem::path pdf = f.root.path() / "mayor.pdf";
    printing::ReportRequest request;
    // An empty string is the result of an export that worked, so the starting text has to differ
    // from it to reveal a window that was never called.
    std::string exported = "not run";
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        request = r;
        // The export runs inside the window callback, while the job and its tables are still there
        // to be walked.
        printing::ReportSession session(r);
        exported = session.exportPdf(pdf, "17/12/2026");
    });
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001", PreviousBalance::Always)));
    job.IMPRIMEINFORME();
    printing::installReportWindow(previous);
    EXPECT_EQ(request.job, 228);
    EXPECT_EQ(request.workTitle, "MAYOR DE 01/01/25 A 31/12/25");
    // Compares addresses: the print must run over the company's open chart itself, not another
    // instance of it.
    EXPECT_EQ(request.table, &f.accounts());
    EXPECT_TRUE(request.withDirectives);
    EXPECT_TRUE(request.withoutLines);
    ASSERT_EQ(exported, "");
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}, text), 0);
    // The two amounts are running balances, 150 + 100 = 250 and 250 - 30 = 220. The dates are
    // sought with four-digit years, which a column too narrow for them would cut.
    for (const char* wanted : {"EMPRESA DE PRUEBA", "MAYOR DE 01/01/25 A 31/12/25",
                               "4300001 - CLIENTE UNO", "SALDO ANTERIOR", "VENTA DE FEBRERO",
                               "COBRO DE MARZO", "250,00", "220,00", "01/02/2025", "01/03/2025"}) {
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;
    }
    // The 2024 sale may only show through the previous balance, never as a line with its own text.
    EXPECT_EQ(text.find("VENTA ANTERIOR"), std::string::npos) << text;
}

}  // namespace
}  // namespace vyr::ledger
