/*
 * Checks the printed ledger sheet at two levels: the calls by which a format gets its rows and
 * variables, and a whole run through a stored format into a PDF. The fixture fills a journal with
 * five entries and installs fake party variables; the tests build a choice of dates and accounts
 * and hand it to DATOS. In the first two tests DATOS returns true and the test plays the format's
 * part, calling FMLEECUENTA before it asks for rows or variables. In the PDF test the printing
 * happens inside DATOS, which then returns false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../printing/format_scopes.h"
#include "common/company_settings.h"
#include "journal_fixture.h"
#include "ledger/ledger_print_job.h"
#include "ledger/party_variables.h"
#include "platform/file_routines.h"
#include "printing/clformatos.h"
#include "printing/print_jobs.h"
#include "printing/spool.h"
#include "support/gui_application.h"
#include "support/pdf_formats.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"

namespace vyr::ledger {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::ymd;
using Column = printing::SheetColumn;

// Party variables of one prefix that know one account.
class FakeParty : public PartyVariables {
public:
    FakeParty(std::string prefix, std::string account, std::string name)
        : prefix_(std::move(prefix)), account_(std::move(account)), name_(std::move(name)) {}
    bool PONTECUENTA(std::string_view account) override { return account == account_; }
    // True when the name starts with the prefix. The comparison is exact, so a request such as
    // "zc_nombre" has to be folded to capitals before it is compared with "ZC_".
    bool SICLAVE(Symbol name) const override { return name.name().rfind(prefix_, 0) == 0; }
    // The three trailing spaces are there to be removed: the tests expect "CLIENTE UNO SA" without
    // them, so the job has to trim what a party returns.
    Value IMPFUNCION(Symbol) override { return Value(name_ + "   "); }
    void FM_VARS(std::vector<printing::FormatVariable>& variables) override {
        variables.push_back({"Nombre", prefix_ + "NOMBRE"});
    }

private:
    std::string prefix_, account_, name_;
};

// Journal, accounts and party variables shared by the tests. Account 4300001 is the one with a
// previous balance and movements on both sides; 4000001 and 7000000 are there to check what
// changes from one account to the next.
class LedgerSheetPrint : public ::testing::Test {
protected:
    LedgerSheetPrint() {
        // The maker is program-wide, so it has to be set before a job asks for its parties, and
        // the destructor clears it to keep the fakes out of later tests.
        partyVariablesMaker() = [](bool customer) -> std::unique_ptr<PartyVariables> {
            if (customer) return std::make_unique<FakeParty>("ZC_", "4300001", "CLIENTE UNO SA");
            return std::make_unique<FakeParty>("ZP_", "4000001", "PROVEEDOR SL");
        };
        f.addAccount("4300001", "CLIENTE UNO");
        f.addAccount("4000001", "PROVEEDOR UNO");
        f.addAccount("7000000", "VENTAS");
        // Dated before the range set in choice(), so it reaches the sheet as the previous balance
        // of 150 and not as a line.
        entry(1, ymd(2024, 6, 1), "4300001", "7000000", 150);
        entry(2, ymd(2025, 2, 1), "4300001", "7000000", 100);
        entry(3, ymd(2025, 3, 1), "7000000", "4300001", 30);
        entry(4, ymd(2025, 4, 1), "4300001", "7000000", 20);
        entry(5, ymd(2025, 4, 2), "7000000", "4000001", 60);
    }
    ~LedgerSheetPrint() override { partyVariablesMaker() = nullptr; }

    // Writes a balanced entry: a heading row without account or amount, `account` debited, `other`
    // credited with the negated amount, and the text "ASIENTO n" that comes out under CONCEPTO.
    // Entry 3 names 7000000 first, so it credits 4300001 with 30.
    void entry(double number, runtime::Date date, const std::string& account,
               const std::string& other, double amount) {
        f.addRow('X', number, "", 0, date, number);
        f.addRow('X', number, account, amount, date, number);
        f.addRow('X', number, other, -amount, date, number);
        f.addText('X', number, " ", "", "ASIENTO " + std::to_string(static_cast<int>(number)));
    }

    LedgerPrintChoice choice(const std::string& accounts) {
        LedgerPrintChoice c;
        c.from = ymd(2025, 1, 1);
        c.to = ymd(2025, 12, 31);
        c.accounts = accounting::TEXTO2FILTROCUENTAS(accounts);
        // Asks for the previous balance line, which the row count and the sums expected below
        // include.
        c.previous = PreviousBalance::Always;
        return c;
    }

    test::JournalFixture f;
};

TEST_F(LedgerSheetPrint, RowsOfOneAccountAndTheirRunningSums) {
    IMPRIMIRMAYOR job(nullptr);
    ASSERT_TRUE(job.DATOS(choice("+4300001")));
    // Loads the rows of one account. The rows and variables asked for afterwards refer to the
    // account read last.
    job.FMLEECUENTA("4300001");
    ASSERT_EQ(job.FMNUMAPUNTES(), 5) << "balance, three lines, total";
    std::vector<int> kinds;
    for (const auto& row : job.ALINEASMAYOR_()) kinds.push_back(row.kind);
    // Kind 6 is the previous balance, 0 a detail line and 1 the total.
    EXPECT_EQ(kinds, (std::vector<int>{6, 0, 0, 0, 1}));

    const std::vector<Column> columns = {
        {Symbol("CONCEPTO"), ""}, {Symbol("DEBE"), ""}, {Symbol("ASIENTO"), ""}};
    // Rows count from 1 and the balance line is the first; it carries 0 as its entry number.
    EXPECT_EQ(job.FMAPUNTE(columns, 1),
              (std::vector<std::string>{"    SALDO ANTERIOR", "150,00", "0"}));
    EXPECT_EQ(job.FMAPUNTE(columns, 2), (std::vector<std::string>{"    ASIENTO 2", "100,00", "2"}));
    // A credit line leaves DEBE empty instead of showing a zero.
    EXPECT_EQ(job.FMAPUNTE(columns, 3), (std::vector<std::string>{"    ASIENTO 3", "", "3"}));
    // Sums up to and including the third detail line taken.
    EXPECT_EQ(job.FMVARIABLE("sumaysiguedebe"), "250,00");
    EXPECT_EQ(job.FMVARIABLE("SUMAYSIGUEHABER"), "30,00");
    // The totals cover the whole account, however many rows have been taken: debits 150 + 100 + 20
    // = 270, credits 30, balance 240. The carried sums stop at row 3, with 150 + 100 = 250 in
    // debits.
    EXPECT_EQ(job.FMVARIABLE("TOTALDEBE"), "270,00");
    EXPECT_EQ(job.FMVARIABLE("TOTALHABER"), "30,00");
    EXPECT_EQ(job.FMVARIABLE("SALDO"), "240,00");
    EXPECT_EQ(job.FMVARIABLE("TEXTO"), "CLIENTE UNO");
    EXPECT_EQ(job.FMVARIABLE("DESDE"), "01/01/25");
    // A column flagged "S" takes the next row; past the last row, nothing.
    EXPECT_EQ(job.FMAPUNTE({{Symbol("CONCEPTO"), ""}, {Symbol("CONCEPTO"), "S"}}, 4),
              (std::vector<std::string>{"    ASIENTO 4", "TOTAL     4300001"}));
    // Row 5 would be the total, but the flagged column took it in the call before, so this call
    // lands past the end. The two calls depend on this order.
    EXPECT_EQ(job.FMAPUNTE(columns, 5), (std::vector<std::string>{"", "", ""}));
}

TEST_F(LedgerSheetPrint, PartyVariablesFollowTheAccountPrinted) {
    IMPRIMIRMAYOR job(nullptr);
    // Byte B7, the middle dot in Windows-1252, separates the accounts.
    ASSERT_TRUE(job.DATOS(choice("+4300001\xB7+4000001\xB7+7000000")));
    const std::vector<printing::FormatVariable> list = job.FMLISTAVARIABLES();
    // Nine variables of the job itself, followed by the one each fake adds, the customer's before
    // the supplier's.
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[1].description, "Descripci\xF3n cuenta");
    EXPECT_EQ(list[9].name, "ZC_NOMBRE");
    EXPECT_EQ(list[10].name, "ZP_NOMBRE");
    const struct {
        const char* account;
        const char* customer;
        const char* supplier;
    } cases[] = {
        {"4300001", "CLIENTE UNO SA", ""},
        {"4000001", "", "PROVEEDOR SL"},
        {"7000000", "", ""},
    };
    // A party that does not know the account read has to yield empty text; otherwise the name from
    // the account before would carry over to the next sheet.
    for (const auto& c : cases) {
        job.FMLEECUENTA(c.account);
        EXPECT_EQ(job.FMVARIABLE("zc_nombre"), c.customer) << c.account;
        EXPECT_EQ(job.FMVARIABLE("ZP_NOMBRE"), c.supplier) << c.account;
        EXPECT_EQ(job.FMVARIABLE("ZX_NOMBRE"), "") << "nobody's";
        EXPECT_EQ(job.FMVARIABLE("CUENTA"), c.account);
    }
    // The detail fields offered are the ledger's columns.
    const std::vector<printing::CLAPUFORM> fields = job.FMINITRABAJO(0);
    ASSERT_GE(fields.size(), 14u);
    EXPECT_EQ(fields[9].SCAMPO.name(), "TCUENTA");
    EXPECT_EQ(fields[9].CTEXTO, "Descripcion cuenta");
}

// A format of kind "MY": one sheet with the account, its lines and totals.
class LedgerSheetPdf : public LedgerSheetPrint {
protected:
    // The base fixture is already built here, so its folder can be handed to the company settings.
    LedgerSheetPdf() : company_(f.folder().string() + "/") {
        previous_ = common::installCompanySettings(&company_);
        test::ensureGuiApplication();
        test::useScratchTmp();
        // Kept apart from the digits on purpose of parsing: a hex escape takes in the hex digits
        // that follow it, so "\xB7" and "2" in one literal would be read as a single number.
        const std::string dot = "\xB7";
        const std::string memo =
            "VARIABLE=CUENTA" + dot + "2" + dot + "2" + dot + "20\r\n" + "VARIABLE=TEXTO" + dot +
            "25" + dot + "2" + dot + "40\r\n" + "APUNTE=CONCEPTO" + dot + "2" + dot + "6" + dot +
            "40\r\n" + "APUNTE=SALDO" + dot + "1" + dot + "45" + dot + "15\r\n" + "VARIABLE=SALDO" +
            dot + "60" + dot + "45" + dot + "15\r\n" + "APNUMERO=10\r\n";
        test::storePdfFormat("MY", "Mayor", "Mayor en hojas", memo);
    }
    // This body runs before company_ is destroyed, so the program is not left pointing at settings
    // that no longer exist.
    ~LedgerSheetPdf() override { common::installCompanySettings(previous_); }

    test::FormatsCompany company_;
    const common::CompanySettings* previous_ = nullptr;
};

TEST_F(LedgerSheetPdf, EveryAccountIntoOnePrintRun) {
    const std::filesystem::path file = f.root.path() / "mayor.pdf";
    int runs = 0;
    int pages = 0;
    printing::DocumentOutput output;
    output.pdf = [&](platform::WindowHandle, const std::string& title, data::JSERVER& spool,
                     printing::JPRINTEXTRA& printer) {
        ++runs;
        pages = printing::spoolPageCount(spool);
        EXPECT_EQ(printing::writeSpoolPdf(spool, printer.ATAMDM(), file, title), "");
    };
    // The handler holds references to locals of this test, so the previous output has to be back
    // before the test returns.
    const printing::DocumentOutput previous = printing::installDocumentOutput(output);
    LedgerPrintChoice c = choice("+4300001\xB7+4000001\xB7+7000000");
    c.format = 1;
    IMPRIMIRMAYOR job(nullptr);
    EXPECT_FALSE(job.DATOS(c)) << "printed through the format, no report window";
    printing::installDocumentOutput(previous);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(pages, 3) << "one document per account";
    std::string text;
    ASSERT_EQ(test::runProgram({"/usr/bin/pdftotext", "-layout", file.string(), "-"}, text), 0);
    for (const char* wanted : {"4000001", "PROVEEDOR UNO", "4300001", "CLIENTE UNO",
                               "SALDO ANTERIOR", "ASIENTO 4", "240,00", "7000000", "VENTAS"})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted << "\n" << text;

    // Cancelled in the wait box after the first account: nothing prints.
    runs = 0;
    // The same choice runs again with the wait box cancelled at its second step. `runs` was reset
    // because the handler counts across both jobs.
    f.ui.cancelWaitAt(2);
    const printing::DocumentOutput again = printing::installDocumentOutput(output);
    IMPRIMIRMAYOR cancelled(nullptr);
    EXPECT_FALSE(cancelled.DATOS(c));
    printing::installDocumentOutput(again);
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace vyr::ledger
