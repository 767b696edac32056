/*
 * Runs the issued-invoice print job over four known invoices and checks what comes out as text
 * lines, as merge rows and as a PDF read back. The fixture fills the shared tables, a scripted
 * print answers the options, and a replacement for the report window walks the rows and keeps the
 * request. Expected values follow from the fixture's amounts and dates, so changing an invoice
 * there shifts several tests at once. Tests that alter company settings, globals or accounting
 * hooks put them back, because these outlive a single test.
 */
#include "invoicing/windows/invoice_register.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounting/journal_print_services.h"
#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoice_register_fixture.h"
#include "invoicing/adjustment_lines.h"
#include "output/xfusion.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "support/scratch_tmp.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {
namespace {

using printing::CLCOLREPORT;
using runtime::Value;
using test::ymd;

using IssuedPrint = print_walk::ScriptedPrint<EMIIMPRESION>;
using print_walk::column;
using print_walk::Line;

// Customers 12 and 1, supplier 7. Invoices (NUMERO, series, date,
// registration date, customer): 1 A 2024-03-03 reg 03-05 customer 12 with
// three VAT lines; 2 B 2024-03-03 reg 03-04 customer 0 (account title
// "VARIOS") without VAT lines; 3 A 2024-03-03 self-invoice of supplier 7; 4
// A 2024-02-01 not registered, customer 1.
class InvoiceRegister : public print_walk::RegisterFixture<EMIIMPRESION, data::FEMITIDAS> {
protected:
    // PLNUMEMI receives the series masks, so series "A" with number 1 prints as "A1". Invoices are
    // appended in NUMERO order, which the tests rely on when they go to a record by its number.
    InvoiceRegister()
        : RegisterFixture(settings::companySettings().PLNUMEMI, data::kEmitidas, "R") {
        f.addAccount("4300000", "VARIOS");
        f.addAccount("7000000", "VENTAS NACIONALES  ");
        addParty(data::kClientes, 12, "CLIENTE DOCE", "4300012");
        addParty(data::kClientes, 1, "CLIENTE UNO", "4300001");
        addParty(data::kProveedores, 7, "PROVEEDOR SIETE", "4000007");
        add(1, "A", ymd(2024, 3, 3), ymd(2024, 3, 5), 12, 121);
        vat(1, 1, 21, 100, 21, "N", "S");
        vat(1, 2, 10, 50, 5, "N", "N");
        vat(1, 3, 4, 10, 0.4, "N", "N");
        add(2, "B", ymd(2024, 3, 3), ymd(2024, 3, 4), 0, 121);
        // The table still stands on the invoice just appended, so both setters change invoice 2.
        // Declaring 100 against a total of 121 gives the -21.00 expected in DIFTOTALDECL.
        invoices().CLCUENTA("4300000");
        invoices().TOTALDECL(100);
        // A negative customer number points to a supplier: -7 makes the party PROVEEDOR SIETE.
        add(3, "A", ymd(2024, 3, 3), ymd(2024, 3, 6), -7, 50);
        // The empty registration date keeps this invoice out of the register prints, while the
        // list prints still show it.
        add(4, "A", ymd(2024, 2, 1), {}, 1, 10);
    }

