/*
 * Runs the invoicing of delivery notes against a small test company, from offering pending notes
 * to saving, reading back and deleting the invoices that take them. A note is invoiced whole, with
 * the number kept on the note, or by split keys, with a row per invoiced key in the split table;
 * most tests save through GRABAFACTURA or the DocumentInvoices panel and then check the note's
 * state, the split rows and what is still offered. Lists passed to GRABAFACTURA come in pairs, the
 * one last read and the edited one. The tables are shared through the company's registry, so the
 * current record matters between calls.
 */
#include "commerce/document_invoicing.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "commerce/document_services.h"
#include "data/falbrep.h"
#include "data/ffacturas.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "invoicing/invoice_deletion.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using Line = test::DocumentCompany::Line;
using runtime::Value;

// A new fixture is built for each test, so invoice numbers such as 50 can be used again without
// meeting rows of another test.
class DocumentInvoicingTest : public ::testing::Test {
protected:
    DocumentInvoicingTest() {
        // Notes 1 (whole) and 2 (split); note 3 belongs to another customer.
        shop.addSplitNotes();
        shop.addNote("E", 3, 8);
        shop.addDocumentLine("E", 3, test::DocumentCompany::itemLine(5));
    }
    // Counts the rows of type "E" not marked as deleted, so a released split drops out even if its
    // record is still in the file. The walk leaves the table at its end, so a caller needing a
    // current row must seek again.
    int splitRowCount() {
        data::FALBREP& t = *shop.company.registry.N<data::FALBREP>(data::kRepartoAlbaranes);
        int n = 0;
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
            if (!t.DELETED() && t.TIPO() == "E") ++n;
        }
        return n;
    }
    // Column positions count from 1 while the array counts from 0, hence the - 1. The key is
    // trimmed, so a note offered whole, whose key is a blank, gives an empty string.
    std::string key(const runtime::Array& row) {
        return std::string(runtime::alltrim(row[notes.positions().ESTADOREP - 1].asString()));
    }
    double note(const runtime::Array& row) { return row[notes.positions().NUMERO - 1].asNumber(); }

    // Must stay declared before `notes`: members are built in this order and destroyed in reverse,
    // so the company is there for as long as CLALBARANES exists.
    test::DocumentCompany shop;
    CLALBARANES notes{"E"};
};

TEST_F(DocumentInvoicingTest, ASplitNoteIsPartlyInvoicedUntilEveryKeyHasAnInvoice) {
    // The state is the pair of invoice number and mark. A split note with nothing invoiced yet
    // already bears "P" with invoice 0, not a blank.
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
    EXPECT_EQ(notes.MIRAAPUREPARTOS(2), (std::vector<std::string>{"1", "2"}));

    // Note 1 gives one row and note 2 one for each key, so customer 7 has three rows.
    std::vector<runtime::Array> pending = notes.pendingNotes(0, 7, {});
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(note(pending[0]), 1);
    EXPECT_EQ(key(pending[1]), "1");
    EXPECT_EQ(key(pending[2]), "2");
    // Split "2" alone: 20 + 21 % VAT.
    EXPECT_DOUBLE_EQ(pending[2][notes.positions().IMPORTE - 1].asNumber(), 24.2);
    EXPECT_DOUBLE_EQ(pending[2][notes.positions().APUNTES - 1].asNumber(), 1);

    // Invoice 50 takes note 1 and split "1"; back from the invoice.
    std::vector<runtime::Array> read;
    std::vector<runtime::Array> edited = {pending[0], pending[1]};
    // An empty `read` stands for an invoice with no notes so far, so both edited rows count as
    // added.
    EXPECT_TRUE(notes.GRABAFACTURA(50, read, edited));
    EXPECT_EQ(shop.noteState("E", 1), std::make_pair(50.0, std::string(" ")));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
    // Only split "1" makes a row here; note 1 is taken whole and carries its invoice number
    // itself.
    EXPECT_EQ(splitRowCount(), 1);
    // Note 1 gives 100 + 21 = 121 and split "1" gives 50 + 10.5 = 60.5, so 181.5 in all; the 20 of
    // split "2" must stay out.
    EXPECT_NEAR(notes.CALCULATOTALESFACTURA(50), 121 + 60.5, 1e-9);

    // Only split "2" is offered for another invoice.
    pending = notes.pendingNotes(0, 7, {});
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(key(pending[0]), "2");
    read = {};
    edited = {pending[0]};
    EXPECT_TRUE(notes.GRABAFACTURA(51, read, edited));
    // With both keys invoiced the mark turns to "C", and the note carries 50, the invoice of split
    // "1", not the 51 just saved.
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(50.0, std::string("C")));
    EXPECT_TRUE(notes.pendingNotes(0, 7, {}).empty());

    // Invoice 50 read back lists note 1 and split "1", ordered by place.
    std::vector<runtime::Array> list = notes.LEELISTA(50);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(note(list[0]), 1);
    EXPECT_EQ(key(list[1]), "1");

    // Removing split "1" from invoice 50 offers it again and the note is
    // partly invoiced.
    std::vector<runtime::Array> before = list;
    // Leaving a row out of the edited list is how a note is taken off an invoice. Note 1 stays in
    // both lists and keeps its invoice.
    std::vector<runtime::Array> after = {list[0]};
    EXPECT_TRUE(notes.GRABAFACTURA(50, before, after));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
    // The row that remains is that of split "2" on invoice 51, which saving invoice 50 must not
    // touch.
    EXPECT_EQ(splitRowCount(), 1);
    pending = notes.pendingNotes(0, 7, {});
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(key(pending[0]), "1");

    // Everything released.
    before = notes.LEELISTA(50);
    after = {};
    EXPECT_TRUE(notes.GRABAFACTURA(50, before, after));
    before = notes.LEELISTA(51);
    after = {};
    EXPECT_TRUE(notes.GRABAFACTURA(51, before, after));
    // Released notes go back to their starting marks, which differ: blank for the whole note, "P"
    // for the split one.
    EXPECT_EQ(shop.noteState("E", 1), std::make_pair(0.0, std::string(" ")));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
    EXPECT_EQ(splitRowCount(), 0);
    EXPECT_EQ(notes.pendingNotes(0, 7, {}).size(), 3u);
}

