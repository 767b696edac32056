/*
 * Checks the VAT summary from period arithmetic to the settlement entry. The tests fill a
 * VatCompany, set a period on a RESUMENIVA and either call one stage directly or run PROCESA,
 * which reads the data, writes the data file, prints and offers the settlement. LEEDATOS leaves
 * the amounts to settle on the chart of accounts and GENERAASIENTOIVA turns them into a movement,
 * its lines, a due date and journal rows, so the chart is the link between the two. User answers
 * are queued before the call that asks for them, in the order of the questions.
 */
#include "taxbooks/resumeniva.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "core/globals.h"
#include "data/fbancos.h"
#include "data/fcuentas.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/ftesoreria.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "invoicing/vat_lines.h"
#include "printing/report_session.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scratch_tmp.h"
#include "taxbooks/vat_settlement.h"
#include "ui/desformatea.h"
#include "vat_company.h"

namespace vyr::taxbooks {
namespace {

namespace vl = invoicing::vat_line;
using runtime::Array;
using runtime::Date;
using test::ymd;
using What = test::ScriptedUserInterface::What;
using Lines = std::vector<std::string>;

// Goes through ui::dateText so that expected texts follow its date format instead of fixing one
// here.
std::string date(int y, int m, int d) { return ui::dateText(ymd(y, m, d)); }

// A row as "type|rate|VAT account|base|VAT|surcharge|non-deductible|
// investment", "-" for a separator.
std::string describe(const Array& row) {
    if (row.empty()) return "-";
    // The vat_line constants count positions from 1 while at() counts from 0, hence the
    // subtraction here and in the text columns below.
    const auto n = [&row](int p, int decimals = 2) {
        return std::string(runtime::alltrim(runtime::str(row.at(p - 1).asNumber(), 12, decimals)));
    };
    return n(vl::kNumero, 0) + "|" + n(vl::kIva) + "|" +
           std::string(runtime::alltrim(row.at(vl::kIvaCta - 1).asString())) + "|" + n(vl::kBase) +
           "|" + n(vl::kIvaTotal) + "|" + n(vl::kReTotal) + "|" +
           row.at(vl::kNoDedu - 1).asString() + row.at(vl::kBInversion - 1).asString();
}
Lines describe(const std::vector<Array>& rows) {
    Lines out;
    for (const Array& r : rows) out.push_back(describe(r));
    return out;
}

// Each test gets a new company in f, so rows, queued answers and recorded reports do not carry
// over from one test to the next.
class VatSummary : public ::testing::Test {
protected:
    using Line = test::VatCompany::Line;

    // Has the settlement entry switched on, so a run that finds data asks whether to create it and
    // the test must queue an answer.
    VatSummaryOptions quarter(bool final = false) const {
        return test::VatCompany::secondQuarterOptions(final, true);
    }

    // The accounts with a settlement amount, as "account|DEBE|HABER".
    Lines settled() {
        // Reads the two columns in which the summary leaves amounts for the settlement. Unset
        // amounts arrive as "None" and are turned into 0, so accounts with nothing to settle
        // compare equal to "|0|0" and drop out.
        Lines out;
        for (std::string row : test::readTableRows(f.accounts(), "CUENTA,DEBE,HABER")) {
            row = runtime::strtran(row, "None", "0");
            // Relies on account codes of seven characters: "4720000|0|168" leaves "|0|168" to
            // compare.
            if (row.substr(7) != "|0|0") out.push_back(row);
        }
        return out;
    }

    // The callback yields no options; tests give the period through AFECHAS or pass the options
    // straight to PROCESA.
    RESUMENIVA summary() {
        return RESUMENIVA(nullptr, [](Date, Date) { return std::optional<VatSummaryOptions>(); });
    }

