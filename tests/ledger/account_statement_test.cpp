/*
 * Checks the account statement by writing journal entries through a fixture, loading them with
 * CUENTACORRIENTE and comparing the printed rows as whole structs. A typical test writes its
 * entries with entry(), then calls read(), which chooses the accounts, sets the dates and loads
 * the data in that order, and then takes the rows with walkStatement(). Journal amounts are
 * signed, and a row shows its counterpart with the movement as the chosen account has it: a
 * positive bank line prints as debit and raises the balance.
 */
#include "ledger/account_statement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "journal_fixture.h"
#include "printing/jformreport.h"
#include "runtime/text.h"

namespace vyr::ledger {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;
using What = test::ScriptedUserInterface::What;

// One printed row: entry number shown, entry, concept, counterpart, its
// name, debit, credit, balance, row directives.
struct StatementRow {
    double numero = 0;
    double asiento = 0;
    std::string text;
    std::string account;
    std::string name;
    double debit = 0;
    double credit = 0;
    double balance = 0;
    std::string directives;
    friend bool operator==(const StatementRow&, const StatementRow&) = default;
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StatementRow; without it a mismatch prints raw bytes.
std::ostream& operator<<(std::ostream& out, const StatementRow& r) {
    return out << "{" << r.numero << " " << r.asiento << " '" << r.text << "' '" << r.account
               << "' '" << r.name << "' " << r.debit << " " << r.credit << " " << r.balance << " '"
               << r.directives << "'}";
}

// Passing true starts a pass at the first row and false moves on; a zero result ends it. Because
// each call starts afresh, the same job can be walked twice.
std::vector<StatementRow> walkStatement(CUENTACORRIENTE& job) {
    std::vector<StatementRow> rows;
    for (Value code = job.IMPNUEVOREGISTRO(true); code.asNumber() != 0;
         code = job.IMPNUEVOREGISTRO(false)) {
        const auto text = [&](const char* key) {
            const Value v = job.IMPFUNCION(Symbol(key));
            return v.isString() ? std::string(runtime::rtrim(v.asString())) : std::string();
        };
        // A cell without a number gives -1, which keeps it apart from a real 0.
        const auto number = [&](const char* key) {
            const Value v = job.IMPFUNCION(Symbol(key));
            return v.isNumber() ? v.asNumber() : -1;
        };
        StatementRow r;
        r.numero = number("NUMERO");
        r.asiento = number("ASIENTO");
        r.text = text("CONCEPTO");
        r.account = text("CUENTA");
        r.name = text("TCUENTA");
        r.debit = number("DEBE");
        r.credit = number("HABER");
        r.balance = number("SALDO");
        r.directives = text("DCON");
        rows.push_back(r);
    }
    return rows;
}

// The initial balance row has no entry number to give, hence the -1 from walkStatement(), while
// its own shown number is 0.
StatementRow initialRow(double balance) {
    return {0, -1, "SALDO INICIAL", "", "", 0, 0, balance, "NE"};
}

class AccountStatement : public ::testing::Test {
protected:
    AccountStatement() {
        f.addAccount("4000001", "PROVEEDOR UNO");
        f.addAccount("5720001", "BANCO UNO");
        f.addAccount("5720002", "BANCO DOS");
        f.addAccount("6000000", "COMPRAS");
        f.addAccount("4720000", "IVA SOPORTADO");
    }

    // An entry of the given lines (account, signed amount).
    void entry(double number, runtime::Date date, std::vector<std::pair<std::string, double>> lines,
               const std::string& text, char kind = 'M') {
        f.addRow('X', number, "", 0, date, number, " ", kind);
        for (const auto& [account, amount] : lines)
            f.addRow('X', number, account, amount, date, number, " ", kind);
        f.addText('X', number, " ", "", text);
    }

    // The statement of the accounts matching `conditions` over 2025.
    CUENTACORRIENTE& read(const std::string& conditions) {
        job = std::make_unique<CUENTACORRIENTE>(nullptr);
        EXPECT_TRUE(job->ELIGECUENTAS(accounting::TEXTO2FILTROCUENTAS(conditions)));
        job->PONFECHAS(ymd(2025, 1, 1), ymd(2025, 12, 31));
        EXPECT_TRUE(job->LEERDATOS());
        return *job;
    }