    // Returns void because ASSERT_TRUE needs a plain return; a failed append ends this helper but
    // not the constructor calling it.
    void addParty(int table, double number, const std::string& name, const std::string& account) {
        data::JSERVER& t = *f.registry.N(table);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NUMERO", Value(number));
        t.FIELDPUT("NOMBRE", Value(name));
        t.FIELDPUT("CUENTA", Value(account));
    }
    // Leaves the table on the new record, so the caller can go on setting fields. TOTALDECL starts
    // equal to TOTAL, which makes their difference zero unless the caller changes it.
    void add(double number, const char* series, runtime::Date date, runtime::Date registered,
             double customer, double total) {
        data::FEMITIDAS& t = invoices();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM(series);
        t.FECHA(date);
        t.FREGISTRO(registered);
        t.CLIENTE(customer);
        t.TOCUENTA("7000000");
        t.TOTAL(total);
        t.TOTALDECL(total);
    }
};

TEST_F(InvoiceRegister, ColumnSets) {
    print_walk::expectListSetEnds(FR_EMITIDAS, 42, "DIFTOTALDECL");
    // The label is in force only while the set is built, so the texts checked below were fixed at
    // that moment. Positions count from 0: column 42 of the check above would be list[41].
    const std::vector<CLCOLREPORT> list = print_walk::withVatLabel("IGIC", FR_EMITIDAS);
    EXPECT_EQ(list[17].CDESCRIPCION, "IGIC");
    EXPECT_EQ(list[21].CCABECERA, "%IGIC");
    EXPECT_FALSE(list[21].totalled()) << "rates are never totalled";
    EXPECT_EQ(list[32].CDESCRIPCION, "IGIC NO DEDUCIBLE");
    EXPECT_TRUE(list[5].totalled());

    const std::vector<CLCOLREPORT> book = print_walk::withVatLabel("IGIC", FR_IVAREP);
    ASSERT_EQ(book.size(), 19u);
    EXPECT_TRUE(book[0].SICAMPO && book[0].SIPORDEFECTO);
    EXPECT_EQ(book[16].CCABECERA, "Tipo de IGIC");
    EXPECT_FALSE(book[11].SIPORDEFECTO);

    // The account column takes its width from this global when the set is built. It goes back to
    // 7, the length of the fixture's account numbers, before the checks, so a failing one cannot
    // leave 9 behind.
    core::NDIGITOSCUENTA = 9;
    const std::vector<CLCOLREPORT> wide = FR_EMITIDAS();
    core::NDIGITOSCUENTA = 7;
    EXPECT_EQ(wide[14].SCLAVE.name(), "CLCUENTA");
    EXPECT_EQ(wide[14].NANCHODBF, 9);
    EXPECT_DOUBLE_EQ(wide[14].DANCHO, 15.8);
}

TEST_F(InvoiceRegister, ListJobPrintsTheListAsShown) {
    // The filter drops invoice 2, hence no "B2". A4 is present although it is not registered,
    // since job 4 prints the list and not the register.
    expectListPrintedAsShown(4, "CLIENTE", {"A1", "A3", "A4"},
                             {"CLIENTE DOCE", "PROVEEDOR SIETE", "CLIENTE UNO"},
                             "Listado de Facturas Emitidas", 2);
}

TEST_F(InvoiceRegister, CancelledOptionsPrintNothing) { expectCancelledPrintsNothing(4); }

// The register prints registered invoices only, selected and ordered by the
// registration date, and leaves no filter behind on the list's table.
TEST_F(InvoiceRegister, RegisterSelectsByRegistrationDate) {
    data::FEMITIDAS& t = invoices();
    t.SETORDER(2);
    RegisterPrintOptions options;
    options.all = false;
    // Both ends of the range are included: B2 was registered on 03-04 and A1 on 03-05, while A3 on
    // 03-06 falls outside. By invoice date none of them would match, as all three are dated 03-03.
    options.from = ymd(2024, 3, 4);
    options.to = ymd(2024, 3, 5);
    options.byDate = true;
    std::vector<Line> lines = print(options, 213, true, {"NUMREG"});
    EXPECT_EQ(column(lines, "NUMREG"), (std::vector<std::string>{"B2", "A1"}));
    EXPECT_EQ(request.workTitle, "Registro de Facturas Emitidas " + ui::dateText(ymd(2024, 3, 4)) +
                                     "-" + ui::dateText(ymd(2024, 3, 5)));
    EXPECT_EQ(request.columns[0].SCLAVE.name(), "REGISTRO");
    EXPECT_EQ(t.filterState().text, "") << "the list's table keeps its own filter";
    EXPECT_EQ(t.INDEXORD(), 2);

    // The from and to dates stay set but no longer count, so A3 joins the other two.
    options.all = true;
    lines = print(options, 213, true, {"NUMREG"});
    EXPECT_EQ(column(lines, "NUMREG"), (std::vector<std::string>{"B2", "A1", "A3"}));
    // All invoices: the dates of the first and last registered invoice in
    // the list's order, not the smallest and largest.
    EXPECT_EQ(request.workTitle, "Registro de Facturas Emitidas " + ui::dateText(ymd(2024, 3, 3)) +
                                     "-" + ui::dateText(ymd(2024, 3, 3)));
}

TEST_F(InvoiceRegister, OrderKeysPutSelfInvoicesLastAndGroupSeries) {
    RegisterPrintOptions options;
    options.byDate = true;
    options.selfBillingLast = true;
    options.groupSeries = true;
    const std::vector<Line> lines = print(options, 4, false, {"NUMREG"});
    // Self-invoices last outranks the series, so A3 comes after B2 despite being series A. Within
    // series A, A4 of 02-01 precedes A1 of 03-03.
    EXPECT_EQ(column(lines, "NUMREG"), (std::vector<std::string>{"A4", "A1", "B2", "A3"}));
}

// One line per VAT line: the invoice's own data on the first, the VAT
// columns on every one; an invoice without VAT lines still prints once.
TEST_F(InvoiceRegister, VatLineMode) {
    RegisterPrintOptions options;
    options.vatSeparate = true;
    const std::vector<Line> lines = print(
        options, 4, false, {"NUMREG", "CLIENTE", "TOTAL", "NETO", "IVA", "PIVA", "FECHA", "IRPFI"});
    // Three lines for invoice 1 and one for each of the other three invoices.
    ASSERT_EQ(lines.size(), 6u);
    // Later VAT lines show TOTAL as zero, so adding up the column counts the 121 once. Invoices
    // without VAT lines show a NETO of zero in this mode, whereas the one-line mode gives B2
    // 121.00.
    const std::pair<const char*, std::vector<std::string>> columns[] = {
        {"NUMREG", {"A1", "", "", "B2", "A3", "A4"}},
        {"CLIENTE", {"CLIENTE DOCE", "", "", "VARIOS", "PROVEEDOR SIETE", "CLIENTE UNO"}},
        {"TOTAL", {"121.00", "0.00", "0.00", "121.00", "50.00", "10.00"}},
        {"NETO", {"100.00", "50.00", "10.00", "0.00", "0.00", "0.00"}},
        {"PIVA", {"21.00", "10.00", "4.00", "0.00", "0.00", "0.00"}}};
    for (const auto& [key, values] : columns) EXPECT_EQ(column(lines, key), values) << key;
    EXPECT_EQ(lines[1].at("FECHA"), "") << "an empty date on later VAT lines";
    // The withholding is the invoice's own: a number on its first line, an
    // empty text on the later ones.
    EXPECT_EQ(column(lines, "IRPFI"),
              (std::vector<std::string>{"0.00", "", "", "0.00", "0.00", "0.00"}));
}

TEST_F(InvoiceRegister, InvoiceValues) {
    const std::vector<Line> lines =
        print(RegisterPrintOptions{}, 4, false,
              {"NUMREG", "NETO", "IVA", "TIPOOP", "DIFTOTALDECL", "BINVERSION", "NODEDU", "ACT_3",
               "ZC_NOMBRE", "PTE", "UNKNOWN", "IRPFP"});
    ASSERT_EQ(lines.size(), 4u);
    // NETO is 100 + 50 + 10 and IVA is 21 + 5 + 0.4. A single VAT line marked "S" is enough for
    // BINVERSION to read "Si"; NODEDU stays empty because all three lines carry "N". An unknown
    // key yields empty text instead of an error.
    print_walk::expectValues(lines[0],
                             {{"NETO", "160.00"},
                              {"IVA", "26.40"},
                              {"TIPOOP", "* VENTAS NACIONALES"},
                              {"BINVERSION", "Si"},
                              {"NODEDU", ""},
                              {"ZC_NOMBRE", "CLIENTE DOCE"},
                              {"UNKNOWN", ""}},
                             "first");
    EXPECT_EQ(lines[0].at("ACT_3"), "0.00") << "no analytic accounting";
    EXPECT_EQ(lines[0].at("IRPFP"), "") << "no withholding line";
    const Line& occasional = lines[1];
    EXPECT_EQ(occasional.at("NETO"), "121.00") << "no VAT lines: the total less the VAT";
    EXPECT_EQ(occasional.at("DIFTOTALDECL"), "-21.00");
    // One job object serves the whole walk, so a party looked up for invoice 1 must not carry over
    // to an invoice with customer 0.
    EXPECT_EQ(occasional.at("ZC_NOMBRE"), "") << "not the customer of the invoice before";
    EXPECT_EQ(lines[2].at("ZC_NOMBRE"), "") << "a self-invoice has no customer";
}

// The activity columns come from the allocations analytic accounting read
// for each printed invoice, once per invoice.
TEST_F(InvoiceRegister, ActivityColumnsSumTheInvoicesAllocations) {
    std::vector<double> read;
    double current = 0;
    accounting::JournalPrintServices& analytic = accounting::journalPrintServices();
    // LEE stands for loading one invoice's allocations and SUMA for reading a sum from what was
    // loaded last. With two activity columns on four invoices, a reading per cell would make eight
    // calls instead of four.
    analytic.LEE = [&](const std::string& kind, double number) {
        EXPECT_EQ(kind, "E");
        read.push_back(number);
        current = number;
    };
    analytic.SUMA = [&current](const std::string& key) {
        return key == "ACT_3" ? current * 10 : 0.0;
    };
    const std::vector<Line> lines = print(RegisterPrintOptions{}, 4, false, {"ACT_3", "ACT_1"});
    // The hooks hold references to this test's local variables, so they must be cleared before it
    // returns.
    analytic = {};
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(read.size(), 4u) << "one reading per invoice, not per cell";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Compared with the reading made for the same line, so a stale or shifted reading shows up
        // as another invoice's amount.
        EXPECT_EQ(lines[i].at("ACT_3"),
                  std::string(runtime::alltrim(runtime::str(read[i] * 10, 14, 2))));
        EXPECT_EQ(lines[i].at("ACT_1"), "0.00");
    }
}