    test::VatCompany f;
};

TEST(VatPeriods, DefaultPeriodFollowsTheNumberOfPeriods) {
    struct Case {
        long periods;
        Date today;
        Date from, to;
    };
    // A quarter or two-month period is already proposed during its last month: 15 March 2024 gives
    // January to March, and 20 April gives March and April. Earlier in a period the previous one
    // is proposed, across the year end if need be, so 10 January 2024 gives the last quarter of
    // 2023. With monthly periods 27 May still gives April and 28 May gives May.
    const Case cases[] = {
        {4, ymd(2024, 3, 15), ymd(2024, 1, 1), ymd(2024, 3, 31)},
        {4, ymd(2024, 1, 10), ymd(2023, 10, 1), ymd(2023, 12, 31)},
        {4, ymd(2024, 5, 30), ymd(2024, 1, 1), ymd(2024, 3, 31)},
        {6, ymd(2024, 1, 10), ymd(2023, 11, 1), ymd(2023, 12, 31)},
        {6, ymd(2024, 4, 20), ymd(2024, 3, 1), ymd(2024, 4, 30)},
        {6, ymd(2024, 3, 31), ymd(2024, 1, 1), ymd(2024, 2, 29)},
        {12, ymd(2024, 5, 27), ymd(2024, 4, 1), ymd(2024, 4, 30)},
        {12, ymd(2024, 5, 28), ymd(2024, 5, 1), ymd(2024, 5, 31)},
        {12, ymd(2023, 3, 1), ymd(2023, 1, 1), ymd(2023, 1, 31)},
    };
    for (const Case& c : cases) {
        const auto [from, to] = defaultVatPeriod(c.today, c.periods);
        // The message carries the period count and today's date, since the loop would otherwise
        // not tell which case failed.
        EXPECT_EQ(from, c.from) << c.periods << " " << c.today.text(true);
        EXPECT_EQ(to, c.to) << c.periods << " " << c.today.text(true);
    }
}

TEST(VatPeriods, SettlementTextAndDueDate) {
    struct Case {
        long periods;
        Date from, to;
        std::vector<long> days;
        std::string text;
        Date due;
    };
    const std::vector<long> quarters{25, 25, 25, 25};
    // Quarterly days are picked by quarter: the fourth entry, 30, makes October to December 2024
    // due on 30 January 2025. With monthly periods the single entry 10 serves December, due in
    // January, but not June, which falls back to the 25th. A monthly period inside one month is
    // named after it even when it stops on the 20th; one that crosses into another month is
    // written out with both dates.
    const Case cases[] = {
        {4, ymd(2024, 1, 1), ymd(2024, 3, 31), quarters, "1 TRIM/2024", ymd(2024, 4, 25)},
        // A period typed by hand: the quarter of its last month.
        {4, ymd(2024, 2, 1), ymd(2024, 4, 30), {20, 10, 25, 25}, "1 TRIM/2024", ymd(2024, 7, 10)},
        {4, ymd(2024, 10, 1), ymd(2024, 12, 31), {25, 25, 25, 30}, "4 TRIM/2024", ymd(2025, 1, 30)},
        {6, ymd(2024, 3, 1), ymd(2024, 4, 30), std::vector<long>(6, 25), "2 BIMESTRE/2024",
         ymd(2024, 5, 25)},
        {6,
         ymd(2024, 1, 1),
         ymd(2024, 1, 31),
         {5, 25, 25, 25, 25, 25},
         "0 BIMESTRE/2024",
         ymd(2024, 2, 5)},
        {12, ymd(2024, 1, 1), ymd(2024, 1, 20), std::vector<long>(12, 25), "ENERO/2024",
         ymd(2024, 2, 25)},
        {12, ymd(2024, 1, 15), ymd(2024, 2, 14), std::vector<long>(12, 25),
         "DE " + date(2024, 1, 15) + " HASTA " + date(2024, 2, 14), ymd(2024, 3, 25)},
        {12, ymd(2024, 12, 1), ymd(2024, 12, 31), {10}, "DICIEMBRE/2024", ymd(2025, 1, 10)},
        // No payment day for the period: day 25 of the next month, or of the
        // month after when the period ends after the 25th.
        {12, ymd(2024, 6, 1), ymd(2024, 6, 30), {10}, "JUNIO/2024", ymd(2024, 8, 25)},
        {12, ymd(2024, 6, 1), ymd(2024, 6, 20), {10}, "JUNIO/2024", ymd(2024, 7, 25)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vatPeriodText(c.from, c.to, c.periods), c.text);
        // The due date depends on the end of the period, not on its start, which is why c.from is
        // not passed.
        EXPECT_EQ(vatDueDate(c.to, c.periods, c.days), c.due) << c.text;
    }
}

// Runs the reading stage alone, so the period and SIFINAL are set by hand instead of through
// PROCESA.
TEST_F(VatSummary, CollectsInvoicesCashBasisAndBankVat) {
    f.secondQuarter();
    RESUMENIVA run = summary();
    run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
    run.SIFINAL = false;
    ASSERT_TRUE(run.LEEDATOS());
    // Invoices 1 and 5 share type, rate and accounts and are added up: 1000 + 100, 210 + 21 and 52
    // + 5.20. The cash-basis invoice stays apart under 10001, that is 10000 plus its type 1, with
    // half its amounts. After the separator comes the bank movement, whose base is worked back
    // from the VAT: 10 at 10 % gives 100.
    EXPECT_EQ(describe(run.AREPERCUTIDO), (Lines{"1|21.00|4770000|1100.00|231.00|57.20|NN",
                                                 "2|10.00|4770010|500.00|50.00|0.00|NN",
                                                 "10001|21.00|4770000|100.00|21.00|0.00|NN", "-",
                                                 "2|10.00|4770010|100.00|10.00|0.00|NN"}));
    EXPECT_EQ(describe(run.ASOPORTADO), (Lines{"1|21.00|4720000|800.00|168.00|0.00|NN"}));
    // The opening entry's 60 plus the settlement of 40; the 500 dated before the opening is not
    // added again.
    EXPECT_DOUBLE_EQ(run.NDEVOLVERANTERIOR, 100);
    EXPECT_EQ(run.DFECHADEVOLVER, ymd(2025, 3, 31));
    // What the settlement must post on each account.
    EXPECT_EQ(settled(),
              (Lines{"4720000|0|168", "4770000|252|0", "4770010|60|0", "4770100|57.2|0"}));
    // Reading leaves the wait notice open; a full PROCESA run has closed it by the time it
    // returns, as the tests below check.
    EXPECT_TRUE(f.ui.waitIsOpen());
}

// VAT posted by a bank or extra movement on a type that also has a
// surcharge account: with both posted the surcharge gives the base, the
// later of the two; the surcharge account with nothing posted on it does
// not make it 0; surcharge alone gives its own.
TEST_F(VatSummary, BankVatOfATypeWithSurchargeKeepsItsBase) {
    struct Case {
        const char* name;
        double vat, surcharge;
        const char* row;
    };
    // Amounts are negative because output VAT is a credit in the journal. The bases follow from
    // the rates: 210 / 21 % and 52 / 5.2 % both give 1000, while 50 / 5.2 % gives 961.54 and wins
    // over the VAT's 1000 because surcharge is looked at last.
    const Case cases[] = {
        {"VAT only", -210, 0, "1|21.00|4770000|1000.00|210.00|0.00|NN"},
        {"VAT and surcharge", -210, -52, "1|21.00|4770000|1000.00|210.00|52.00|NN"},
        {"a surcharge out of proportion", -210, -50, "1|21.00|4770000|961.54|210.00|50.00|NN"},
        {"surcharge only", 0, -52, "1|21.00|4770000|1000.00|0.00|52.00|NN"},
    };
    for (const Case& c : cases) {
        // A new company per case keeps one case's journal rows out of the next. It lives inside
        // the fixture's own company and is destroyed first, so the settings unwind in the right
        // order.
        test::VatCompany company;
        if (c.vat != 0) company.addRow('B', 7, "4770000", c.vat, ymd(2025, 6, 5), 20);
        if (c.surcharge != 0) company.addRow('X', 8, "4770100", c.surcharge, ymd(2025, 6, 6), 21);
        RESUMENIVA run(nullptr, nullptr);
        run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
        run.SIFINAL = false;
        ASSERT_TRUE(run.LEEDATOS()) << c.name;
        // The separator comes first even though there are no invoice rows for it to follow.
        EXPECT_EQ(describe(run.AREPERCUTIDO), (Lines{"-", c.row})) << c.name;
    }
}

// Lines whose type number is 0 or less belong to the other side; a
// non-deductible line is listed but never settled.
TEST_F(VatSummary, OtherSideAndNonDeductibleLines) {
    // Type -1 on an issued invoice moves to the input side as type 1 with its signs turned: -100
    // and -21 become 100 and 21. The next invoice does the reverse, its 200 and 42 appearing as
    // -200 and -42 among the output rows.
    f.invoice("E", 1, ymd(2025, 4, 10), test::VatCompany::plain(-1, 21, "4720000", -100, -21));
    f.invoice("R", 1, ymd(2025, 4, 11), test::VatCompany::plain(0, 21, "4770000", 200, 42));
    f.invoice("R", 2, ymd(2025, 4, 12), Line{1, 21, "4720000", 50, 10.5, 0, "", 0, "S", "N"});
    RESUMENIVA run = summary();
    run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
    ASSERT_TRUE(run.LEEDATOS());
    EXPECT_EQ(describe(run.AREPERCUTIDO), (Lines{"0|21.00|4770000|-200.00|-42.00|0.00|NN"}));
    EXPECT_EQ(describe(run.ASOPORTADO), (Lines{"1|21.00|4720000|100.00|21.00|0.00|NN",
                                               "1|21.00|4720000|50.00|10.50|0.00|SN"}));
    // Input VAT is 21 and not 31.50, as the non-deductible 10.50 is left out. Negative output VAT
    // changes sides: -42 is left as 42 in HABER instead of as a negative DEBE.
    EXPECT_EQ(settled(), (Lines{"4720000|0|21", "4770000|0|42"}));
}

// Calls the carried-refund step on its own, so the result depends on the journal rows of the
// receivable account and not on any invoice.
TEST_F(VatSummary, CarriedRefundAtEitherEndOfThePeriod) {
    f.addRow('X', 1, "4700000", 500, ymd(2024, 12, 31), 1);
    f.addRow('X', 2, "4700000", 60, ymd(2025, 1, 1), 1, " ", 'A');
    f.addRow('X', 3, "4700000", 40, ymd(2025, 3, 31), 30, " ", 'P');
    f.addRow('X', 4, "4700000", 7, ymd(2025, 5, 2), 40);
    f.addRow('X', 5, "4700000", 1000, ymd(2025, 6, 30), 50, " ", 'P');
    f.addRow('X', 6, "4700000", -3, ymd(2025, 6, 30), 51);
    // The opening entry's head row starts the accounting year.
    f.addRow('X', 2, "", 0, ymd(2025, 1, 1), 1, " ", 'A');
    // Comes after the opening rows are in the journal, so that the accounting year they start is
    // there to be recorded.
    settings::companySettings().GRABARPERIODOSCONTABLES();
    struct Case {
        bool final;
        double carried;
        Date taken;
    };
    // At the end the settlement of the last day is left out.
    for (const Case& c : {Case{false, 100, ymd(2025, 3, 31)}, Case{true, 104, ymd(2025, 6, 30)}}) {
        RESUMENIVA run = summary();
        run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
        run.SIFINAL = c.final;
        run.MIRAIVADEVOLVERANTERIOR();
        EXPECT_DOUBLE_EQ(run.NDEVOLVERANTERIOR, c.carried) << c.final;
        EXPECT_EQ(run.DFECHADEVOLVER, c.taken);
    }
    // A period that starts an accounting year takes its opening entry.
    RESUMENIVA run = summary();
    // The first day of the period is also the first of the accounting year, so the balance is
    // taken on 1 January, not 31 December: the opening 60 counts, and the later 40 does not.
    run.AFECHAS = {ymd(2025, 1, 1), ymd(2025, 3, 31)};
    run.SIFINAL = false;
    run.MIRAIVADEVOLVERANTERIOR();
    EXPECT_DOUBLE_EQ(run.NDEVOLVERANTERIOR, 60);
    EXPECT_EQ(run.DFECHADEVOLVER, ymd(2025, 1, 1));
    // Without a receivable account nothing is carried.
    settings::companySettings().IVADEBE.clear();
    // The previous call left 1 January here; clearing it lets the last check show that no date is
    // set when there is no receivable account.
    run.DFECHADEVOLVER = {};
    run.MIRAIVADEVOLVERANTERIOR();
    EXPECT_DOUBLE_EQ(run.NDEVOLVERANTERIOR, 0);
    EXPECT_TRUE(run.DFECHADEVOLVER.empty());
}

// The data file of the period: every invoice kept with its due dates,
// payments and VAT lines, then handed to the spreadsheet script.
TEST_F(VatSummary, DataFileForTheSpreadsheetScript) {
    f.secondQuarter();
    f.addAccount("4300000", "CLIENTES VARIOS");
    f.addParty(data::kClientes, 3, "CLIENTE = TRES  ", "B12345678");
    f.addParty(data::kProveedores, 7, "PROVEEDOR SIETE", "X1234567Z");
    auto& issued = *f.registry.N<data::FEMITIDAS>(data::kEmitidas);
    // Leaves the table on the wanted record, so the setters that follow write to that invoice. The
    // number must exist, since a match is the loop's way out.
    const auto invoice = [&issued](double number) {
        issued.GOTOP();
        while (issued.NUMERO() != number) issued.SKIP();
    };
    invoice(1);
    // An invoice booked on an account instead of a customer: the file gives the account's title
    // with "* " in front as its party.
    issued.CLCUENTA("4300000");
    issued.TOTAL(1262);
    issued.FREGISTRO(ymd(2025, 4, 11));
    issued.REGISTRO(12);
    invoice(2);
    issued.CLIENTE(3);
    invoice(5);
    // A negative customer number points at a supplier, here 7, and the file marks the party as
    // "Autofactura".
    issued.CLIENTE(-7);
    // A customer number with no record.
    invoice(4);
    issued.CLIENTE(99);
    auto& received = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    received.GOTOP();
    received.PROVEEDOR(7);
    // Invoice 1 falls due once and was paid in part by a movement that is
    // gone.
    auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    // Tied to the invoice by kind "E" and TPNUMERO 1; its own NUMERO 1 is what the payment below
    // refers to in VTO.
    ASSERT_TRUE(dueDates.APPEND());
    dueDates.NUMERO(1);
    dueDates.TIPO("E");
    dueDates.TPNUMERO(1);
    dueDates.FECHA(ymd(2025, 5, 10));
    dueDates.IMPORTE(1262);
    auto& banks = *f.registry.N<data::FBANCOS>(data::kBancos);
    ASSERT_TRUE(banks.APPEND());
    banks.FIELDPUT("NUMERO", runtime::Value(2));
    banks.FIELDPUT("NOMBRE", runtime::Value("BANCO DOS"));
    auto& payments = *f.registry.N<data::FPAGOS>(data::kPagos);
    // Names bank movement 55, which is not in the journal. The payment's date therefore comes out
    // blank, while its amount and the bank's name are still written.
    ASSERT_TRUE(payments.APPEND());
    payments.BANCO(2);
    payments.NUMERO(55);
    payments.IMPORTE(1000.5);
    payments.VTO(1);

    RESUMENIVA run = summary();
    run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
    ASSERT_TRUE(run.LEEDATOS());
    const std::filesystem::path file = f.folder() / "IVA_20250401_20250630.dat";
    const std::string text = test::readFile(file);
    // An empty date keeps its separators, and the blanks for the year are four or two depending on
    // the SIGLO setting.
    const std::string blank =
        "  /  /" + std::string(settings::programSettings().SIGLO ? 4 : 2, ' ');
    Lines lines;
    // Cuts the file at CR LF. The assertion also ends the test when a line has no terminator,
    // since adding 2 to npos would wrap the position round.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    const auto block = [&lines](std::size_t from, std::size_t count) {
        return Lines(lines.begin() + static_cast<long>(from),
                     lines.begin() + static_cast<long>(std::min(lines.size(), from + count)));
    };
    // The first invoice, on an account, with its due date and payment.
    const Lines first = block(0, 28);
    // Skips the first two lines, checked separately below, and compares the next 24 as one block,
    // because their order matters: general data, due date, its payment, then the VAT line.
    EXPECT_EQ(Lines(first.begin() + 2, first.begin() + 26), (Lines{"AGENTE=* CLIENTES VARIOS",
                                                                   "NIF=",
                                                                   "NUMERO=1",
                                                                   "FECHA=" + date(2025, 4, 10),
                                                                   "FREGISTRO=" + date(2025, 4, 11),
                                                                   "TOTAL=1.262,00",
                                                                   "CCAJA=N",
                                                                   "REGISTRO=12",
                                                                   "[VTO]",
                                                                   "VTO_FECHA=" + date(2025, 5, 10),
                                                                   "VTO_IMPORTE=1.262,00",
                                                                   "[PAGO]",
                                                                   "PAGO_FECHA=" + blank,
                                                                   "PAGO_IMPORTE=1.000,50",
                                                                   "PAGO_BANCO=BANCO DOS",
                                                                   "[IVA]",
                                                                   "IVA_TIPO=repercutido",
                                                                   "IVA_IVA=21",
                                                                   "IVA_RE=5,2",
                                                                   "IVA_BINVERSION=N",
                                                                   "IVA_NODEDU=N",
                                                                   "IVA_IVA_TOTAL=210,00",
                                                                   "IVA_RE_TOTAL=52,00",
                                                                   "IVA_BASE=1.000,00"}))
        << ::testing::PrintToString(first);
    EXPECT_EQ(first[0], "[EMITIDA]");
    EXPECT_EQ(first[1].substr(0, 11), "NUMFACTURA=");
    const auto has = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // The "=" inside the customer's name is kept as it stands and the name loses its trailing
    // blanks, while the tax number keeps its padding. The bare "TOTAL=" comes from invoices for
    // which no total was stored.
    for (const std::string& line :
         {std::string("AGENTE=CLIENTE = TRES"), std::string("NIF=B12345678           "),
          std::string("AGENTE=Autofactura : PROVEEDOR SIETE"),
          std::string("NIF=X1234567Z           "), std::string("[RECIBIDA]"),
          std::string("AGENTE=PROVEEDOR SIETE"), std::string("IVA_TIPO=soportado"),
          std::string("IVA_RATIO=0,500000"), std::string("TOTAL=")})
        EXPECT_TRUE(has(line)) << line << "\n" << text;
    // A party that is not found gives neither a name nor a tax number.
    const auto fourth = std::find(lines.begin(), lines.end(), "NUMERO=4");
    ASSERT_NE(fourth, lines.end());
    EXPECT_EQ(Lines(fourth - 2, fourth), (Lines{"AGENTE=", "NIF="}));
    // The July invoice is not in the file; the cash-basis one is, with its
    // ratio as the last key of its line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[EMITIDA]"), 4);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[RECIBIDA]"), 1);
    const auto ratio = std::find(lines.begin(), lines.end(), "IVA_RATIO=0,500000");
    ASSERT_NE(ratio, lines.end());
    // The base written is already the paid part, 100 of 200, so a reader of the file must not
    // apply the ratio to it again.
    EXPECT_EQ(*(ratio - 1), "IVA_BASE=100,00");

