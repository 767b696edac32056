/*
 * Checks what a remittance hands to the outside: the export rows, the parameters and file name
 * that go with them, and the variables and detail lines of its print. The fixture stores one
 * customer with three issued invoices and a due date for each, plus one due date of a received
 * invoice that the export has to turn away. The tests build an unsaved remittance, add due dates
 * or direct lines to it, and pass it to the export functions or to the print protocol, which keeps
 * its place between detail calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/posting_services.h"
#include "accounting_company.h"
#include "bank_rows.h"
#include "data/fbancos.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "treasury/bank_settlements.h"
#include "treasury/remittance_export.h"
#include "treasury/treasury_days.h"
#include "treasury/treasury_services.h"
#include "ui/desformatea.h"

namespace vyr::treasury {
namespace {

using vyr::test::day;

class RemittanceExportTest : public ::testing::Test {
protected:
    RemittanceExportTest() {
        installTreasury();
        auto& customers = *company.registry.N<data::FCLIENTES>(data::kClientes);
        EXPECT_TRUE(customers.APPEND());
        customers.NUMERO(7);
        customers.NOMBRE("CLIENTE SIETE");
        customers.CUENTA("4300007");
        customers.BANCO_DIG("ES7620770024003102575766");
        EXPECT_TRUE(customers.COMMIT());
        auto& invoices = *company.registry.N<data::FEMITIDAS>(data::kEmitidas);
        for (double n : {1, 2, 3}) {
            EXPECT_TRUE(invoices.APPEND());
            invoices.NUMERO(n);
            invoices.CLIENTE(7);
            invoices.FECHA(day(1));
        }
        EXPECT_TRUE(invoices.COMMIT());
        // Due date n belongs to issued invoice n and is worth 10 times n, so an amount in a result
        // tells which due date it came from. Number 4 names document 1 too, but as a received
        // invoice, which makes its kind the reason for refusing it.
        for (double n : {1, 2, 3}) addDueDate(n, "E", n, 10 * n);
        addDueDate(4, "R", 1, 40);
    }
    ~RemittanceExportTest() override {
        // installTreasury fills global service tables, so they are emptied here and the next test
        // starts without them.
        accounting::postingServices() = {};
        bankSettlementServices() = {};
    }
    void addDueDate(double number, const char* kind, double document, double amount) {
        test::addDueDate(*company.registry.N<data::FVENCIMIENTOS>(data::kVencimientos), number,
                         kind, document, day(20), amount);
    }
    // Without arguments the remittance has no due date of its own and no bank. The tests that need
    // either pass it in, since both change the parameters of the export.
    Remittance remittance(runtime::Date dueDate = {}, int bank = 0) {
        Remittance r;
        r.start({"REMESA", day(10), "4310000", bank, dueDate});
        return r;
    }

    test::AccountingCompany company{7};
};

TEST_F(RemittanceExportTest, OnlyIssuedInvoicesOfKnownCustomersGoAndTheRestIsNamed) {
    Remittance r = remittance();
    // The due date to be refused stands between two good ones. The rows must therefore close up,
    // 10, 20, 30, in the order of adding, instead of stopping at the refusal or leaving a gap.
    r.addDueDates({1, 2, 4, 3});
    r.addDirect("6260000", 5);
    const RemittanceExport data = remittanceExportRows(r);
    ASSERT_EQ(data.rows.size(), 3u);
    EXPECT_EQ(data.rows[0].IMPORTE, 10);
    EXPECT_EQ(data.rows[1].IMPORTE, 20);
    EXPECT_EQ(data.rows[2].IMPORTE, 30);
    EXPECT_EQ(data.rows[0].NOMBRE, "CLIENTE SIETE");
    EXPECT_EQ(data.rows[0].BANCO_DIG, "ES7620770024003102575766");
    EXPECT_EQ(data.rows[0].FVTO, day(20));
    EXPECT_EQ(data.refused.size(), 2u);  // the received invoice's and the direct line
}

// TEXTO1 carries the first text line of each invoice's delivery notes, as
// the programs' installed reader gives it for that invoice.
TEST_F(RemittanceExportTest, EachRecordTakesTheFirstLineOfItsInvoicesNotes) {
    // The reader of note lines is a global and the replacement captures a local vector by
    // reference, so the installed one is put back before the test ends.
    const RemittanceNoteLine saved = remittanceNoteLine();
    std::vector<double> asked;
    remittanceNoteLine() = [&asked](double invoice) {
        asked.push_back(invoice);
        return "LINEA " + std::to_string(static_cast<int>(invoice));
    };
    Remittance r = remittance();
    r.addDueDates({1, 2});
    const RemittanceExport data = remittanceExportRows(r);
    remittanceNoteLine() = saved;
    ASSERT_EQ(data.rows.size(), 2u);
    ASSERT_EQ(asked.size(), 2u);
    // The expected text is built from the invoice numbers the reader was asked for, so the check
    // ties each row to its own question without assuming which number is passed.
    EXPECT_EQ(data.rows[0].TEXTO1, "LINEA " + std::to_string(static_cast<int>(asked[0])));
    EXPECT_EQ(data.rows[1].TEXTO1, "LINEA " + std::to_string(static_cast<int>(asked[1])));
    EXPECT_NE(asked[0], asked[1]) << "each row asks for its own invoice";
}

TEST_F(RemittanceExportTest, TheParametersNameTheBankOfTheFirstOwnDueDate) {
    auto& banks = *company.registry.N<data::FBANCOS>(data::kBancos);
    test::addBank(banks, 1, "BANCO NORTE", "5720001");
    banks.NUMCTA("ES1000000000000000000001");
    EXPECT_TRUE(banks.COMMIT());
    const auto names = [](const std::vector<output::ParameterRow>& rows) {
        std::vector<std::string> out;
        for (const output::ParameterRow& p : rows) out.push_back(p.nombre);
        return out;
    };
    // A bank and a due date of its own add BANCO and NUMERO_CUENTA to the list, which makes seven
    // parameters. Without them there are five, and FVTO is still the last one, filled with today's
    // date.
    const auto withBank = remittanceParameters(remittance(day(25), 1), "s.py", "", "d.dbf");
    EXPECT_EQ(names(withBank), (std::vector<std::string>{"ORIGEN", "DESTINO", "DECIMALES", "FDATOS",
                                                         "BANCO", "NUMERO_CUENTA", "FVTO"}));
    EXPECT_EQ(withBank.back().texto, ui::dateText(day(25)));
    const auto none = remittanceParameters(remittance(), "s.py", "", "d.dbf");
    EXPECT_EQ(names(none).back(), "FVTO");
    EXPECT_EQ(none.back().texto, ui::dateText(runtime::Date::today()));
    EXPECT_EQ(none.size(), 5u);
}

TEST_F(RemittanceExportTest, TheDefaultFileName) {
    settings::companySettings().INICIALEXP = "EMP";
    // The name is the company's prefix, then RM, then the date as day, month and two-digit year: 5
    // March 2024 gives EMP + RM + 050324.
    EXPECT_EQ(remittanceFileName(runtime::Date::fromYmd(2024, 3, 5)), "EMPRM050324");
}

TEST_F(RemittanceExportTest, DetailLinesAndVariablesOfThePrint) {
    Remittance r = remittance();
    r.addDueDates({1, 2, 3});
    r.addDirect("6260000", 5);
    r.notes = "PRIMERA\r\nSEGUNDA";
    RemittancePrintProtocol print(r);
    // Starting the job also puts the print at its first detail line. Four lines are counted: the
    // three due dates and the direct one. The remittance's own account line is left out.
    EXPECT_EQ(print.FMINITRABAJO(1).size(), 7u);
    EXPECT_EQ(print.FMNUMAPUNTES(), 4);
    const std::vector<printing::SheetColumn> plain{{runtime::Symbol("COBRO"), "N"}};
    std::vector<std::string> shown;
    // One more row is asked for than there are lines, to show that a row past the end comes back
    // blank.
    for (int i = 0; i < 5; ++i) shown.push_back(print.FMAPUNTE(plain, i + 1)[0]);
    EXPECT_EQ(shown, (std::vector<std::string>{"10,00", "20,00", "30,00", "5,00", ""}));

    // The job is started again because the loop above has used up the lines. A column marked "S"
    // steps to the next line before it is filled, so one printed row shows 10,00 and 20,00 and the
    // following row goes on with 30,00 and 5,00.
    print.FMINITRABAJO(1);
    const std::vector<printing::SheetColumn> jump{{runtime::Symbol("COBRO"), "N"},
                                                  {runtime::Symbol("COBRO"), "S"}};
    EXPECT_EQ(print.FMAPUNTE(jump, 2), (std::vector<std::string>{"10,00", "20,00"}));
    EXPECT_EQ(print.FMAPUNTE(jump, 3), (std::vector<std::string>{"30,00", "5,00"}));

    // Notes are split at line breaks and counted from 1, and names are matched whatever their
    // case. A note past the last line is blank, whereas an unknown name prints eighteen plus
    // signs. TOTAL is 10 + 20 + 30 + 5 = 65.
    EXPECT_EQ(print.FMVARIABLE("nota_1"), "PRIMERA");
    EXPECT_EQ(print.FMVARIABLE("NOTA_3"), "");
    EXPECT_EQ(print.FMVARIABLE("TOTAL"), "65,00");
    EXPECT_EQ(print.FMVARIABLE("CUENTA"), "4310000");
    EXPECT_EQ(print.FMVARIABLE("OTRA"), std::string(18, '+'));
    // Without the editor's pages their families are unknown names.
    EXPECT_EQ(print.FMVARIABLE("CTA_431"), std::string(18, '+'));
    EXPECT_EQ(print.FMVARIABLE("IA_A"), std::string(18, '+'));
}

// The account and additional-information families are answered by the
// editor's pages, given the whole name and the letter; their catalogues go
// after and before the notes' one.
TEST_F(RemittanceExportTest, ThePagesAnswerTheirFamilies) {
    Remittance r = remittance();
    RemittancePrintProtocol print(r);
    RemittancePrintProtocol::PageVariables& pages = print.pages();
    pages.listInformation = [](std::vector<printing::FormatVariable>& list) {
        list.push_back({"Dato A", "IA_A"});
    };
    pages.information = [](const std::string& letter) { return "dato " + letter; };
    pages.listAccounts = [](std::vector<printing::FormatVariable>& list) {
        list.push_back({"Grupo cuentas 43", "CTA_43"});
    };
    pages.account = [](const std::string& name) { return "saldo " + name; };
    std::vector<std::string> names;
    for (const printing::FormatVariable& v : print.FMLISTAVARIABLES()) names.push_back(v.name);
    ASSERT_GE(names.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"FECHA", "TEXTO", "TOTAL", "VENCIMIENTO", "CUENTA",
                                        "NOMBRECUENTA", "IA_A"}));
    EXPECT_EQ(names[7], "NOTA_0");
    EXPECT_EQ(names.back(), "CTA_43");
    // The information page gets just the letter, upper-cased, while the account page gets the
    // whole name, also upper-cased. Code that fills these callbacks must expect the two different
    // forms.
    EXPECT_EQ(print.FMVARIABLE("ia_b"), "dato B");
    EXPECT_EQ(print.FMVARIABLE("cta_43"), "saldo CTA_43");
}

// VENCIMIENTO is the first live due date on the remittance's own account:
// one on another account, or one removed, is passed over.
TEST_F(RemittanceExportTest, TheDueDateVariableIsTheFirstOwnDueDate) {
    Remittance r = remittance();
    RemittancePrintProtocol print(r);
    EXPECT_EQ(print.FMVARIABLE("VENCIMIENTO"), "");
    // The first due date is on another account and must be skipped, although it is earlier and was
    // added first. The second names no account, so it counts as the remittance's own.
    r.dueDates().CREANUEVO(0, day(22), "5720001", false, 0, 0);
    r.dueDates().CREANUEVO(0, day(28));
    ASSERT_EQ(r.dueDates().NUMVENCIMIENTOS(), 2);
    EXPECT_EQ(print.FMVARIABLE("vencimiento"), ui::dateText(day(28)));
}

}  // namespace
}  // namespace vyr::treasury
