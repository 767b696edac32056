/*
 * Checks what an invoice prints: its body lines, its named variables, and the invoice data made
 * from a set of notes. InvoicePrintProtocol draws on two sides, the linked notes with their
 * engine's table and the callbacks of an InvoicePrintSource. The tests drive it in the order
 * FMINICIO, FMCONTROL, FMNUMAPUNTES and then one FMAPUNTE per line, while FMVARIABLE needs only
 * FMINICIO first. The last test goes through CLIMPFACTURAS instead, which loads stored invoices
 * into a protocol of its own.
 */
#include "commerce/invoice_print_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commerce/batch_invoice_printing.h"
#include "commerce/delivery_note_services.h"
#include "data/company_tables.h"
#include "data/falbaranes.h"
#include "data/ffacturas.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "invoicing/apunteser.h"
#include "runtime/codepage.h"
#include "ui/desformatea.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using Line = test::DocumentCompany::Line;
using runtime::Value;

// Builds on the plain item line and replaces only its type and text. The tests use "0" for an
// item, "H" for a rounding line and "1" for a free line.
Line line(const std::string& type, double amount, const std::string& text) {
    Line l = test::DocumentCompany::itemLine(amount);
    l.type = type;
    l.text = text;
    return l;
}

printing::SheetColumn column(const char* name) { return {runtime::Symbol(name), ""}; }

// Note 1 (100, "Silla"), note 2 split "1" (50) and note 3 (200, "Mesa", a
// rounding line and a commercial discount line), with observations on notes
// 1 and 3.
class InvoicePrintProtocolTest : public ::testing::Test {
protected:
    InvoicePrintProtocolTest() {
        shop.addSplitNotes();
        shop.addNote("E", 3, 7, runtime::Date::fromText("01/03/2025"));
        shop.addDocumentLine("E", 3, line("0", 200, "Mesa"));
        shop.addDocumentLine("E", 3, line("H", 0.01, "Redondeo"));
        shop.addDocumentLine("E", 3, line("1", 15, "Portes"));
        observe(1, "Entregar por la tarde");
        observe(3, "Sin cita");
        const std::vector<runtime::Array> pending = CLALBARANES("E").pendingNotes(0, 7, {});
        // Split "2" of note 2 (pending[2]) is left out, so links[2] is note 3, not a split.
        links = {pending[0], pending[1], pending[3]};
        source.dateText = [] { return std::string("31/03/2025"); };
        // The blanks around the number are deliberate: the NUMERO variable is expected without
        // them.
        source.numberText = [] { return std::string(" 2025/0007 "); };
        source.notes = [] { return std::string("Primera\r\nSegunda"); };
        source.party = [] { return runtime::Array{}; };
        // Echoes the name it is given, which shows that the protocol passes on the whole variable
        // name, "CTA_70", and not just the number.
        source.account = [](const std::string& name) { return "cuenta " + name; };
    }
    // The ASSERT needs a function returning void, so it could not stand in the fixture's
    // constructor itself. On failure it leaves only this helper.
    void observe(double note, const std::string& text) {
        data::JSERVER& notes = CLALBARANES("E").SALB();
        notes.SETORDER(1);
        ASSERT_TRUE(notes.SEEK(Value(note)));
        notes.FIELDPUT("NOTAS", Value(text));
    }
    // Each FMAPUNTE call returns the next body line, so the calls have to follow FMCONTROL and
    // FMNUMAPUNTES and number no more than the count given there.
    std::vector<std::string> texts(InvoicePrintProtocol& protocol, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i)
            out.push_back(protocol.FMAPUNTE({column("TEXTO"), column("IMPORTE")}, 1)[0]);
        return out;
    }

    test::DocumentCompany shop;
    std::vector<runtime::Array> links;
    InvoicePrintSource source;
};