    // The script was asked to make the spreadsheet beside the file.
    EXPECT_EQ(test::dbfreadFields(f.runnerParameters(), "NOMBRE,TEXTO"),
              (Lines{"ORIGEN|" + core::CARPETABIN + "exten\\internas\\varios\\reportIVA.py",
                     "FDATOS|" + file.string(),
                     "CDESTINO|" + (f.folder() / "IVA_20250401_20250630.xls").string()}));
}

// The one invoice is dated ten days after the quarter ends, so the tables are not empty but the
// period is.
TEST_F(VatSummary, EmptyPeriodPrintsNothing) {
    f.invoice("E", 1, ymd(2025, 7, 10), test::VatCompany::plain(1, 21, "4770000", 100, 21));
    RESUMENIVA run = summary();
    run.PROCESA(quarter());
    EXPECT_EQ(f.ui.texts(What::Message), (Lines{"No hay datos en este periodo"}));
    EXPECT_TRUE(f.requests.empty());
    EXPECT_TRUE(f.ui.texts(What::Ask).empty());
    EXPECT_FALSE(f.ui.waitIsOpen());
    // The data file is made, empty, and the script still runs.
    EXPECT_EQ(test::readFile(f.folder() / "IVA_20250401_20250630.dat"), "");
    EXPECT_TRUE(std::filesystem::exists(f.runnerParameters()));

    // An installation without the runner says nothing about it.
    std::filesystem::remove(f.programFolder.runnerFolder() / "exten.exe");
    // Drops the first run's message so that the comparison below sees the second run alone.
    f.ui.clear();
    summary().PROCESA(quarter());
    EXPECT_EQ(f.ui.texts(What::Message), (Lines{"No hay datos en este periodo"}));
}

// The whole run: the printed summary to the cent, then the settlement with
// the carried refund offset and the rest due on 25 July.
TEST_F(VatSummary, PrintsAndSettlesTheQuarter) {
    f.secondQuarter();
    // The first yes creates the entry, the second offsets the carried 100.
    f.ui.answerYes().answerYes();
    RESUMENIVA run = summary();
    run.PROCESA(quarter());
    ASSERT_EQ(f.requests.size(), 1u);
    EXPECT_EQ(f.requests[0].job, 210);
    EXPECT_EQ(f.requests[0].workTitle,
              "Resumen de IVA del periodo " + date(2025, 4, 1) + "-" + date(2025, 6, 30));
    EXPECT_FALSE(f.ui.waitIsOpen());
    const Lines printed = f.printedRows();
    const auto has = [&printed](const std::string& row) {
        return std::find(printed.begin(), printed.end(), row) != printed.end();
    };
    // The total of 369.20 adds VAT and surcharge: 231 + 57.20 + 50 + 21 + 10. Less the input VAT
    // of 168 it leaves 201.20 to pay. The carried 100 is shown beside it and not subtracted,
    // because the user decides on the offset later.
    for (const std::string& row :
         {std::string("IVA Repercutido"), std::string("IVA Soportado"),
          std::string("GENERAL 21%|Base :|1.100,00|IVA (4770000):|21,00|231,00|R.Eq "
                      "(4770100):|5,20%|57,20"),
          std::string("REDUCIDO 10%|Base :|500,00|IVA (4770010):|10,00|50,00"),
          std::string("CC GENERAL 21%|Base :|100,00|IVA (4770000):|21,00|21,00"),
          std::string("* Registrado en Bancos/Extras"),
          std::string("REDUCIDO 10%|Base :|100,00|IVA (4770010):|10,00|10,00"),
          std::string("Total :|1.800,00|369,20"),
          std::string("SOPORTADO 21%|Base :|800,00|IVA (4720000):|21,00|168,00"),
          std::string("Total :|800,00|168,00"), std::string("Total IVA Repercutido :|369,20"),
          std::string("Total IVA Soportado :|168,00"), std::string("Importe a pagar :|201,20"),
          std::string("A cobrar periodo anterior :|100,00|Saldo cta 4700000 al " +
                      date(2025, 3, 31)),
          std::string("Suma bases IVA Repercutido :|1.800,00"),
          std::string("Suma bases IVA Soportado :|800,00"), std::string("Diferencia :|1.000,00")})
        EXPECT_TRUE(has(row)) << row << "\n" << ::testing::PrintToString(printed);
    // No line of the quarter is marked as investment goods, so that section's heading must be
    // absent.
    EXPECT_FALSE(has("IVA Repercutido - Bienes de Inversión"));

    // Messages are single-byte Windows-1252 text, so the accented characters are written as byte
    // escapes and not as UTF-8.
    EXPECT_EQ(f.ui.texts(What::Ask),
              (Lines{"\xBF Creamos el asiento de Regularizaci\xF3n del IVA en Mov. Extras ?",
                     "La cuenta 4700000 tiene un saldo de 100,00\r\n\r\n\xBF Lo descontamos del "
                     "importe a pagar en este periodo ?"}));
    auto& extras = *f.registry.N<data::FEXTRAS>(data::kExtras);
    auto& lines = *f.registry.N<data::FEXAPUNTES>(data::kExapun);
    auto& dueDates = *f.registry.N<data::FVENCIMIENTOS>(data::kVencimientos);
    EXPECT_EQ(test::readTableRows(extras, "NUMERO,FECHA,TIPO,TEXTO"),
              (Lines{"1|2025-06-30|P|REGUL. IVA 2 TRIM/2025"}));
    // Input accounts are credited and output accounts debited for the amounts left on the chart,
    // then the balance is closed: 201.20 less the offset of 100 gives 101.20 payable, and the 100
    // clears the receivable account. Both sides add up to 369.20.
    EXPECT_EQ(test::readTableRows(lines, "NUMERO,EXTRA,CUENTA,AYUDA,DH,IMPORTE"),
              (Lines{"1|1|4720000|IVA SOPORTADO|H|168", "2|1|4770000|IVA REPERCUTIDO|D|252",
                     "3|1|4770010|IVA REPERCUTIDO REDUCIDO|D|60",
                     "4|1|4770100|RECARGO EQUIVALENCIA|D|57.2",
                     "5|1|4750000|H.P. ACREEDORA POR IVA|H|101.2",
                     "6|1|4700000|H.P. DEUDORA POR IVA-COMPENSACION|H|100"}));
    EXPECT_EQ(test::readTableRows(dueDates, "TIPO,TPNUMERO,FECHA,IMPORTE,PENDIENTE"),
              (Lines{"X|5|2025-07-25|-101.2|-101.2"}));
    double balance = 0;
    int rows = 0;
    for (const test::JournalRow& r : f.readJournal()) {
        if (r.tipo != "X" || r.numero != 1 || r.cuenta.empty()) continue;
        EXPECT_EQ(r.tpasiento, "P");
        EXPECT_EQ(r.fecha, "2025-06-30");
        balance += r.importe;
        ++rows;
    }
    // Without the count, a filter that matched no rows would pass the balance check with 0.
    EXPECT_EQ(rows, 6);
    EXPECT_NEAR(balance, 0, 0.001);
}

// What the summary would leave on the chart for the settlement: output VAT
// on 4770000, input VAT on 4720000.
bool leaveToSettle(test::VatCompany& company, double output, double input) {
    data::FCUENTAS& chart = company.accounts();
    chart.SETORDER(1);
    if (!chart.SEEK(runtime::Value("4770000"))) return false;
    chart.DEBE(output);
    if (!chart.SEEK(runtime::Value("4720000"))) return false;
    chart.HABER(input);
    return true;
}

// The settlement from the amounts left on the chart: refunds, offsets of a
// carried refund and a balanced period.
TEST(VatSettlement, LinesForEachBalance) {
    struct Case {
        const char* name;
        double output, input, carried;
        bool offset;
        Lines lines;
        Lines dueDates;
    };
    // The first four cases owe 2100 - 1300 = 800. A carried 300 lowers that to 500 if accepted,
    // and a carried 1000 is used up to 800, which leaves no payable line and no due date. With
    // output of 900 the result is a refund of 400 debited to the receivable account, and equal
    // sides need no closing line.
    const Case cases[] = {
        {"to pay",
         2100,
         1300,
         0,
         true,
         {"4720000|H|1300", "4770000|D|2100", "4750000|H|800"},
         {"X|3|2025-07-25|-800"}},
        {"offset",
         2100,
         1300,
         300,
         true,
         {"4720000|H|1300", "4770000|D|2100", "4750000|H|500", "4700000|H|300"},
         {"X|3|2025-07-25|-500"}},
        {"offset declined",
         2100,
         1300,
         300,
         false,
         {"4720000|H|1300", "4770000|D|2100", "4750000|H|800"},
         {"X|3|2025-07-25|-800"}},
        {"offset above the amount due",
         2100,
         1300,
         1000,
         true,
         {"4720000|H|1300", "4770000|D|2100", "4700000|H|800"},
         {}},
        {"to refund",
         900,
         1300,
         300,
         true,
         {"4720000|H|1300", "4770000|D|900", "4700000|D|400"},
         {}},
        {"balanced", 1300, 1300, 300, true, {"4720000|H|1300", "4770000|D|1300"}, {}},
    };
    for (const Case& c : cases) {
        test::VatCompany company;
        ASSERT_TRUE(leaveToSettle(company, c.output, c.input));
        company.ui.answerYes();
        // The offset question comes up when there is both something to pay and something carried.
        // The answer is queued under the same condition, so that every queued answer matches a
        // question.
        if (c.carried > 0 && c.output > c.input) {
            if (c.offset) {
                company.ui.answerYes();
            } else {
                company.ui.answerNo();
            }
        }
        RESUMENIVA run(nullptr, nullptr);
        run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
        run.NDEVOLVERANTERIOR = c.carried;
        run.GENERAASIENTOIVA();
        Lines lines;
        for (const std::string& row : test::readTableRows(
                 *company.registry.N<data::FEXAPUNTES>(data::kExapun), "CUENTA,DH,IMPORTE"))
            lines.push_back(row);
        EXPECT_EQ(lines, c.lines) << c.name;
        // The user is told which entry was made.
        const auto journal = company.readJournal();
        // Nothing else was posted in this company, so the first journal row belongs to the new
        // entry and gives the number expected in the message.
        ASSERT_FALSE(journal.empty()) << c.name;
        EXPECT_EQ(company.ui.texts(What::Message).back(),
                  "Creado el asiento REGUL. IVA 2 TRIM/2025 n\xBA " +
                      std::to_string(static_cast<long>(journal.front().asiento)))
            << c.name;
        // X and 3 name the payable line, third after one input and one output line; cases without
        // that line expect no due date.
        EXPECT_EQ(test::readTableRows(*company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos),
                                      "TIPO,TPNUMERO,FECHA,IMPORTE"),
                  c.dueDates)
            << c.name;
    }
}

