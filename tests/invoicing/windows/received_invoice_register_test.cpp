/*
 * Checks what the print of received invoices produces as the plain list (job 14) and as the
 * register (job 212). The fixture fills the tables with four invoices; a test sets the print
 * options, calls the shared print helper and compares the printed text column by column, looked up
 * by key. Some tests skip the job and ask RECIMPRESION for single values of the invoice the table
 * stands on. The expected strings are worked out from the four invoices, so a changed amount, date
 * or series there shifts results in several tests at once.
 */
#include "invoicing/windows/received_invoice_register.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "invoice_register_fixture.h"
#include "invoicing/adjustment_lines.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "ui/desformatea.h"

namespace vyr::invoicing {
namespace {

using printing::CLCOLREPORT;
using runtime::Symbol;
using runtime::Value;
using test::ymd;

using print_walk::column;
using print_walk::Line;
using print_walk::shown;

// Suppliers 7 (withholding account 4751000) and 8. Invoices (NUMERO,
// series, date, supplier): 1 B 2024-01-15 supplier 7 with three VAT lines
// and a withholding of 7.23 on a base of 100; 2 A 2024-12-20 of no supplier
// (account 4100009) without VAT lines, operation type 0; 3 A 2024-03-31
// supplier 8, cash-basis VAT; 4 B 2024-04-01 supplier 7.
class ReceivedRegister : public print_walk::RegisterFixture<RECIMPRESION, data::FRECIBIDAS> {
protected:
    // The helpers leave the table on the record they append, so the setters that follow an add()
    // call change that same invoice. This is how invoice 2 gets its own account and declared total
    // after add() has filled in the defaults.
    ReceivedRegister()
        : RegisterFixture(settings::companySettings().PLNUMREC, data::kRecibidas, "S") {
        f.addAccount("4100009", "ACREEDORES VARIOS   ");
        f.addAccount("6000000", "COMPRAS DE MERCADERIAS");
        f.addAccount("4751000", "HP RETENCIONES PRACTICADAS");
        supplier(7, "PROVEEDOR SIETE", "4751000");
        supplier(8, "PROVEEDOR OCHO", "");
        vatType(1, "General");
        add(1, "B", ymd(2024, 1, 15), 7, 121);
        vat(1, 1, 21, 60, 12.6, "N", "N");
        vat(1, 1, 10, 30, 3, "N", "N");
        // The "S" makes this the non-deductible line, printed as "Si" under NODEDU. With it the
        // bases come to 60 + 30 + 10 = 100 and the VAT to 12.6 + 3 + 0.4 = 16.
        vat(1, 1, 4, 10, 0.4, "S", "N");
        BASEAPUNTESER adjustments("R");
        // A received invoice keeps its withholding as a credit.
        adjustments.AGREGAR("4751000", -7.23, "P", false, true, false);
        adjustments.GRABA(1);
        add(2, "A", ymd(2024, 12, 20), 0, 50);
        invoices().PRCUENTA("4100009");
        // Replaces the 50 that add() wrote, so that the declared total differs from the total: 40
        // - 50 = -10 in DIFTOTALDECL.
        invoices().TOTALDECL(40);
        add(3, "A", ymd(2024, 3, 31), 8, 10);
        invoices().CCAJA("S");
        add(4, "B", ymd(2024, 4, 1), 7, 20);
    }
    // ASSERT_TRUE returns from the function it stands in, so it needs a void helper and could not
    // be used in the constructor itself. A failed append ends this helper only; the constructor
    // goes on with the next one.
    void supplier(double number, const char* name, const char* withholding) {
        auto& t = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.NOMBRE(name);
        // Works for one-digit supplier numbers only, since a single character is appended: 7 gives
        // B00000007.
        t.FIELDPUT("NIF", Value(std::string("B0000000") + char('0' + int(number))));
        t.FIELDPUT("CTAIRPF", Value(withholding));
    }
    void vatType(double number, const char* text) {
        data::JSERVER& t = *f.registry.N(data::kTiposIva);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("TIPO", Value("S"));
        t.FIELDPUT("NUMERO", Value(number));
        t.FIELDPUT("TEXTO", Value(text));
    }
    void add(double number, const char* series, runtime::Date date, double supplier, double total) {
        data::FRECIBIDAS& t = invoices();
        ASSERT_TRUE(t.APPEND());
        t.NUMERO(number);
        t.CNUMERO(number);
        t.TIPONUM(series);
        t.FECHA(date);
        // All three dates are equal, so the expected order and periods hold whichever of them a
        // print goes by.
        t.REGFECHA(date);
        t.PRFECHA(date);
        t.PROVEEDOR(supplier);
        // A one-digit supplier gives a seven-digit account, 7 becoming 4000007, which matches the
        // account length of 7 the tests run with. Supplier 0 leaves the account blank for the
        // caller to set.
        t.PRCUENTA(supplier > 0 ? "400000" + std::to_string(int(supplier)) : "");
        t.TOCUENTA("6000000");
        t.TOTAL(total);
        t.TOTALDECL(total);
    }
    // Returns a reference into the given set, so the set must be a variable that outlives the
    // result. A missing key throws with its name, which fails the test with a readable message
    // instead of reading past the end.
    static const CLCOLREPORT& find(const std::vector<CLCOLREPORT>& set, const char* key) {
        const auto c = std::find_if(set.begin(), set.end(),
                                    [key](const CLCOLREPORT& c) { return c.SCLAVE.name() == key; });
        if (c == set.end()) throw std::runtime_error(key);
        return *c;
    }
};

TEST_F(ReceivedRegister, ListColumnSet) {
    print_walk::expectListSetEnds(FR_RECIBIDAS, 46, "CCAJA");
    // Columns are checked by position from here on, so a column inserted in the middle of the set
    // moves the later expectations too.
    std::vector<CLCOLREPORT> list = print_walk::withVatLabel("IGIC", FR_RECIBIDAS);
    ASSERT_GE(list.size(), 45u);
    EXPECT_EQ(list[9].CCABECERA, "IGIC");
    EXPECT_EQ(list[25].CCABECERA, "%IGIC");
    EXPECT_EQ(list[25].CDESCRIPCION, "PORCENTAJE DE IGIC");
    EXPECT_EQ(list[35].CDESCRIPCION, "IGIC NO DEDUCIBLE");
    EXPECT_EQ(list[44].CDESCRIPCION, "IVA CRITERIO CAJA") << "keeps the word";
    EXPECT_EQ(list[21].CDESCRIPCION, "TOTAL IGIC");
    EXPECT_EQ(std::count_if(list.begin(), list.begin() + 6,
                            [](const CLCOLREPORT& c) { return c.SIPORDEFECTO; }),
              4);
    // Three cases are told apart: a column that can never be summed, one that can be but is not
    // unless asked for, and one totalled from the start.
    EXPECT_FALSE(list[25].summable()) << "rates are never totalled";
    EXPECT_TRUE(list[21].summable() && !list[21].totalled()) << "VAT total on request";
    EXPECT_TRUE(list[7].totalled());
    EXPECT_EQ(list[32].SCLAVE.name(), "IRPFPR");
    EXPECT_EQ(list[32].CCABECERA, "%IRPF");

    // The account columns follow the account-digit count.
    for (const auto& [digits, table, printed] : {std::tuple{7, 7, 12.3}, {10, 10, 17.6}}) {
        // The digit count is a global read while the set is built. It goes back to 7 straight
        // after the call, before find() can throw, so that a failure here does not change the
        // account width for later tests. The widths are already stored in the columns by then.
        core::NDIGITOSCUENTA = digits;
        list = FR_RECIBIDAS();
        core::NDIGITOSCUENTA = 7;
        for (const char* key : {"TOCUENTA", "PRCUENTA"}) {
            EXPECT_EQ(find(list, key).NANCHODBF, table) << key << " " << digits;
            EXPECT_DOUBLE_EQ(find(list, key).DANCHO, printed) << key << " " << digits;
        }
    }

    // Two calls give two independent sets.
    std::vector<CLCOLREPORT> other = FR_RECIBIDAS();
    other[2].CCABECERA = "changed";
    EXPECT_EQ(FR_RECIBIDAS()[2].CCABECERA, "Fecha");
}

TEST_F(ReceivedRegister, RegisterColumnSet) {
    const std::vector<CLCOLREPORT> book = FR_IVASOP();
    ASSERT_EQ(book.size(), 20u);
    EXPECT_EQ(book[0].SCLAVE.name(), "FECHA");
    EXPECT_EQ(book[19].SCLAVE.name(), "IRPFI");
    std::vector<std::string> fields;
    for (const CLCOLREPORT& c : book)
        if (c.SICAMPO) fields.push_back(c.SCLAVE.name());
    // Only these three of the 20 columns carry the SICAMPO mark. The comparison covers the order
    // as well, so moving one of them past another fails here.
    EXPECT_EQ(fields, (std::vector<std::string>{"PRFACTURA", "PRFECHA", "REGFECHA"}));
    EXPECT_EQ(book[14].NALINEACION, 2) << "registration date left-aligned";
    // The register differs from the list here: its VAT rate column can be summed on request, while
    // the rate column of the list cannot be summed at all.
    EXPECT_TRUE(book[6].summable() && !book[6].totalled()) << "VAT rate totalled on request";
    EXPECT_FALSE(book[15].summable()) << "surcharge rate never";
    EXPECT_DOUBLE_EQ(book[3].DANCHO, 52.5);
    EXPECT_DOUBLE_EQ(book[9].DANCHO, 35);
    EXPECT_EQ(std::count_if(book.begin(), book.end(),
                            [](const CLCOLREPORT& c) { return c.SIPORDEFECTO; }),
              10);
}

// The list print walks the invoices as the list shows them, filtered and
// ordered, in portrait, and leaves the list's table as it found it.
TEST_F(ReceivedRegister, ListJobPrintsTheListAsShown) {
    // A2 is the one missing from the expected rows, being the only invoice without a supplier. The
    // other three come in the order of their numbers, each with its supplier's name.
    expectListPrintedAsShown(14, "PROVEEDOR", {"B1", "A3", "B4"},
                             {"PROVEEDOR SIETE", "PROVEEDOR OCHO", "PROVEEDOR SIETE"},
                             "Listado de Facturas Recibidas", 1);
}

TEST_F(ReceivedRegister, CancelledOptionsPrintNothing) { expectCancelledPrintsNothing(14); }

// Which invoices the selection prints and in which order: a period keeps
// the table's order and both its ends, the series letter sorts before the
// date, and equal keys keep the table's order.
TEST_F(ReceivedRegister, SelectionAndOrder) {
    invoices().SETORDER(1);
    struct Case {
        const char* name;
        bool all, byDate, groupSeries;
        std::vector<std::string> numbers;
    };
    const Case cases[] = {
        {"all, table order", true, false, false, {"B1", "A2", "A3", "B4"}},
        {"period, table order", false, false, false, {"A3", "B4"}},
        {"by date", true, true, false, {"B1", "A3", "B4", "A2"}},
        {"series, table order", true, false, true, {"A2", "A3", "B1", "B4"}},
        {"series then date", true, true, true, {"A3", "A2", "B1", "B4"}},
    };
    // The period is set in every case, so the cases with all = true also show that it is then
    // ignored. From 31 March to 1 April keeps A3 and B4, which lie exactly on the two ends. By
    // date, A2 of 20 December moves to the end; with series first, it comes after A3 but still
    // ahead of B1.
    for (const Case& c : cases) {
        RegisterPrintOptions options;
        options.all = c.all;
        options.from = ymd(2024, 3, 31);
        options.to = ymd(2024, 4, 1);
        options.byDate = c.byDate;
        options.groupSeries = c.groupSeries;
        EXPECT_EQ(column(print(options, 14, false, {"NUMREG"}), "NUMREG"), c.numbers) << c.name;
        // A print has to give the table back without a filter and in order 1. The cases share one
        // table, so anything left behind would also spoil the next case.
        EXPECT_EQ(invoices().filterState().text, "") << c.name;
        EXPECT_EQ(invoices().INDEXORD(), 1) << c.name;
    }
}

// The register's title carries the period: the dialog's, or for all
// invoices the dates of the first and last invoice in the list's order.
TEST_F(ReceivedRegister, RegisterTitleAndLayout) {
    invoices().SETORDER(1);
    // Options left at their defaults select all invoices, which is why the first title below takes
    // its dates from the table.
    RegisterPrintOptions options;
    print(options, 212, true, {"NUMREG"});
    // The end date is that of B4, the last invoice by number, and not the latest date in the
    // table, 20 December, which belongs to A2 in the middle.
    EXPECT_EQ(request.workTitle, "Registro de Facturas Recibidas " +
                                     ui::dateText(ymd(2024, 1, 15)) + "-" +
                                     ui::dateText(ymd(2024, 4, 1)));
    EXPECT_EQ(request.orientation, 2);
    EXPECT_EQ(request.job, 212);
    EXPECT_EQ(request.columns[0].SCLAVE.name(), "FECHA");
    options.all = false;
    options.from = ymd(2024, 1, 1);
    options.to = ymd(2024, 12, 31);
    print(options, 212, true, {"NUMREG"});
    EXPECT_EQ(request.workTitle, "Registro de Facturas Recibidas " + ui::dateText(ymd(2024, 1, 1)) +
                                     "-" + ui::dateText(ymd(2024, 12, 31)));
}

// One line per VAT line: the invoice's own data on the first, the VAT
// columns on every one; non-deductible lines only when asked.
TEST_F(ReceivedRegister, VatLineMode) {
    RegisterPrintOptions options;
    options.vatSeparate = true;
    options.nonDeductible = true;
    const std::vector<std::string> keys{"NUMREG",  "PROVEEDOR", "TOTAL", "TOTALDECL",
                                        "PTE",     "IRPFI",     "NETO",  "PIVA",
                                        "TIPOIVA", "PRFECHA",   "NODEDU"};
    std::vector<Line> lines = print(options, 212, true, keys);
    // Three lines for the VAT lines of invoice 1 and one for each of the three invoices that have
    // none: 3 + 1 + 1 + 1 = 6.
    ASSERT_EQ(lines.size(), 6u);
    // On the second and third line of B1 the texts are blank and the invoice's amounts are zero,
    // so a column sum counts its 121.00 once. An invoice without VAT lines shows a NETO of 0.00
    // here, unlike the print by invoice, where A2 gives 50.00.
    const std::pair<const char*, std::vector<std::string>> columns[] = {
        {"NUMREG", {"B1", "", "", "A2", "A3", "B4"}},
        {"TOTAL", {"121.00", "0.00", "0.00", "50.00", "10.00", "20.00"}},
        {"IRPFI", {"7.23", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {"NETO", {"60.00", "30.00", "10.00", "0.00", "0.00", "0.00"}},
        {"TIPOIVA", {"General", "General", "General", "", "", ""}},
        {"NODEDU", {"", "", "Si", "", "", ""}}};
    for (const auto& [key, values] : columns) EXPECT_EQ(column(lines, key), values) << key;
    EXPECT_EQ(column(lines, "TOTALDECL")[1], "0.00");
    EXPECT_EQ(lines[0].at("PRFECHA"), "20240115");
    EXPECT_EQ(lines[1].at("PRFECHA"), "") << "an empty date on later VAT lines";
    EXPECT_EQ(lines[1].at("PROVEEDOR"), "");

    options.nonDeductible = false;
    lines = print(options, 212, true, {"NUMREG"});
    EXPECT_EQ(lines.size(), 5u) << "the non-deductible line left out";
}

TEST_F(ReceivedRegister, InvoiceValues) {
    RegisterPrintOptions options;
    options.nonDeductible = true;
    const std::vector<Line> lines =
        print(options, 14, false,
              {"NETO", "IVA", "TOTAL_IVA", "TIPOOP", "PROVEEDOR", "NIF", "DIFTOTALDECL", "CCAJA",
               "IRPFP", "IRPFPR", "IRPFI", "ZP_NOMBRE", "PRCUENTA", "UNKNOWN", "ACT_2"});
    ASSERT_EQ(lines.size(), 4u);
    // With non-deductible lines asked for, NETO and IVA cover all three VAT lines, 100 and 16. The
    // withholding stored as -7.23 prints as a positive amount, and 7.23 on a base of 100 gives a
    // rate of 7.23 as well. A key the print does not know gives an empty text.
    print_walk::expectValues(lines[0],
                             {{"NETO", "100.00"},
                              {"IVA", "16.00"},
                              {"NIF", "B00000007"},
                              {"IRPFP", "7.23"},
                              {"IRPFI", "7.23"},
                              {"ZP_NOMBRE", "PROVEEDOR SIETE"},
                              {"CCAJA", ""},
                              {"UNKNOWN", ""},
                              {"TIPOOP", "* COMPRAS DE MERCADERIAS"}},
                             "first");
    // The rate 7.23 goes to the nearest five hundredths, 7.25. Unlike IRPFP, this column also
    // needs the supplier to have a withholding account.
    EXPECT_EQ(lines[0].at("IRPFPR"), "7,25") << "hundredths to 0 or 5, the program's decimal sign";
    EXPECT_EQ(lines[0].at("ACT_2"), "0.00") << "no analytic accounting";
    const Line& occasional = lines[1];
    // Without a supplier the name comes from the title of the invoice's account, 4100009, with the
    // trailing blanks of the stored title removed.
    EXPECT_EQ(occasional.at("PROVEEDOR"), "ACREEDORES VARIOS");
    EXPECT_EQ(occasional.at("NIF"), "");
    EXPECT_EQ(occasional.at("NETO"), "50.00") << "no VAT lines: the total less the VAT";
    EXPECT_EQ(occasional.at("DIFTOTALDECL"), "-10.00");
    EXPECT_EQ(occasional.at("ZP_NOMBRE"), "") << "not the supplier of the invoice before";
    EXPECT_EQ(occasional.at("IRPFP"), "") << "no base";
    EXPECT_EQ(occasional.at("IRPFI"), "0.00");
    EXPECT_EQ(lines[2].at("CCAJA"), "S");
    EXPECT_EQ(lines[2].at("ZP_NOMBRE"), "PROVEEDOR OCHO");
    EXPECT_EQ(lines[2].at("IRPFPR"), "") << "no withholding account";
}

// A value asked of a print that was never run (a document format's rows)
// claims nothing it does not know.
TEST_F(ReceivedRegister, UnknownKeyWithoutAJob) {
    invoices().GOTO(1);
    RECIMPRESION rows(nullptr);
    // The same key gives PROVEEDOR SIETE for this invoice in a job that has run. Without one it
    // stays blank, while the invoice's own fields are still read from the table's current record.
    EXPECT_EQ(shown(rows.IMPFUNCION(Symbol("ZP_NOMBRE"))), "");
    EXPECT_EQ(shown(rows.IMPFUNCION(Symbol("TOTAL"))), "121.00");
}

// The notes column holds the memo's first line, wrapped 250 wide at a
// blank rather than cut inside a word.
TEST_F(ReceivedRegister, NotesPrintTheirFirstLineWrapped) {
    invoices().GOTO(1);
    RECIMPRESION rows(nullptr);
    const std::string word(200, 'a');
    // In the second case the line is 200 + 1 + 60 = 261 characters, over the limit, so it breaks
    // at the blank and only the first word is left. The 300 letters of the third case hold no
    // blank and are cut at 250.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"primera\r\nsegunda", "primera"},
        {word + " " + std::string(60, 'b') + "\r\nsegunda", word},
        {std::string(300, 'c'), std::string(250, 'c')},
        {"", ""}};
    for (const auto& [notes, expected] : cases) {
        // Writes into the record chosen by GOTO above; the value is then read back from that same
        // record, so the table must not move in between.
        invoices().NOTAS(notes);
        EXPECT_EQ(shown(rows.IMPFUNCION(Symbol("NOTAS"))), expected) << notes.substr(0, 20);
    }
}

// The register printed to PDF reads back with its title, rows and totals.
TEST_F(ReceivedRegister, RegisterPrintedToPdf) {
    RegisterPrintOptions options;
    options.all = false;
    options.from = ymd(2024, 1, 1);
    options.to = ymd(2024, 3, 31);
    options.byDate = true;
    // The period holds B1 and A3, whose totals add up to 121 + 10 = 131. B4 misses it by one day,
    // and A2 lies in December, so its account title must not appear in the PDF.
    expectRegisterPrintedToPdf(options, 212, "registro_recibidas.pdf",
                               {"EMPRESA DE PRUEBA", "Registro de Facturas Recibidas",
                                "PROVEEDOR SIETE", "PROVEEDOR OCHO", "B1", "A3", "131,00"},
                               "ACREEDORES VARIOS", "outside the period");
}

}  // namespace
}  // namespace vyr::invoicing