TEST_F(InvoicePrintProtocolTest, TheBodyLeavesOutRoundingAndWhatTheFormatTotals) {
    InvoiceNotes notes("E");
    notes.PONALBARANES(links);
    InvoicePrintProtocol protocol(notes, source);
    protocol.FMINICIO();

    protocol.FMCONTROL({"FECHA"});
    // Note 1's item, split 1 and the unsplit line of note 2, note 3's item
    // and free line: the rounding line is never printed.
    ASSERT_EQ(protocol.FMNUMAPUNTES(), 5);
    EXPECT_EQ(texts(protocol, 5), (std::vector<std::string>{"", "", "", "Mesa", "Portes"}));

    // Split "1" of note 2 counts its own line only; the body keeps the
    // lines of every link in list order.
    protocol.FMCONTROL({"FECHA"});
    protocol.FMNUMAPUNTES();
    const std::vector<std::string> first =
        protocol.FMAPUNTE({column("RECNO"), column("TIPO"), column("IMPORTE"),
                           column("NUM_ALBARAN"), column("FECHA_ALBARAN"), column("NOEXISTE")},
                          1);
    // The note's number as the tab lists it, the date of the line.
    EXPECT_EQ(first, (std::vector<std::string>{
                         "1", runtime::w1252("Artículo"), "100,00", notes.rows()[0][1],
                         ui::dateText(runtime::Date::fromText("15/03/2025")), ""}));
}

// An invoice without delivery notes prints its own figures: its total,
// base, VAT and VAT lines as the invoice holds them.
TEST_F(InvoicePrintProtocolTest, AnInvoiceWithoutNotesPrintsItsOwnTotals) {
    source.invoiceValue = [](const std::string& field) -> std::string {
        if (field == "TOTAL") return "2.904,00";
        if (field == "BASE") return "2.400,00";
        if (field == "IVA") return "504,00";
        return {};
    };
    source.vatLine = [](int n, const std::string& field) -> std::string {
        if (n != 1) return {};
        return field == "BASE" ? "2.400,00" : field == "PORC" ? "21,00" : "504,00";
    };
    InvoiceNotes notes("E");
    InvoicePrintProtocol protocol(notes, source);
    protocol.FMINICIO();
    protocol.FMCONTROL({"TOTAL"});
    EXPECT_EQ(protocol.FMNUMAPUNTES(), 0);
    EXPECT_EQ(protocol.FMVARIABLE("TOTAL"), "2.904,00");
    EXPECT_EQ(protocol.FMVARIABLE("BASE"), "2.400,00");
    EXPECT_EQ(protocol.FMVARIABLE("IVA"), "504,00");
    EXPECT_EQ(protocol.FMVARIABLE("IVA_1_BASE"), "2.400,00");
    EXPECT_EQ(protocol.FMVARIABLE("IVA_1_PORC"), "21,00");
    EXPECT_EQ(protocol.FMVARIABLE("IVA_2_BASE"), "");
    // A search from the back limited to position 0 tests for a prefix: the total in words must
    // begin with the words for 2904, whatever follows them.
    EXPECT_EQ(protocol.FMVARIABLE("CTOTAL").rfind("Dos mil novecientos cuatro", 0), 0u)
        << protocol.FMVARIABLE("CTOTAL");

    // With notes linked the notes' totals print, as before.
    InvoiceNotes linked("E");
    linked.PONALBARANES({links[0]});
    InvoicePrintProtocol withNotes(linked, source);
    withNotes.FMINICIO();
    // The source still offers 2.400,00 as the base, so 100,00 shows that linked notes take
    // precedence over the invoice's own figures.
    EXPECT_EQ(withNotes.FMVARIABLE("BASE"), "100,00");
}

TEST_F(InvoicePrintProtocolTest, APageNeverStartsOnASeparatorLine) {
    InvoiceNotes notes("E");
    notes.PONALBARANES({links[2]});
    InvoicePrintProtocol protocol(notes, source);
    protocol.FMINICIO();
    ui::JTABLA& table = notes.engine().DB();
    const long records = table.RECCOUNT();
    table.GOTOP();
    // The table holds note 3's item, rounding line and free line; the separator goes in ahead of
    // them, so the body would start on it.
    table.INSERT();
    table.FIELDPUT("TIPO", Value("x"));
    protocol.FMCONTROL({});
    ASSERT_EQ(protocol.FMNUMAPUNTES(), 3) << "the separator, the item and the free line";
    const std::vector<std::string> values = protocol.FMAPUNTE({column("TEXTO")}, 1);
    EXPECT_EQ(values[0], "Mesa");
    // The table had 3 records; the test's separator and the one made up at the end bring it to 5.
    // The count of 3 given earlier can therefore still be met after a line was skipped.
    EXPECT_EQ(table.RECCOUNT(), records + 2) << "the skipped separator is made up at the end";

    // A later page that would start on a separator starts after it; within
    // a page the separator prints.
    table.GOTO(3);
    table.INSERT();
    table.FIELDPUT("TIPO", Value("x"));
    const long before = table.RECCOUNT();
    protocol.FMCONTROL({});
    protocol.FMNUMAPUNTES();
    protocol.FMENBLANCO(0);
    EXPECT_EQ(protocol.FMAPUNTE({column("TEXTO")}, 2)[0], "Mesa");
    // Called before the line that opens the next page. Without this call the panel prints a
    // separator in mid-body, as the next test's empty second line shows.
    protocol.FMENBLANCO(0);
    EXPECT_EQ(protocol.FMAPUNTE({column("TEXTO")}, 3)[0], "Portes");
    EXPECT_EQ(table.RECCOUNT(), before + 2) << "both pages' skipped separators";
}