TEST_F(DocumentInvoicingTest, ANotesStateWorkedOutAgainAsStoredWritesNothing) {
    std::vector<runtime::Array> read;
    std::vector<runtime::Array> edited = notes.pendingNotes(0, 7, {});
    ASSERT_EQ(edited.size(), 3u);
    edited.pop_back();  // note 1 and split "1" of note 2
    ASSERT_TRUE(notes.GRABAFACTURA(50, read, edited));
    data::JSERVER& stored = *shop.company.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    // The flag is cleared after the real save and looked at again at the end. The test takes it as
    // the sign of a write, so nothing between the two points may raise it.
    stored.LW = false;
    EXPECT_TRUE(notes.PONFACTURAYREPARTO(1));
    EXPECT_TRUE(notes.PONFACTURAYREPARTO(2));
    // The invoice saved again with the same notes in the same places.
    read = notes.LEELISTA(50);
    edited = read;
    EXPECT_TRUE(notes.GRABAFACTURA(50, read, edited));
    EXPECT_FALSE(stored.LW);
    EXPECT_EQ(shop.noteState("E", 1), std::make_pair(50.0, std::string(" ")));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
}

TEST_F(DocumentInvoicingTest, ListedNotesAreNotOfferedAgain) {
    // Having split "1" of note 2 in the list rules out split "2" as well, since one invoice may
    // not take two splits of a note; of the three rows only note 1 is left.
    const auto pending = notes.pendingNotes(0, 7, {{2, "1"}});
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(note(pending[0]), 1);
}

TEST_F(DocumentInvoicingTest, TwoSplitsOfOneNoteChosenTogetherAreRefused) {
    // Positions counted from 1 in the offered rows. The first answer picks both splits of note 2
    // and is refused, so the chooser opens again and gets note 1 with split "2". There are two
    // answers, so it may open no more than twice.
    std::vector<std::vector<long>> answers = {{2, 3}, {1, 3}};
    NoteChoosers& choosers = noteChoosers();
    // The choosers are shared by the whole program, and the one set here refers to local
    // variables. They are put back right after the call, before any assertion can leave the test.
    const NoteChoosers saved = choosers;
    std::vector<std::vector<std::string>> shown;
    choosers.chooseNotes = [&](platform::WindowHandle,
                               const std::vector<std::vector<std::string>>& rows, bool) {
        shown = rows;
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    const auto chosen = notes.ELIGELIBRES({}, 0, 7, {});
    choosers = saved;
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(note(chosen[0]), 1);
    EXPECT_EQ(key(chosen[1]), "2");
    const auto errors = shop.company.ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("mas de un reparto"), std::string::npos);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0][0], "10/03/2025");
    // Amounts reach the chooser as text with a decimal comma: 20 + 21 % = 24.2 is shown as
    // "24,20".
    EXPECT_EQ(shown[2][3], "24,20");
    EXPECT_EQ(shown[2][4], "2");

    // Customer 9 has no notes at all, which gives an empty choice and a message rather than an
    // empty chooser to answer.
    EXPECT_TRUE(notes.ELIGELIBRES({}, 0, 9, {}).empty());
    EXPECT_NE(shop.company.ui.texts(test::ScriptedUserInterface::What::Message)
                  .back()
                  .find("No tiene albaranes pendientes de facturar"),
              std::string::npos);
}