// The settlement's accounts come from the company settings: with the one
// it needs empty, nothing is written and the user is told which setting is
// missing and where it is set; the other one may stay empty.
TEST(VatSettlement, AnEmptySettingAccountIsRefusedBeforeWriting) {
    struct Case {
        const char* name;
        double output, input, carried;
        bool emptyToPay;
        const char* missing;
    };
    // The account needed depends on the result: 800 to pay needs the payable one, while an offset
    // of 300 or a refund of 400 needs the receivable one.
    const Case cases[] = {
        {"to pay", 2100, 1300, 0, true, "Cuentas Regularizaci\xF3n IVA > A Pagar"},
        {"offset", 2100, 1300, 300, false, "Cuentas Regularizaci\xF3n IVA > A Devolver"},
        {"to refund", 900, 1300, 0, false, "Cuentas Regularizaci\xF3n IVA > A Devolver"},
    };
    for (const Case& c : cases) {
        test::VatCompany company;
        // Cleared after the company is built, since its constructor fills both accounts; its
        // destructor later puts the earlier values back.
        if (c.emptyToPay)
            settings::companySettings().IVAHABER.clear();
        else
            settings::companySettings().IVADEBE.clear();
        ASSERT_TRUE(leaveToSettle(company, c.output, c.input));
        company.ui.answerYes().answerYes();
        // How many questions come up before the refusal differs between cases, so a leftover yes
        // must not count as an error.
        company.ui.allowUnusedAnswers();
        RESUMENIVA run(nullptr, nullptr);
        run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
        run.NDEVOLVERANTERIOR = c.carried;
        run.GENERAASIENTOIVA();
        const Lines errors = company.ui.texts(What::Message);
        // Exactly one message, so the refusal is not followed by the text announcing an entry.
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].find(std::string("Par\xE1metros > Cuentas > ") + c.missing),
                  std::string::npos)
            << c.name << ": " << errors[0];
        // Stricter than the checks after a failed write further down: here there may be no rows at
        // all, not even deleted ones, because the account is checked before anything is appended.
        for (const int table : {data::kExtras, data::kExapun, data::kVencimientos})
            EXPECT_TRUE(test::readTableRows(*company.registry.N(table), "NUMERO").empty())
                << c.name << " " << table;
        EXPECT_TRUE(company.readJournal().empty()) << c.name;
    }
}

