/*
 * Checks the sales and purchases books from journal rows to finished records and summaries.
 * MARCAFECHAS first selects the journal lines of the account groups and period; NUEVOREGISTRO then
 * steps through the records, and FUNCION reads the current record's values by name. A summary is
 * built from the same selection with RESUMENCREA and stepped through with NUEVORESUMEN. Amounts,
 * invoices and VAT lines are entered through the shared company fixture, and values are compared
 * as texts with two decimals. A book asks for its starting number unless SIPIDENUMERO is turned
 * off, so a test either turns it off or scripts the answer.
 */
#include "taxbooks/sales_purchase_books.h"

#include <gtest/gtest.h>

#include "core/globals.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "support/scratch_tmp.h"
#include "taxbooks/invoice_fixture.h"

namespace vyr::taxbooks {
namespace {

using Event = test::ScriptedUserInterface::What;
using runtime::Symbol;
using runtime::Value;
using test::shown;
using test::ymd;

// Customer 12 and supplier 7; sales on 7000000 and 7050000, purchases on
// 6000000. Journal rows are added by each test.
class SalesPurchaseBooks : public ::testing::Test {
protected:
    // The names and tax numbers entered here are the ones expected later under AGENTE and NIF, for
    // invoices that name customer 12 or supplier 7.
    SalesPurchaseBooks() {
        test::useScratchTmp();
        f.addAccount("7000000", "VENTAS");
        f.addAccount("7050000", "SERVICIOS");
        f.addAccount("6000000", "COMPRAS");
        f.addParty(data::kClientes, 12, "CLIENTE DOCE", "B12345678");
        f.addParty(data::kProveedores, 7, "PROVEEDOR SIETE", "A7777777");
    }

    // The book's records, each the values of `keys` joined by "|".
    std::vector<std::string> walk(LIBROSREGISTRO& book, const std::vector<std::string>& keys) {
        std::vector<std::string> records;
        // Passing true goes back to the first record and false moves on; an answer other than 1
        // ends the walk. The same book can therefore be walked again from the start.
        for (int more = book.NUEVOREGISTRO(true); more == 1; more = book.NUEVOREGISTRO(false)) {
            std::string line;
            for (std::size_t i = 0; i < keys.size(); ++i)
                line += (i == 0 ? "" : "|") + shown(book.FUNCION(Symbol(keys[i])));
            records.push_back(line);
        }
        return records;
    }
    std::vector<std::string> sales(const std::vector<std::string>& keys, bool oneLine = false) {
        LIBROSREGISTRO book;
        book.SIPIDENUMERO = false;
        book.SIUNALINEA = oneLine;
        // With nothing selected the result is an empty list, the same as a walk without records.
        if (!book.MARCAFECHAS("7", ymd(2026, 3, 1), ymd(2026, 3, 31))) return {};
        return walk(book, keys);
    }

