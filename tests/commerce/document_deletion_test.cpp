/*
 * Checks what deleting a document takes with it: its header, its lines, the rows that link it to
 * other documents and the sales counted on its items. The fixture writes headers, lines and link
 * rows directly, then a test puts the header table on a record, queues the answers to the
 * questions and calls the deletion. The results are read from the dbf files by a separate reader,
 * so pending writes are committed before each reading.
 */
#include "commerce/document_deletion.h"

#include <gtest/gtest.h>

#include "commerce_company.h"
#include "core/clred.h"
#include "data/jserver.h"
#include "data/table_numbers.h"
#include "support/dbfread.h"

namespace vyr::commerce {
namespace {

using runtime::Value;
using test::day;
using What = test::ScriptedUserInterface::What;

class DocumentDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        for (double item : {5, 9}) shop.addItem(item, "ITEM");
    }
    data::JSERVER& t(int table) { return *shop.company.registry.N<data::JSERVER>(table); }
    // A header of `table` numbered `number`, and its record.
    std::uint32_t header(int table, double number, double invoice = 0) {
        // The append leaves the shared table on the new header, so after several headers a test
        // must go back to the one it wants deleted.
        data::JSERVER& h = t(table);
        EXPECT_TRUE(h.APPEND());
        h.FIELDPUT("NUMERO", Value(number));
        h.FIELDPUT("FECHA", Value(day("01/02/2025")));
        if (invoice != 0) h.FIELDPUT("FACTURA", Value(invoice));
        return h.RECNO();
    }
    // FACTURA holds whatever document took the other one over, depending on the type: an invoice
    // for "E", a delivery note for "P", a customer order for "Q".
    void row(const std::string& type, double from, double holder) {
        data::JSERVER& r = t(data::kRepartoAlbaranes);
        EXPECT_TRUE(r.APPEND());
        r.FIELDPUT("TIPO", Value(type));
        r.FIELDPUT("ALBARAN", Value(from));
        r.FIELDPUT("FACTURA", Value(holder));
    }
    // What another reader sees: the tables' pending writes are committed.
    std::vector<std::string> rows() {
        EXPECT_TRUE(t(data::kRepartoAlbaranes).COMMIT());
        return test::dbfreadFields(shop.company.folder() / "F_albRep.dbf", "TIPO,ALBARAN,FACTURA");
    }
    std::vector<std::string> lines(const char* file) {
        // Both lines tables are committed because `file` may name either of them.
        EXPECT_TRUE(t(data::kApuntesAlbaranes).COMMIT());
        EXPECT_TRUE(t(data::kApuntesPresupuestos).COMMIT());
        return test::dbfreadFields(shop.company.folder() / file, "TALBARAN,ALBARAN,ARTICULO");
    }
    test::CommerceCompany shop;
};

TEST_F(DocumentDeletion, ANoteGoesWithItsLinesAndLinksAndItsItemsAreRecounted) {
    // The counters set below agree with these lines: item 5 has 2 + 2 = 4 sold, item 9 has 2 in
    // note 3 and 1 in note 4, so 3. Without note 3 they must come to 0 and 1.
    for (double item : {5, 5, 9}) shop.addLine("E", 3, day("01/02/2025"), item, 2);
    shop.addLine("E", 4, day("01/02/2025"), 9, 1);
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    items.SEEK(Value(5));
    items.QVENTAS(4);
    items.SEEK(Value(9));
    items.QVENTAS(3);
    const std::uint32_t record = header(data::kAlbaranesEmitidos, 3);
    header(data::kAlbaranesEmitidos, 4);
    row("P", 11, 3);  // quote 11 -> note 3
    row("P", 11, 4);
    shop.company.ui.answerYes();
    data::JSERVER& notes = t(data::kAlbaranesEmitidos);
    // The second header call left the table on note 4.
    notes.GOTO(record);
    ASSERT_TRUE(BORRAALBARAN(notes, "E"));
    // The items of the note's lines are recounted in a wait box.
    EXPECT_EQ(shop.company.ui.texts(What::WaitOpen).size(), 1u);
    EXPECT_EQ(shop.company.ui.texts(What::WaitText),
              (std::vector<std::string>{"Recalculando stock..."}));
    EXPECT_EQ(shop.company.ui.texts(What::WaitClose).size(), 1u);
    EXPECT_EQ(lines("F_apu.dbf"), (std::vector<std::string>{"E|4|9"}));
    EXPECT_EQ(rows(), (std::vector<std::string>{"P|11|4"}));
    EXPECT_DOUBLE_EQ(shop.counters(5).sales, 0);
    EXPECT_DOUBLE_EQ(shop.counters(9).sales, 1) << "only note 4 is left";
    notes.SETORDER(1);
    EXPECT_FALSE(notes.SEEK(Value(3)));
}