    test::JournalFixture f;
    // Declared after the fixture, so the job is destroyed while the journal it read still exists.
    std::unique_ptr<CUENTACORRIENTE> job;
};

TEST_F(AccountStatement, CounterpartsReadFromTheChosenAccountsSide) {
    // Dated before the range, so it shows only as the initial balance of 500.
    entry(1, ymd(2024, 12, 1), {{"5720001", 500}, {"6000000", -500}}, "ANTERIOR");
    entry(2, ymd(2025, 2, 1), {{"5720001", 121}, {"4000001", -121}}, "DEVOLUCION");
    // One bank line of -121 has two counterparts and so prints as two rows: 621 - 100 = 521, then
    // 521 - 21 = 500. The second row is a continuation with zero numbers, no text and no
    // directives.
    entry(3, ymd(2025, 3, 1), {{"6000000", 100}, {"4720000", 21}, {"5720001", -121}},
          "COMPRA AL CONTADO");
    const std::vector<StatementRow> expected = {
        initialRow(500),
        {1, 2, "DEVOLUCION", "4000001", "PROVEEDOR UNO", 121, 0, 621, "LE000"},
        {2, 3, "COMPRA AL CONTADO", "6000000", "COMPRAS", 0, 100, 521, "LE000"},
        {0, 0, "", "4720000", "IVA SOPORTADO", 0, 21, 500, ""},
    };
    CUENTACORRIENTE& statement = read("+5720001");
    EXPECT_EQ(walkStatement(statement), expected);
    // A second pass (printing after the preview) numbers the entries again.
    EXPECT_EQ(walkStatement(statement), expected);
    EXPECT_EQ(statement.workTitle(), "CUENTA CORRIENTE DE BANCO UNO  01/01/25 A 31/12/25");

    // The running balances stay in the journal, as an independent reader
    // sees them.
    const std::vector<std::string> saldo = test::readTableRows(f.journal(), "ASIENTO,CUENTA,SALDO");
    // The balance is kept on the counterpart's row: 500 + 121 = 621 on entry 2, and 500 on the
    // last counterpart of entry 3.
    EXPECT_NE(std::find(saldo.begin(), saldo.end(), "2|4000001|621"), saldo.end());
    EXPECT_NE(std::find(saldo.begin(), saldo.end(), "3|4720000|500"), saldo.end());
}

TEST_F(AccountStatement, TransfersBetweenChosenAccountsAndClosingEntriesLeftOut) {
    // Both lines match +572, so the transfer leaves the joint balance unchanged and is not
    // printed.
    entry(1, ymd(2025, 2, 1), {{"5720001", 50}, {"5720002", -50}}, "TRASPASO");
    // The R and Z entries fall inside the dates and touch a chosen account, but neither their rows
    // nor their amounts reach the statement.
    entry(2, ymd(2025, 12, 31), {{"5720001", -80}, {"6000000", 80}}, "REGULARIZACION", 'R');
    entry(3, ymd(2025, 12, 31), {{"5720001", 70}, {"4000001", -70}}, "CIERRE", 'Z');
    // The shown number counts printed entries, so entry 4 appears as 1, with 0 - 30 = -30 as its
    // balance.
    entry(4, ymd(2025, 4, 1), {{"6000000", 30}, {"5720002", -30}}, "PAGO");
    CUENTACORRIENTE& statement = read("+572");
    EXPECT_EQ(statement.workTitle(), "CUENTA CORRIENTE DE  01/01/25 A 31/12/25")
        << "two accounts: no name";
    const std::vector<StatementRow> expected = {
        initialRow(0),
        {1, 4, "PAGO", "6000000", "COMPRAS", 0, 30, -30, "LE000"},
    };
    EXPECT_EQ(walkStatement(statement), expected);
}

// On the first day the opening entry belongs to the initial balance and an
// ordinary entry to the statement.
TEST_F(AccountStatement, FirstDayOpeningAndOrdinaryEntries) {
    // Kind A adds its 1000 to the 5 from 2024, giving 1005; the M entry of the same day is then
    // printed and leaves 1005 - 200 = 805.
    entry(1, ymd(2025, 1, 1), {{"5720001", 1000}, {"4000001", -1000}}, "APERTURA", 'A');
    entry(2, ymd(2025, 1, 1), {{"5720001", -200}, {"6000000", 200}}, "PRIMER PAGO");
    entry(3, ymd(2024, 6, 1), {{"5720001", 5}, {"6000000", -5}}, "ANTERIOR");
    CUENTACORRIENTE& statement = read("+5720001");
    EXPECT_DOUBLE_EQ(statement.NSALDOINICIAL(), 1005);
    const std::vector<StatementRow> expected = {
        initialRow(1005),
        {1, 2, "PRIMER PAGO", "6000000", "COMPRAS", 0, 200, 805, "LE000"},
    };
    EXPECT_EQ(walkStatement(statement), expected);
}

// Postings may write an entry's head row after its first line: the entry
// is still the rows of its date, number and document.
TEST_F(AccountStatement, HeadRowAfterTheFirstLine) {
    const auto posted = [this](double number, runtime::Date date, const std::string& first,
                               double amount, const std::string& second, const char* text) {
        // The head row lands between the two lines, so the lines cannot be found by simply reading
        // on from the head.
        f.addRow('X', number, first, amount, date, number);
        f.addRow('X', number, "", 0, date, number);
        f.addRow('X', number, second, -amount, date, number);
        f.addText('X', number, " ", "", text);
    };
    posted(1, ymd(2025, 2, 5), "6000000", 950, "5720001", "ALQUILER");
    // No line of this entry is on 5720001, so it is skipped and the third entry gets shown number
    // 2.
    posted(2, ymd(2025, 2, 7), "6000000", 980, "4000001", "COMPRA A CREDITO");
    // Here the chosen account is on the line before the head row; the balance goes from -950 to
    // -650.
    posted(3, ymd(2025, 2, 9), "5720001", 300, "4000001", "DEVOLUCION");
    const std::vector<StatementRow> expected = {
        initialRow(0),
        {1, 1, "ALQUILER", "6000000", "COMPRAS", 0, 950, -950, "LE000"},
        {2, 3, "DEVOLUCION", "4000001", "PROVEEDOR UNO", 300, 0, -650, "LE000"},
    };
    EXPECT_EQ(walkStatement(read("+5720001")), expected);
}

TEST_F(AccountStatement, NoAccountMatches) {
    CUENTACORRIENTE statement(nullptr);
    EXPECT_FALSE(statement.ELIGECUENTAS(accounting::TEXTO2FILTROCUENTAS("+9")));
    EXPECT_EQ(f.ui.texts(What::Message),
              std::vector<std::string>{"No existe ninguna cuenta con estas condiciones"});
}

TEST_F(AccountStatement, HandedToTheReportWindow) {
    entry(1, ymd(2025, 2, 1), {{"5720001", 121}, {"4000001", -121}}, "DEVOLUCION");
    CUENTACORRIENTE& statement = read("+5720001");
    printing::ReportRequest request;
    // The runner refers to the local request, so the previous one is put back before the test
    // ends.
    const auto previous =
        printing::installReportWindow([&](const printing::ReportRequest& r) { request = r; });
    statement.IMPRIMIR();
    printing::installReportWindow(previous);
    EXPECT_EQ(request.job, 232);
    EXPECT_EQ(request.table, &f.journal());
    EXPECT_EQ(request.orientation, 2);
    ASSERT_EQ(request.columns.size(), 13u);
    EXPECT_EQ(request.columns[4].CCABECERA, "Contrapartida");
    EXPECT_DOUBLE_EQ(request.columns[4].DANCHO, 22);
    EXPECT_TRUE(request.columns[6].totalled());
    EXPECT_FALSE(request.columns[8].totalled()) << "the balance is never totalled";
    EXPECT_FALSE(request.columns[9].SIPORDEFECTO);
}

}  // namespace
}  // namespace vyr::ledger