TEST_F(DocumentInvoicingTest, TheOrdersANoteWasMadeFromAreNamed) {
    shop.addOrder("F", 12, 7, "9", 12);
    shop.addOrder("F", 13, 7, "9", 13);
    data::FALBREP& links = *shop.company.registry.N<data::FALBREP>(data::kRepartoAlbaranes);
    // In these rows of type "F" the ALBARAN field holds the order's number and FACTURA the note's,
    // here 1. Order 99 has a link but was never added to the company.
    for (double order : {12.0, 13.0, 99.0}) {
        EXPECT_TRUE(links.APPEND());
        links.TIPO("F");
        links.ALBARAN(order);
        links.FACTURA(1);
    }
    const std::string text = TXTPEDIDOS(true, 1);
    EXPECT_EQ(text.find("Pedido "), 0u);
    EXPECT_NE(text.find(" Pedido ", 1), std::string::npos);
    EXPECT_EQ(text.back(), ' ');
    EXPECT_EQ(TXTPEDIDOS(true, 2), "");
    EXPECT_EQ(PLANTFACTURA(data::kEmitidas, 1, 0), "");
    EXPECT_EQ(PLANTFACTURA(data::kEmitidas, 1, 5), "");
}

// The page's lines with the split keys given.
ui::JTABLA linesWith(const std::vector<std::string>& keys) {
    auto structure = std::make_shared<runtime::Array>();
    structure->push_back(ui::JTABLACAMPO("REPARTO", "C", 1, 0));
    ui::JTABLA t(structure, nullptr);
    for (const std::string& k : keys) {
        EXPECT_TRUE(t.APPEND());
        t.FIELDPUT(Value("REPARTO"), Value(k));
    }
    return t;
}

TEST(DocumentInvoices, TheCheckRefusesEveryInvoiceThatWouldInvoiceALineTwice) {
    struct Case {
        std::vector<std::string> lineKeys;
        std::vector<std::string> invoiceKeys;
        std::string error;  // empty: accepted
    };
    // A line keyed "X" does not make a note split: with " " and "X" one blank-key invoice is
    // accepted and a second refused. Keys "1" and "2" with an invoice for "1" alone are accepted
    // too, as a note may be partly invoiced.
    const std::vector<Case> cases = {
        {{" ", "X"}, {" "}, ""},
        {{" ", "X"}, {" ", " "}, "no puede haber m"},
        {{" "}, {"1"}, "no puede tener la factura clave"},
        {{"1", "2"}, {"1"}, ""},
        {{"1", "2"}, {"1", "2"}, ""},
        {{"1", "2"}, {"1", "1"}, "posición 2 está repetida"},
        {{"1", "2"}, {"1", "3"}, "posición 2 no está en apuntes"},
        {{"1", "2"}, {"1", " "}, "posición 2"},
        // Past the point where every key found its invoice.
        {{"1"}, {"1", "1"}, "posición 2 está repetida"},
        {{"1"}, {"1", " "}, "posición 2"},
        {{"1"}, {"1", "4"}, "posición 2 no está en apuntes"},
    };
    test::DocumentCompany shop;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.invoiceKeys.size());
        DocumentInvoices invoices("E");
        double number = 10;
        // Numbers run 10, 11 and so on, because addInvoice refuses a number already listed and the
        // case would then lose an invoice.
        for (const std::string& k : c.invoiceKeys) invoices.addInvoice(number++, k);
        ui::JTABLA lines = linesWith(c.lineKeys);
        const std::optional<std::string> error = invoices.FACTURASERRORES(lines);
        if (c.error.empty()) {
            // gtest evaluates the streamed text only when the check fails, which is when `error`
            // does hold a message.
            EXPECT_FALSE(error.has_value()) << *error;
        } else {
            ASSERT_TRUE(error.has_value());
            // The expected text is put into code page 1252 before the search; otherwise the
            // accented letter in "posición" would not match byte for byte.
            EXPECT_NE(error->find(runtime::w1252(c.error)), std::string::npos) << *error;
        }
    }
}