    test::InvoiceCompany f;
};

TEST_F(SalesPurchaseBooks, SelectsTheLinesOfTheGroupsAndPeriod) {
    // Of the group 7 rows only two survive: -10 on the first day and -80 on the last, shown with
    // the sign turned as 10.00 and 80.00. The rows of 1 April and 28 February miss the period by a
    // day, and those marked 'A', 'R' or 'Z' are left out while 'P' is kept. The row with an empty
    // account shows that an empty group, alone or after a comma, matches nothing.
    f.addRow('X', 1, "", 0, ymd(2026, 3, 1));
    f.addRow('X', 1, "7000000", -10, ymd(2026, 3, 1));
    f.addRow('X', 1, "5720000", 10, ymd(2026, 3, 1));
    f.addRow('X', 2, "6000000", 20, ymd(2026, 3, 31));
    f.addRow('X', 3, "7050000", -30, ymd(2026, 4, 1));
    f.addRow('X', 4, "7000000", -40, ymd(2026, 2, 28));
    f.addRow('X', 5, "7000000", -50, ymd(2026, 3, 5), 1, " ", 'A');
    f.addRow('X', 6, "6000000", 60, ymd(2026, 3, 5), 1, " ", 'R');
    f.addRow('X', 7, "7000000", -70, ymd(2026, 3, 5), 1, " ", 'Z');
    f.addRow('X', 8, "7050000", -80, ymd(2026, 3, 31), 1, " ", 'P');
    const struct {
        const char* groups;
        std::vector<std::string> amounts;
    } cases[] = {
        {"7", {"10.00", "80.00"}},
        {"6,7", {"10.00", "-20.00", "80.00"}},
        // A piece is taken as typed: " 7" matches no account.
        {"6, 7", {"-20.00"}},
        {"705", {"80.00"}},
        {"", {}},
        {"6,", {"-20.00"}},
    };
    for (const auto& c : cases) {
        LIBROSREGISTRO book;
        book.SIPIDENUMERO = false;
        const bool any = book.MARCAFECHAS(c.groups, ymd(2026, 3, 1), ymd(2026, 3, 31));
        EXPECT_EQ(any, !c.amounts.empty()) << c.groups;
        // The walk also runs when the selection answered false, and must then give no records.
        EXPECT_EQ(walk(book, {"IMPORTE"}), c.amounts) << c.groups;
    }
}

// An income line of an invoice with two VAT rates: with separation the rest
// goes into a continuation record and the first record's total carries the
// other rate's VAT; without it one record folds both rates.
TEST_F(SalesPurchaseBooks, SeparatesAnInvoiceLineByVatRate) {
    data::JSERVER& types = *f.registry.N(data::kTiposOperacion);
    ASSERT_TRUE(types.APPEND());
    types.FIELDPUT("TIPO", Value("E"));
    types.FIELDPUT("NUMERO", Value(3));
    types.FIELDPUT("TEXTO", Value("INTERIORES"));
    f.addIssued(1, ymd(2026, 3, 3), ymd(2026, 3, 3), 12, 176);
    // TIPOOP goes to the table's current record, which is the invoice addIssued has just appended,
    // so this line has to follow it before the table moves.
    f.issued().TIPOOP(3);
    f.addVat("E", 1, 21, 100, 21);
    f.addVat("E", 1, 10, 50, 5);
    f.addRow('E', 1, "4300012", 176, ymd(2026, 3, 3), 4);
    // The 150 is the sum of both bases, 100 and 50. The separated first record shows 100 and 21
    // but a total of 150 + 21 + 5 = 176, and the continuation shows 50 and 5 with amount and total
    // 0, so adding up a column counts nothing twice. On one line the rate is 0.00, as two rates
    // are mixed, and the VAT is 26.
    f.addRow('E', 1, "7000000", -150, ymd(2026, 3, 3), 4);
    f.addText('E', 1, " ", "", "Factura uno", "DOC-1");
    // A line without an invoice has no VAT, so its total is its own amount, 30.
    f.addRow('X', 2, "7000000", -30, ymd(2026, 3, 4), 5);
    const std::vector<std::string> keys{"FECHA",  "CUENTA",  "CONCEPTO", "ASIENTO", "NIF",
                                        "AGENTE", "FACTURA", "IMPORTE",  "NETO",    "PIVA",
                                        "IVA",    "TOTAL",   "DESCRIPC", "DOCU",    "TIPOOP"};
    EXPECT_EQ(sales(keys),
              (std::vector<std::string>{
                  "20260303|7000000|VENTAS|4.00|B12345678|CLIENTE DOCE|A1|150.00|100.00|21.00|"
                  "21.00|176.00|Factura uno|DOC-1|INTERIORES",
                  "|||0.00||||0.00|50.00|10.00|5.00|0.00|||",
                  "20260304|7000000|VENTAS|5.00||||30.00|0.00|0.00|0.00|30.00|||"}));
    EXPECT_EQ(sales({"NETO", "PIVA", "IVA", "TOTAL"}, true),
              (std::vector<std::string>{"150.00|0.00|26.00|176.00", "0.00|0.00|0.00|30.00"}));
}

// The VAT assignment: exact matches first, then proportional shares that
// follow the company's decimals, in the opposite sense for a negative rest.
TEST_F(SalesPurchaseBooks, AssignsTheLineAmountToVatLines) {
    // In the first case 120 of the base 150 takes 31.5 x 120 / 150 = 25.20, and the next line
    // finds exactly 30 and 6.30 left. In the surplus case 130 uses up the base of 100, and the 30
    // left over produces the record of zeros. The return has a negative base and a debit line, so
    // both results are negative.
    const struct {
        const char* what;
        int decimals;
        std::vector<std::array<double, 2>> vat;  // base, VAT at 21
        std::vector<double> lines;               // journal amounts, credits negative
        std::vector<std::string> records;        // NETO|IVA
    } cases[] = {
        {"a share, then the exact rest",
         2,
         {{150, 31.5}},
         {-120, -30},
         {"120.00|25.20", "30.00|6.30"}},
        {"a share with no decimals", 0, {{150, 31.5}}, {-120, -30}, {"120.00|25.00", "30.00|6.00"}},
        {"the exact line though an earlier one is larger",
         2,
         {{200, 42}, {50, 10.5}},
         {-50},
         {"50.00|10.50"}},
        {"a return", 2, {{-150, -31.5}}, {120}, {"-120.00|-25.20"}},
        {"an amount that is zero", 2, {{150, 31.5}}, {-0.0004}, {"0.00|0.00"}},
        {"a surplus no line takes ends on an empty continuation",
         2,
         {{100, 21}},
         {-130},
         {"100.00|21.00", "0.00|0.00"}},
        {"no VAT lines", 2, {}, {-80}, {"0.00|0.00"}},
    };
    double number = 0;
    for (const auto& c : cases) {
        // The decimals are a company setting shared beyond this loop, so each case sets its own
        // and the value 2 is put back at the end.
        settings::companySettings().DECIMALES = c.decimals;
        // A new invoice number for each case keeps its VAT lines apart from those already used up
        // by earlier cases.
        ++number;
        f.addIssued(number, ymd(2026, 3, 3), ymd(2026, 3, 3), 12, 0);
        for (const auto& [base, vat] : c.vat) f.addVat("E", number, 21, base, vat);
        for (double amount : c.lines) f.addRow('E', number, "7000000", amount, ymd(2026, 3, 3));
        LIBROSREGISTRO book;
        book.SIPIDENUMERO = false;
        // All cases are booked on the same day in one journal, so this selection also brings in
        // the lines of the cases before.
        book.MARCAFECHAS("7", ymd(2026, 3, 3), ymd(2026, 3, 3));
        std::vector<std::string> records = walk(book, {"NUMERO", "NETO", "IVA"});
        std::vector<std::string> expected;
        for (const std::string& r : c.records) expected.push_back(r);
        // Only this case's lines: earlier cases' lines come first.
        records.erase(records.begin(), records.end() - std::ptrdiff_t(expected.size()));
        // Cuts off the running number, which depends on how many records the earlier cases left.
        for (std::string& r : records) r = r.substr(r.find('|') + 1);
        EXPECT_EQ(records, expected) << c.what;
    }
    settings::companySettings().DECIMALES = 2;
}

// A line whose invoice is gone keeps its own values; the purchases book lists
// amounts as stored with the supplier's own invoice number.
TEST_F(SalesPurchaseBooks, MissingInvoicesAndThePurchasesBook) {
    // Invoice 99 is never added, so the party, net and VAT stay empty or zero while date, entry
    // and amount come from the journal.
    f.addRow('E', 99, "7000000", -40, ymd(2026, 3, 2), 3);
    f.addReceived(5, ymd(2026, 3, 6), ymd(2026, 3, 6), 7, 121, 0, "F-2026/9");
    f.addVat("R", 5, 21, 100, 21);
    f.addRow('R', 5, "6000000", 100, ymd(2026, 3, 6), 6);
    // The supplier's side of the entry lies outside group 6 and must not show up as a second
    // record.
    f.addRow('R', 5, "4000007", -121, ymd(2026, 3, 6), 6);
    EXPECT_EQ(sales({"FECHA", "ASIENTO", "IMPORTE", "NIF", "AGENTE", "NETO", "IVA"}),
              (std::vector<std::string>{"20260302|3.00|40.00|||0.00|0.00"}));
    LIBROSREGISTRO book;
    book.SIPIDENUMERO = false;
    // Switches the book to purchases: the debit of 100 keeps its sign, and FACTURA gives F-2026/9
    // instead of the company's own R5.
    book.CLIBRO = "C";
    ASSERT_TRUE(book.MARCAFECHAS("6", ymd(2026, 3, 1), ymd(2026, 3, 31)));
    EXPECT_EQ(walk(book, {"IMPORTE", "NIF", "AGENTE", "FACTURA", "NETO", "IVA", "TOTAL"}),
              (std::vector<std::string>{"100.00|A7777777|PROVEEDOR SIETE|F-2026/9|100.00|21.00|"
                                        "121.00"}));
}

// The running number starts from the number typed; continuation records
// show 0 and do not count; a cancelled question counts from 1.
TEST_F(SalesPurchaseBooks, NumbersTheRecordsFromTheStartTyped) {
    f.addIssued(1, ymd(2026, 3, 3), ymd(2026, 3, 3), 12, 176);
    // Two VAT rates split the first line into a record and a continuation, which gives the 0.00
    // between the two counted numbers.
    f.addVat("E", 1, 21, 100, 21);
    f.addVat("E", 1, 10, 50, 5);
    f.addRow('E', 1, "7000000", -150, ymd(2026, 3, 3));
    f.addRow('X', 2, "7000000", -30, ymd(2026, 3, 4));
    const struct {
        std::optional<double> typed;
        std::vector<std::string> numbers;
    } cases[] = {{101, {"101.00", "0.00", "102.00"}}, {std::nullopt, {"1.00", "0.00", "2.00"}}};
    for (const auto& c : cases) {
        // The answer is queued before the book runs; an empty one stands for the cancelled
        // question.
        f.ui.answerNumber(c.typed);
        LIBROSREGISTRO book;
        ASSERT_TRUE(book.MARCAFECHAS("7", ymd(2026, 3, 1), ymd(2026, 3, 31)));
        EXPECT_EQ(walk(book, {"NUMERO"}), c.numbers);
        // A later walk is not asked again and counts from 1.
        EXPECT_EQ(walk(book, {"NUMERO"}), (std::vector<std::string>{"1.00", "0.00", "2.00"}));
    }
    // One question for each of the two books, although each was walked twice.
    EXPECT_EQ(f.ui.texts(Event::AskNumber).size(), 2u);
    // Five digits, starting at 1.
    EXPECT_EQ(f.ui.numberWidths(), (std::vector<unsigned>{5, 5}));
    for (const auto& e : f.ui.events()) {
        if (e.what == Event::AskNumber) {
            EXPECT_EQ(e.initial, 1);
        }
    }
}

// The summary adds the records up by account, or by account and tax number;
// a record without party joins the first row of its account.
TEST_F(SalesPurchaseBooks, SummarisesByAccountAndTaxNumber) {
    f.addParty(data::kClientes, 13, "CLIENTE TRECE", "C13131313");
    f.addAccount("7001000", "VENTAS CORTAS");
    f.addIssued(1, ymd(2026, 3, 3), ymd(2026, 3, 3), 13, 121);
    f.addVat("E", 1, 21, 100, 21);
    // By account alone, 7000000 adds up 100 + 50 + 7 + 10 = 167 with VAT 21 + 10.5 + 2.1 = 33.60.
    // The row keeps the party of its first record, customer 13, even though most of its records
    // are not his.
    f.addRow('E', 1, "7000000", -100, ymd(2026, 3, 3));
    f.addIssued(2, ymd(2026, 3, 4), ymd(2026, 3, 4), 12, 60.5);
    f.addVat("E", 2, 21, 50, 10.5);
    f.addRow('E', 2, "7000000", -50, ymd(2026, 3, 4));
    // With rows by tax number this 7 goes to B12345678, giving 50 + 7 + 10 = 67. That row is first
    // in the order of the key, not in time: the record of C13131313 is dated earlier, yet stays at
    // 100.
    f.addRow('X', 3, "7000000", -7, ymd(2026, 3, 5));
    // The short account 7001 comes out in the summary under 7001000.
    f.addRow('X', 4, "7001", -3, ymd(2026, 3, 5));
    f.addIssued(5, ymd(2026, 3, 6), ymd(2026, 3, 6), 12, 12.1);
    f.addVat("E", 5, 21, 10, 2.1);
    f.addRow('E', 5, "7000000", -10, ymd(2026, 3, 6));
    const struct {
        bool byTaxNumber;
        std::vector<std::string> rows;  // ORDEN|NIF|AGENTE|IMPORTE|NETO|IVA
    } cases[] = {
        {false,
         {"7000000|C13131313|CLIENTE TRECE|167.00|160.00|33.60", "7001000|||3.00|0.00|0.00"}},
        {true,
         {"7000000B12345678|B12345678|CLIENTE DOCE|67.00|60.00|12.60",
          "7000000C13131313|C13131313|CLIENTE TRECE|100.00|100.00|21.00",
          "7001000|||3.00|0.00|0.00"}},
    };
    for (const auto& c : cases) {
        LIBROSREGISTRO book;
        book.SIPIDENUMERO = false;
        book.SIUNALINEA = true;
        ASSERT_TRUE(book.MARCAFECHAS("7", ymd(2026, 3, 1), ymd(2026, 3, 31)));
        // Needs the selection made just before, because the summary adds up the records of that
        // selection.
        book.RESUMENCREA(c.byTaxNumber);
        std::vector<std::string> rows;
        for (int more = book.NUEVORESUMEN(true); more == 1; more = book.NUEVORESUMEN(false)) {
            dbf::DBSERVER& t = *book.summaryTable();
            std::string row = shown(t.FIELDGET("ORDEN"));
            for (const char* field : {"NIF", "AGENTE", "IMPORTE", "NETO", "IVA"})
                row += "|" + shown(t.FIELDGET(field));
            rows.push_back(row);
        }
        EXPECT_EQ(rows, c.rows) << c.byTaxNumber;
        EXPECT_EQ(f.ui.texts(Event::WaitText).back(), "Tomando datos...");
        book.closeSummary();
        // Once the summary is closed, asking for its first row answers 0, the same as having no
        // rows.
        EXPECT_EQ(book.NUEVORESUMEN(true), 0);
    }
}

}  // namespace
}  // namespace vyr::taxbooks