// An exempt line shows "Exento" for its rate and no VAT account; a
// surcharge rate keeps its "%" on the printed page.
TEST_F(VatSummary, AnExemptRateAndASurchargeRatePrintAsWritten) {
    f.invoice("E", 1, ymd(2025, 4, 10),
              Line{1, 21, "4770000", 1000, 210, 5.2, "4770100", 52, "N", "N"});
    f.invoice("E", 2, ymd(2025, 4, 11), test::VatCompany::plain(3, 0, "", 400, 0));
    // Declines the settlement, as this test is about the printed page.
    f.ui.answerNo();
    summary().PROCESA(quarter());
    const Lines printed = f.printedRows();
    // The exempt line adds to the base total but not to the VAT: 1000 + 400 = 1400 and 210 + 52 =
    // 262.
    for (const std::string& row :
         {std::string("GENERAL 21%|Base :|1.000,00|IVA (4770000):|21,00|210,00|R.Eq "
                      "(4770100):|5,20%|52,00"),
          std::string("EXENTO|Base :|400,00|IVA:|Exento"), std::string("Total :|1.400,00|262,00")})
        EXPECT_NE(std::find(printed.begin(), printed.end(), row), printed.end())
            << row << "\n"
            << ::testing::PrintToString(printed);
}

TEST_F(VatSummary, NothingToSettleOrDeclined) {
    // With no amounts on the chart, even a yes creates no entry and the user is told so.
    f.ui.answerYes();
    RESUMENIVA run = summary();
    run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
    run.GENERAASIENTOIVA();
    EXPECT_EQ(f.ui.texts(What::Message), (Lines{"No hay datos para generar el asiento"}));
    auto& chart = f.accounts();
    chart.SETORDER(1);
    ASSERT_TRUE(chart.SEEK(runtime::Value("4770000")));
    // Now there is something to settle, so the no is what keeps the movements table empty.
    chart.DEBE(10);
    f.ui.answerNo();
    run.GENERAASIENTOIVA();
    EXPECT_TRUE(test::readTableRows(*f.registry.N<data::FEXTRAS>(data::kExtras), "NUMERO").empty());
}