// The merge rows of an invoice: its VAT lines (the non-deductible one
// included) on keys 1 to 3, 0 on 4 and 5, note lines, the date as text, the
// withholding percentage as a number, amounts in the company's decimals.
TEST_F(InvoiceRegister, MergeRowsOfAnInvoice) {
    test::useScratchTmp();
    const std::vector<EMIIMPRESION::MergeKey> keys = EMIIMPRESION::IMPFUSIONCLAVES();
    ASSERT_EQ(keys.size(), 68u);
    EXPECT_EQ(keys[23].key, "NOTAS.1");
    // Each VAT group takes five keys, from NETO.1 at 43 to NETO.2 at 48; five groups starting at
    // 43 end exactly at the 68 keys.
    EXPECT_EQ(keys[43].key, "NETO.1");
    EXPECT_EQ(keys[48].key, "NETO.2");
    EXPECT_EQ(keys[47].description, "Porcentaje 1 de Req. Equiv.");

    data::JSERVER& vatLines = *f.registry.N(data::kLineasIva);
    vatLines.GOTO(2);
    vatLines.FIELDPUT("NODEDU", Value("S"));
    // The withholding is recognised by its account, so this must match the adjustment line added
    // below. Its 24 on the net 160 gives the 15 % expected in IRPFP.
    settings::companySettings().IRPFCUENTA = "4730000";
    BASEAPUNTESER adjustments("E");
    adjustments.AGREGAR("4730000", 24, "C", false, true, false);
    adjustments.GRABA(1);
    // The merge takes the invoice the table stands on, and the fixture leaves it on the last one
    // appended.
    invoices().GOTO(1);
    invoices().NOTAS("primera\r\nsegunda\r\ntercera");
    // With no decimals for amounts, the checks can tell TOTAL, which follows the company setting,
    // from the percentages, which keep two.
    settings::companySettings().DECIMALES = 0;
    output::XFUSION merge;
    ASSERT_TRUE(merge.CREAFICHERO());
    IssuedPrint(nullptr).IMPFUSIONGRABA(merge, keys);
    settings::companySettings().DECIMALES = 2;
    settings::companySettings().IRPFCUENTA.clear();
    std::map<std::string, output::ParameterRow> rows;
    for (const output::ParameterRow& row : merge.rows()) rows[row.nombre] = row;
    // Rows are gathered by name, so 68 entries also show that no two keys share one.
    ASSERT_EQ(rows.size(), 68u);
    const auto number = [&rows](const char* key) { return rows.at(key).numero; };
    EXPECT_EQ(number("NETO.2"), 50) << "non-deductible line included";
    EXPECT_EQ(number("NETO.3"), 10);
    EXPECT_EQ(number("IVA.1"), 21);
    EXPECT_EQ(number("NETO.4"), 0);
    EXPECT_EQ(rows.at("PIVA.1").decimales, 2);
    EXPECT_EQ(number("PIVA.1"), 21);
    EXPECT_EQ(rows.at("TOTAL").decimales, 0);
    EXPECT_EQ(rows.at("FECHA").tipo, "C");
    EXPECT_EQ(rows.at("FECHA").texto, ui::dateText(ymd(2024, 3, 3)));
    EXPECT_EQ(rows.at("NOTAS.3").texto, "tercera");
    EXPECT_EQ(rows.at("NOTAS.4").texto, "");
    EXPECT_EQ(number("IRPFP"), 15) << "24 on a base of 160";
    EXPECT_EQ(rows.at("IRPFP").decimales, 2);
    EXPECT_EQ(std::string(runtime::rtrim(rows.at("CLIENTE").texto)), "CLIENTE DOCE");
}

// The register printed to PDF reads back with its title, rows and totals.
TEST_F(InvoiceRegister, RegisterPrintedToPdf) {
    RegisterPrintOptions options;
    options.byDate = true;
    // The total 292,00 is 121 + 121 + 50, without the 10 of invoice 4. CLIENTE UNO appears on that
    // invoice alone, so the missing name shows it was left out.
    expectRegisterPrintedToPdf(options, 213, "registro.pdf",
                               {"EMPRESA DE PRUEBA", "Registro de Facturas Emitidas",
                                "CLIENTE DOCE", "B2", "PROVEEDOR SIETE", "292,00"},
                               "CLIENTE UNO", "not registered");
}

}  // namespace
}  // namespace vyr::invoicing