TEST_F(DocumentInvoicingTest, ThePanelAssignsKeysAndSavesTheSplits) {
    data::JSERVER& table = notes.SALB();
    table.SETORDER(1);
    // FACTURASLEE is given no note number: it works on the table's current record, so note 2 must
    // be found first.
    ASSERT_TRUE(table.SEEK(Value(2.0)));
    DocumentInvoices invoices("E");
    invoices.FACTURASLEE(notes);
    EXPECT_TRUE(invoices.AFACTURAS().empty());
    ui::JTABLA lines = linesWith({"1", "2", " "});
    EXPECT_EQ(invoices.FACTURASESTADO(lines), "Pendiente");

    EXPECT_EQ(*invoices.keyForNewInvoice(lines), " ");
    // addInvoice gives the new invoice's position counted from 1, or 0 when the number is already
    // there. Once an invoice takes the whole note, no key is left for another.
    EXPECT_EQ(invoices.addInvoice(60, " "), 1);
    EXPECT_EQ(invoices.addInvoice(60, " "), 0);
    EXPECT_FALSE(invoices.keyForNewInvoice(lines).has_value());
    // With one invoice "R" switches between the first free key and the whole
    // note.
    ASSERT_TRUE(invoices.FACTURAREPARTO(1, lines));
    EXPECT_EQ(invoices.AFACTURAS()[0][8], Value("1"));
    EXPECT_EQ(*invoices.keyForNewInvoice(lines), "2");
    EXPECT_EQ(invoices.addInvoice(61, "2"), 2);
    // Keys "1" and "2" both have an invoice, and the line with a blank key does not hold the state
    // back.
    EXPECT_EQ(invoices.FACTURASESTADO(lines), "Facturado");
    EXPECT_FALSE(invoices.FACTURASERRORES(lines).has_value());

    EXPECT_TRUE(invoices.FACTURASGRABA(notes));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(60.0, std::string("C")));
    EXPECT_EQ(splitRowCount(), 2);
    ASSERT_EQ(invoices.AFACTURAS().size(), 2u);
    // The panel was given just a number and a key for invoice 61; after saving, its row also shows
    // the amount of split "2", 20 + 21 % VAT.
    EXPECT_DOUBLE_EQ(invoices.AFACTURAS()[1][4].asNumber(), 24.2);

    // Every invoice removed: the splits go, the note is partly invoiced.
    table.SEEK(Value(2.0));
    // Removed from the last to the first, so that taking one out does not shift the position of
    // the other.
    invoices.FACTURAMENOS(2);
    invoices.FACTURAMENOS(1);
    EXPECT_TRUE(invoices.FACTURASGRABA(notes));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
    EXPECT_EQ(splitRowCount(), 0);
}

// A note invoiced whole shows its own invoice only, even with a split row
// of its left in the table; saving it deletes that row.
TEST_F(DocumentInvoicingTest, AWholeNotesInvoiceIsItsOwnWhateverSplitRowsWereLeft) {
    data::JSERVER& table = notes.SALB();
    table.SETORDER(1);
    ASSERT_TRUE(table.SEEK(Value(1.0)));
    table.FIELDPUT("FACTURA", Value(50.0));
    data::FALBREP& links = *shop.company.registry.N<data::FALBREP>(data::kRepartoAlbaranes);
    // The leftover row names another invoice, 51, so a reading that mixed it in would show two
    // invoices instead of one.
    ASSERT_TRUE(links.APPEND());
    links.TIPO("E");
    links.ALBARAN(1);
    links.FACTURA(51);
    links.REPARTO("1");
    ASSERT_TRUE(table.SEEK(Value(1.0)));
    DocumentInvoices invoices("E");
    invoices.FACTURASLEE(notes);
    ASSERT_EQ(invoices.AFACTURAS().size(), 1u);
    EXPECT_DOUBLE_EQ(invoices.AFACTURAS()[0][split_row::kFactura - 1].asNumber(), 50);
    ui::JTABLA lines = linesWith({" "});
    EXPECT_FALSE(invoices.FACTURASERRORES(lines).has_value());
    EXPECT_TRUE(invoices.FACTURASGRABA(notes));
    EXPECT_EQ(shop.noteState("E", 1), std::make_pair(50.0, std::string(" ")));
    EXPECT_EQ(splitRowCount(), 0);
}