// A settlement that fails half way leaves nothing behind: no movement, no
// lines, no journal entry.
TEST_F(VatSummary, AFailedSettlementWritesNothing) {
    f.secondQuarter();
    f.ui.answerYes().answerYes();
    // The hook is global and makes the settlement throw part way through. It is reset right after
    // the run, before anything else can settle and fail as well.
    setVatSettlementStepHook([] { throw std::runtime_error("disco lleno"); });
    RESUMENIVA run = summary();
    EXPECT_THROW(run.PROCESA(quarter()), std::runtime_error);
    setVatSettlementStepHook(nullptr);
    for (const int table : {data::kExtras, data::kExapun, data::kVencimientos}) {
        // Rows already appended cannot vanish from the table, but they must be marked deleted,
        // which the listing shows as a leading "*".
        for (const std::string& row : test::readTableRows(*f.registry.N(table), "NUMERO"))
            EXPECT_EQ(row.substr(0, 1), "*") << table;
    }
    for (const test::JournalRow& r : f.readJournal())
        EXPECT_TRUE(r.tipo != "X" || r.numero != 1 || r.deleted) << r.cuenta;
}

// A table that refuses the settlement's append: the user is told that one
// write failure, not that an entry was made, and nothing of it stays: no
// movement, no lines, no due date, no journal entry.
TEST(VatSettlement, ARefusedAppendLeavesNothingAndSaysNoEntryWasMade) {
    // Refuses first the movement itself and then its lines; in the second case the movement is
    // already written and has to be undone.
    for (const int refusing : {data::kExtras, data::kExapun}) {
        test::VatCompany company;
        ASSERT_TRUE(leaveToSettle(company, 2100, 1300));
        // One yes is enough: nothing is carried over, so the offset question is not asked.
        company.ui.answerYes();
        company.registry.N(refusing)->SOLOLECTURA(true);
        RESUMENIVA run(nullptr, nullptr);
        run.AFECHAS = {ymd(2025, 4, 1), ymd(2025, 6, 30)};
        run.GENERAASIENTOIVA();
        // Lifted again before the tables are examined, so the refusal covers the settlement alone.
        company.registry.N(refusing)->SOLOLECTURA(false);
        const Lines told = company.ui.texts(What::Message);
        ASSERT_EQ(told.size(), 1u) << refusing;
        EXPECT_NE(told[0].find("No se ha podido escribir"), std::string::npos) << told[0];
        for (const int table : {data::kExtras, data::kExapun, data::kVencimientos})
            for (const std::string& row : test::readTableRows(*company.registry.N(table), "NUMERO"))
                EXPECT_EQ(row.substr(0, 1), "*") << refusing << " " << table;
        // This company had no postings of its own, so any journal row that is not deleted would
        // come from the refused settlement.
        for (const test::JournalRow& r : company.readJournal())
            EXPECT_TRUE(r.deleted) << refusing << " " << r.cuenta;
    }
}