// The batch printer prints the rounding line the panel leaves out, and a
// separator wherever a line would start on one is skipped, not only on the
// first line.
TEST_F(InvoicePrintProtocolTest, TheBatchPrinterPrintsRoundingLinesAndNeverASeparator) {
    struct Case {
        InvoicePrinter printer;
        std::vector<std::string> body;
    };
    // The rows are "Mesa", the separator, "Redondeo", "Portes". The panel counts 3, without the
    // rounding line, and prints the separator as an empty text. The batch printer counts 4, passes
    // over the separator and ends on the made-up one, hence its empty last entry.
    for (const Case& c : {Case{InvoicePrinter::Panel, {"Mesa", "", "Portes"}},
                          Case{InvoicePrinter::Batch, {"Mesa", "Redondeo", "Portes", ""}}}) {
        InvoiceNotes notes("E");
        notes.PONALBARANES({links[2]});
        InvoicePrintProtocol protocol(notes, source, c.printer);
        protocol.FMINICIO();
        ui::JTABLA& table = notes.engine().DB();
        // A separator after the item.
        table.GOTO(2);
        table.INSERT();
        table.FIELDPUT("TIPO", Value("x"));
        protocol.FMCONTROL({});
        // Fixed before the loop, because skipping a separator adds a record to the table while the
        // lines are being read.
        const int count = protocol.FMNUMAPUNTES();
        std::vector<std::string> body;
        for (int i = 0; i < count; ++i)
            body.push_back(protocol.FMAPUNTE({column("TEXTO")}, i + 1)[0]);
        EXPECT_EQ(body, c.body) << static_cast<int>(c.printer);
    }
}

TEST_F(InvoicePrintProtocolTest, VariablesComeFromTheInvoiceTheNotesAndTheEngine) {
    InvoiceNotes notes("E");
    notes.PONALBARANES({links[0], links[2]});
    InvoicePrintProtocol protocol(notes, source);
    protocol.FMINICIO();
    struct Case {
        const char* name;
        std::string expected;
    };
    // Notes 1 and 3 give 100 + 200 + 0.01 + 15 = 315.01, so the rounding line counts in the totals
    // although the panel does not print it. VAT is 315.01 * 0.21 = 66.1521, shown as 66,15, and
    // the total is 381,16. Names match in either case, index 0 of NOTAALB joins all the notes and
    // index 2 gives the second link's alone. An unknown name yields a text with the name in
    // capitals, not a failure.
    const Case cases[] = {
        {"fecha", "31/03/2025"},      {"NUMERO", "2025/0007"},
        {"BASE", "315,01"},           {"IVA_1_BASE", "315,01"},
        {"IVA_1_IMPORTE", "66,15"},   {"IVA_2_IMPORTE", ""},
        {"TOTAL", "381,16"},          {"TOTALMENOSIRPF", "381,16"},
        {"NOTA_2", "Segunda"},        {"NOTAALB_0", "Entregar por la tarde\r\nSin cita"},
        {"NOTAALB_2", "Sin cita"},    {"CTA_70", "cuenta CTA_70"},
        {"xyz", "XYZ No encontrado"}, {"IA_A", "IA_A No encontrado"},
    };
    for (const Case& c : cases) EXPECT_EQ(protocol.FMVARIABLE(c.name), c.expected) << c.name;
}