// Deleting invoice 50, which took note 1 whole and split "1" of note 2 while
// invoice 51 took split "2", leaves note 2 partly invoiced again, as the
// commercial documents compute it: not complete with its first invoice gone.
TEST_F(DocumentInvoicingTest, DeletingAnInvoiceLeavesItsSplitNotePartlyInvoiced) {
    std::vector<runtime::Array> pending = notes.pendingNotes(0, 7, {});
    ASSERT_EQ(pending.size(), 3u);
    std::vector<runtime::Array> read, edited = {pending[0], pending[1]};
    ASSERT_TRUE(notes.GRABAFACTURA(50, read, edited));
    read.clear();
    edited = {pending[2]};
    ASSERT_TRUE(notes.GRABAFACTURA(51, read, edited));
    ASSERT_EQ(shop.noteState("E", 2), std::make_pair(50.0, std::string("C")));
    auto& invoices = *shop.company.registry.N<data::FEMITIDAS>(data::kEmitidas);
    ASSERT_TRUE(invoices.APPEND());
    // BORRAER takes no invoice number, so the record just added, with number 50, has to be the
    // current one.
    invoices.NUMERO(50);
    const invoicing::DeliveryNoteInvoicing previous = invoicing::PONFACTURAYREPARTO();
    installDocumentServices();
    const bool deleted = invoicing::BORRAER(nullptr, "E", false, false);
    // The hook is shared by the program, so it is put back before the result is asserted; a failed
    // deletion then cannot leave it set for later tests.
    invoicing::PONFACTURAYREPARTO() = previous;
    ASSERT_TRUE(deleted);
    EXPECT_EQ(shop.noteState("E", 1), std::make_pair(0.0, std::string(" ")));
    EXPECT_EQ(shop.noteState("E", 2), std::make_pair(0.0, std::string("P")));
    EXPECT_EQ(splitRowCount(), 1) << "split 2 stays on invoice 51";
    pending = notes.pendingNotes(0, 7, {});
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(key(pending[1]), "1");
}

// The text lines of an invoice's notes are counted over the notes in their
// place on the invoice, lines without text left out; a note on the invoice
// by a split gives all its lines.
TEST_F(DocumentInvoicingTest, TheNthTextLineOfAnInvoicesNotes) {
    // This local table hides the fixture's `notes`, which is a CLALBARANES; here the fields are
    // written straight to the record.
    data::JSERVER& notes = *shop.company.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    const auto text = [](const char* t) {
        Line line;
        line.type = "1";
        line.text = t;
        return line;
    };
    for (const auto& [number, place, texts] :
         std::vector<std::tuple<double, double, std::vector<const char*>>>{
             {20, 2, {"PORTES", "  ", "CAJA 12 UDS  "}}, {21, 1, {"", "   "}}}) {
        shop.addNote("E", number, 7);
        // FIELDPUT writes to the current record, so this relies on addNote leaving the new note
        // current.
        notes.FIELDPUT("FACTURA", Value(90.0));
        notes.FIELDPUT("ORDEN", Value(place));
        for (const char* t : texts) shop.addDocumentLine("E", number, text(t));
    }
    struct Case {
        double invoice;
        int n;
        const char* line;
    };
    for (const Case& c :
         {Case{90, 1, "PORTES"}, Case{90, 2, "CAJA 12 UDS"}, Case{90, 3, ""}, Case{91, 1, ""}})
        EXPECT_EQ(LINEAALBARANEMITIDO(c.invoice, c.n), c.line) << c.invoice << " " << c.n;
}

// An invoice of two notes: the second note's discount lowers both notes, and
// its increment is reckoned on what the discount left of both, as one
// invoice would be; its group total reaches only its own note and adds
// nothing. 200 - 10 % = 180, VAT 37,80, increment 5 % of 180 = 9.
TEST_F(DocumentInvoicingTest, TheTotalOfAnInvoiceOfTwoNotesWithADiscountOnTheSecond) {
    data::JSERVER& table = *shop.company.registry.N<data::JSERVER>(data::kAlbaranesEmitidos);
    const auto special = [](const char* type, double percent, const char* group = "") {
        Line line;
        line.type = type;
        line.discount = percent;
        line.group = group;
        return line;
    };
    Line grouped = test::DocumentCompany::itemLine(100);
    grouped.group = "1";
    for (double number : {20.0, 21.0}) {
        shop.addNote("E", number, 7);
        table.FIELDPUT("FACTURA", Value(90.0));
        // Places note 20 first and note 21 second, so the special lines added below to note 21
        // come after the items of both.
        table.FIELDPUT("ORDEN", Value(number - 19));
        shop.addDocumentLine("E", number, grouped);
    }
    for (const Line& line : {special("7", 0, "1"), special("2", 10), special("C", 5)})
        shop.addDocumentLine("E", 21, line);
    // The increment stays out of the VAT base: 180 + 37.8 + 9 = 226.8. Reckoned on the second note
    // alone it would be 5 % of 90 = 4.5, and the total 222.3.
    EXPECT_NEAR(notes.CALCULATOTALESFACTURA(90), 180 + 37.8 + 9, 1e-9);
}

}  // namespace
}  // namespace vyr::commerce