TEST_F(DocumentDeletion, AnInvoicedNoteIsKeptAndTheMessageNamesItsInvoice) {
    shop.addLine("E", 3, day("01/02/2025"), 5, 2);
    data::JSERVER& notes = t(data::kAlbaranesEmitidos);
    // A note counts as invoiced either by the FACTURA of its header or by a split row of its own.
    struct Case {
        double headerInvoice, splitInvoice;
    };
    for (const Case& c : {Case{12, 0}, Case{0, 12}}) {
        // Drops the message of the previous case, so that exactly one is expected each time.
        shop.company.ui.clear();
        const std::uint32_t record = header(data::kAlbaranesEmitidos, 3, c.headerInvoice);
        if (c.splitInvoice != 0) row("E", 3, c.splitInvoice);
        notes.GOTO(record);
        EXPECT_FALSE(BORRAALBARAN(notes, "E"));
        const auto shown = shop.company.ui.texts(What::Message);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("12"), std::string::npos) << shown[0];
        EXPECT_EQ(lines("F_apu.dbf").size(), 1u);
        // The header is removed so that the next case has a single note 3. The case with the split
        // row comes last, since that row stays in the table.
        notes.GOTO(record);
        EXPECT_TRUE(notes.BORRAREGISTRO());
    }
}

TEST_F(DocumentDeletion, AQuoteLeavesTheItemsAloneAndNoKeepsEverything) {
    // This line has the quote's kind and number but sits in the delivery notes' lines table; the
    // deletion must not touch it.
    shop.addLine("P", 3, day("01/02/2025"), 5, 2);
    data::JSERVER& quoteLines = t(data::kApuntesPresupuestos);
    EXPECT_TRUE(quoteLines.APPEND());
    quoteLines.FIELDPUT("TALBARAN", Value("P"));
    quoteLines.FIELDPUT("ALBARAN", Value(3));
    quoteLines.FIELDPUT("TIPO", Value("0"));
    quoteLines.FIELDPUT("ARTICULO", Value(9));
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    items.SEEK(Value(9));
    items.QVENTAS(7);
    const std::uint32_t record = header(data::kPresupuestos, 3);
    row("Q", 3, 8);  // the quote went into customer order 8
    data::JSERVER& quotes = t(data::kPresupuestos);
    quotes.GOTO(record);
    shop.company.ui.answerNo();
    EXPECT_FALSE(BORRAALBARAN(quotes, "P"));
    EXPECT_EQ(lines("f_ApuPre.dbf").size(), 1u);
    shop.company.ui.answerYes();
    // The table is put back on the quote before the second attempt, whatever the refused one left
    // it on.
    quotes.GOTO(record);
    EXPECT_TRUE(BORRAALBARAN(quotes, "P"));
    EXPECT_TRUE(lines("f_ApuPre.dbf").empty());
    EXPECT_EQ(lines("F_apu.dbf"), (std::vector<std::string>{"P|3|5"})) << "another table";
    EXPECT_TRUE(rows().empty());
    items.SEEK(Value(9));
    EXPECT_DOUBLE_EQ(items.QVENTAS(), 7) << "a quote moves no stock";
}

TEST_F(DocumentDeletion, DeletingAllKeepsTheInvoicedNotes) {
    // The network state is global to the process, so it is created for this test and ended in it.
    core::CLRED& net = core::INIRED(core::NetworkSettings{});
    net.USUARIO.LADMINISTRADOR = true;
    for (double number : {1, 2, 3}) {
        shop.addLine("R", number, day("01/02/2025"), 5, 1);
        header(data::kAlbaranesRecibidos, number, number == 2 ? 40 : 0);
    }
    // Delete all, do not cancel the dangerous process, confirm it.
    shop.company.ui.answerYes().answerNo().answerYes();
    data::JSERVER& notes = t(data::kAlbaranesRecibidos);
    const bool done = BORRARTODOSALBARANES(notes, "R");
    // Ended before the first ASSERT on the result, as a failure there would return and leave the
    // network state to the next tests.
    core::endNetwork();
    ASSERT_TRUE(done);
    EXPECT_EQ(lines("F_apu.dbf"), (std::vector<std::string>{"R|2|5"}));
    EXPECT_TRUE(shop.company.ui.texts(What::WaitOpen).empty()) << "no wait box per note";
    const auto shown = shop.company.ui.texts(What::Message);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("40"), std::string::npos);
}

}  // namespace
}  // namespace vyr::commerce