// The check before the summary: not built yet, it says so and the summary
// goes on; with errors the user may stop.
TEST_F(VatSummary, DataCheckBeforeTheSummary) {
    f.secondQuarter();
    VatSummaryOptions o = quarter();
    o.control = true;
    // Without the settlement entry there is no question at the end, so the first run needs no
    // queued answers.
    o.asiento = false;
    summary().PROCESA(o);
    ASSERT_EQ(f.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(f.ui.texts(What::Message)[0].find("Control de ficheros"), std::string::npos);
    EXPECT_EQ(f.requests.size(), 1u);

    // A shared set of callbacks. The first run found it empty and went on to print; the second
    // finds a check that reports two errors and a file.
    VatSummaryCheckServices& services = vatSummaryCheckServices();
    std::vector<std::string> shown;
    Date checkedTo;
    services.PROCESA = [&](platform::WindowHandle, Date, Date to) {
        checkedTo = to;
        return VatSummaryCheckServices::Result{2, "errores.htm"};
    };
    services.MUESTRA = [&](const std::string& file) { shown.push_back(file); };
    // The yes opens the error file and the no stops the run, so the report count stays at the 1
    // left by the first run.
    f.ui.answerYes().answerNo();
    summary().PROCESA(o);
    // The callbacks hold references to locals of this test and must be gone before it returns.
    services = {};
    EXPECT_EQ(checkedTo, ymd(2025, 6, 30));
    EXPECT_EQ(shown, (Lines{"errores.htm"}));
    EXPECT_EQ(f.requests.size(), 1u);
}

}  // namespace
}  // namespace vyr::taxbooks