// The batch printer trims each note's observations before joining them;
// the invoicing tab joins them as they stand (only the whole is trimmed).
TEST_F(InvoicePrintProtocolTest, TheBatchPrinterTrimsEachNotesObservations) {
    observe(1, "  Entregar por la tarde  ");
    observe(3, " Sin cita ");
    // The links are taken again after the observations have been rewritten, in the same order as
    // in the fixture.
    const std::vector<runtime::Array> pending = CLALBARANES("E").pendingNotes(0, 7, {});
    struct Case {
        InvoicePrinter printer;
        const char* joined;
    };
    // The panel's text keeps the inner blanks, two before the line break and one after it, and
    // loses only those at the two ends.
    for (const Case& c : {Case{InvoicePrinter::Panel, "Entregar por la tarde  \r\n Sin cita"},
                          Case{InvoicePrinter::Batch, "Entregar por la tarde\r\nSin cita"}}) {
        InvoiceNotes notes("E");
        notes.PONALBARANES({pending[0], pending[3]});
        InvoicePrintProtocol protocol(notes, source, c.printer);
        protocol.FMINICIO();
        EXPECT_EQ(protocol.FMVARIABLE("NOTAALB_0"), c.joined) << static_cast<int>(c.printer);
    }
}

TEST_F(InvoicePrintProtocolTest, NotesMakeAnInvoiceOfTheirTotalDateAndParty) {
    const invoicing::InvoiceFromNotes invoice = invoiceFromNotes("E", {links[2], links[1]});
    // 215.01 + 50 = 265.01, and with 21 % VAT 320.6621, which is rounded to cents.
    EXPECT_DOUBLE_EQ(invoice.amount, 320.66) << "215,01 of note 3 and split 1 of note 2, with VAT";
    EXPECT_EQ(invoice.date.text(true), "05/03/2025") << "the last note's";
    EXPECT_EQ(invoice.party, 7);
    ASSERT_EQ(invoice.vatLines.size(), 1u);
    // Only the presence of the adjustments is checked here; they are not run.
    ASSERT_TRUE(invoice.addAdjustments);
    EXPECT_EQ(invoice.links.size(), 2u);
}

TEST_F(InvoicePrintProtocolTest, TheBatchPrinterReadsEachStoredInvoiceAfresh) {
    data::FEMITIDAS& invoices = data::companyTable<data::FEMITIDAS>(data::kEmitidas);
    for (double number : {70.0, 71.0, 72.0}) {
        ASSERT_TRUE(invoices.APPEND());
        invoices.NUMERO(number);
        invoices.CLIENTE(7);
        invoices.FECHA(runtime::Date::fromText("31/03/2025"));
    }
    // Finds an invoice by reading the table in sequence, and gives 0 when none has the number. The
    // cast keeps both returns of one type, which the lambda's deduced return type requires.
    const auto record = [&invoices](double number) {
        for (invoices.GOTOP(); !invoices.EOF_(); invoices.SKIP())
            if (invoices.NUMERO() == number) return invoices.RECNO();
        return std::uint32_t(0);
    };
    InvoiceNotes writer("E");
    writer.PONALBARANES({links[0]});
    EXPECT_TRUE(writer.GRABAALBARANES(70));
    // PONALBARANES replaces the writer's list, so invoice 71 gets only these two links and none of
    // invoice 70's.
    writer.PONALBARANES({links[1], links[2]});
    EXPECT_TRUE(writer.GRABAALBARANES(71));

    CLIMPFACTURAS printer;
    // The printer reads the invoice that the shared table stands on, so each read follows a GOTO.
    // Invoice 72 has no notes linked, and both the check and the read refuse it.
    invoices.GOTO(record(72));
    EXPECT_FALSE(printer.MIRASIFACTURA());
    EXPECT_FALSE(printer.LEEFACTURA());
    invoices.GOTO(record(70));
    ASSERT_TRUE(printer.MIRASIFACTURA());
    ASSERT_TRUE(printer.LEEFACTURA());
    EXPECT_EQ(printer.protocol().FMVARIABLE("TOTAL"), "121,00");
    EXPECT_EQ(printer.protocol().FMVARIABLE("NOTAALB_0"), "Entregar por la tarde");
    invoices.GOTO(record(71));
    ASSERT_TRUE(printer.LEEFACTURA());
    // Split 1 of note 2 counts its own line whatever the last link's key.
    EXPECT_EQ(printer.protocol().FMVARIABLE("TOTAL"), "320,66");
    // Note 2 has no observations, so note 3's stand alone; the text read for invoice 70 must not
    // remain.
    EXPECT_EQ(printer.protocol().FMVARIABLE("NOTAALB_0"), "Sin cita");
    EXPECT_EQ(printer.protocol().FMVARIABLE("FECHA"),
              ui::dateText(runtime::Date::fromText("31/03/2025")));
}

}  // namespace
}  // namespace vyr::commerce
