/*
 * Runs the document editor without its window: tests type cells into a document's grid, save it
 * and compare the tables, the stock counters and the messages. One fixture serves delivery notes,
 * quotes and orders, with two items and a party numbered 7 who exists both as customer and as
 * supplier. Cell values go through GRIDPONVALOR, which acts on the grid's current row, so GOTO
 * comes before it. Many tests break a save on purpose, by a hook that throws at a numbered step, a
 * record locked through a second table object or a read-only table, and then expect the stored
 * data to be as before.
 */
#include "commerce/document_editor.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "commerce/document_list.h"
#include "commerce/document_save.h"
#include "commerce/items.h"
#include "data/jserver.h"
#include "data/save_mark.h"
#include "data/table_numbers.h"
#include "document_company.h"
#include "invoicing/attachments.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/killed_saves.h"

namespace vyr::commerce {
namespace {

using runtime::Value;
using test::day;
using What = test::ScriptedUserInterface::What;

class Documents : public ::testing::Test {
protected:
    // T-1 sells at 2 and is bought at 1.5; T-2 sells at 0.5 and has no purchase price. Neither has
    // a VAT or operation type of its own, so their lines take those of the party. The setters
    // after addItem write to the item just added.
    void SetUp() override {
        shop.addItem(1, "TORNILLO", "T-1");
        shop.items().PVENTA(2);
        shop.items().PCOMPRA(1.5);
        shop.addItem(2, "TUERCA", "T-2");
        shop.items().PVENTA(0.5);
        shop.items().FIELDPUT("EAN13", Value("8412345678905"));
        for (int table : {data::kClientes, data::kProveedores}) {
            data::JSERVER& parties = *shop.company.registry.N<data::JSERVER>(table);
            ASSERT_TRUE(parties.APPEND());
            parties.FIELDPUT("NUMERO", Value(7));
            parties.FIELDPUT("NOMBRE", Value(table == data::kClientes ? "FERRETERIA" : "ACEROS"));
            // The customer buys at the reduced rate and as services.
            const bool customer = table == data::kClientes;
            parties.FIELDPUT("IVA", Value(customer ? 2 : 1));
            parties.FIELDPUT("OPERACION", Value(customer ? 2 : 1));
        }
    }
    // The hook outlives the document, so it is removed even when a test stops before its own
    // reset; otherwise the next test's save would throw.
    void TearDown() override { DocumentSave::setStepHook(nullptr); }

    // Row `row` gets the item of `code` and `quantity`.
    static void itemLine(CommercialDocument& doc, long row, const std::string& code,
                         double quantity) {
        doc.lines().GOTO(row);
        doc.GRIDPONVALOR("CODIGO", Value(code), {});
        doc.GRIDPONVALOR("CANTIDAD", Value(quantity), {});
    }
    // Note 1 with its first line's quantity and price changed (the item
    // updated), a line added and its second line deleted.
    static void changeFirstNote(CommercialDocument& edited) {
        edited.lines().GOTO(1);
        edited.GRIDPONVALOR("CANTIDAD", Value(30), {});
        edited.GRIDPONVALOR("ACTUALIZAR", Value(true), {});
        edited.GRIDPONVALOR("PRECIO", Value(9), {});
        itemLine(edited, 3, "T-2", 8);
        edited.lines().GOTO(2);
        edited.lines().DELETE();
    }
    // Gives the record number of the header, or 0 when the save was refused and taken back.
    std::uint32_t save(CommercialDocument& doc) { return doc.GRABADATOS(nullptr, {}); }
    // Reads the file without a COMMIT, so it also shows that the save itself has written the lines
    // out.
    std::vector<std::string> stored(const char* file = "F_apu.dbf") {
        return test::dbfreadFields(shop.company.folder() / file,
                                   "TALBARAN,ALBARAN,TIPO,ARTICULO,CANTIDAD,IMPORTE");
    }
    data::JSERVER& headers(int table) { return *shop.company.registry.N<data::JSERVER>(table); }
    // Customer 7's note 1, its lines of T-1 (5) and T-2 (4) split "1" and
    // "2" on invoices 12 and 15.
    void saveSplitNote() {
        // Each key in use has exactly one invoice, which is what CONTROLERRORES demands. An ASSERT
        // that fails in here ends this method only, so the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        CommercialDocument doc("E", 0);
        doc.PONAGENTE(7);
        ASSERT_TRUE(doc.invoices());
        itemLine(doc, 1, "T-1", 5);
        doc.GRIDPONVALOR("REPARTO", Value("1"), {});
        itemLine(doc, 2, "T-2", 4);
        doc.GRIDPONVALOR("REPARTO", Value("2"), {});
        doc.invoices()->addInvoice(12, "1");
        doc.invoices()->addInvoice(15, "2");
        ASSERT_EQ(doc.CONTROLERRORES(), CommercialDocument::Fault::None);
        ASSERT_EQ(save(doc), 1u);
    }
    // F_albRep as written.
    std::vector<std::string> splitRows() {
        EXPECT_TRUE(headers(data::kRepartoAlbaranes).COMMIT());
        return test::dbfreadFields(shop.company.folder() / "F_albRep.dbf",
                                   "TIPO,ALBARAN,FACTURA,REPARTO");
    }
    test::DocumentCompany shop;
};

TEST_F(Documents, ANewDeliveryNoteIsSavedWithItsLinesAndMovesTheStock) {
    CommercialDocument doc("E", 0);
    // A new document opens with 50 blank rows and number 0; the number is given by the save.
    EXPECT_EQ(doc.lines().RECCOUNT(), 50);
    EXPECT_EQ(doc.number(), 0);
    ASSERT_TRUE(doc.PONAGENTE(7));
    EXPECT_EQ(doc.partyName(), "FERRETERIA");
    doc.date = day("03/02/2025");
    itemLine(doc, 1, "T-1", 5);
    EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("IMPORTE")).asNumber(), 10);
    EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("TIVA")).asNumber(), 2) << "the party's VAT";
    doc.lines().GOTO(2);
    // The second line finds its item by the bar code instead of the code.
    doc.GRIDPONVALOR("EAN13", Value("8412345678905"), {});
    doc.GRIDPONVALOR("CANTIDAD", Value(4), {});
    ASSERT_EQ(doc.CONTROLERRORES(), CommercialDocument::Fault::None);
    const std::uint32_t record = save(doc);
    EXPECT_EQ(record, 1u);
    EXPECT_EQ(doc.number(), 1);
    EXPECT_EQ(stored(), (std::vector<std::string>{"E|1|0|1|5|10", "E|1|0|2|4|2"}));
    data::JSERVER& notes = headers(data::kAlbaranesEmitidos);
    notes.GOTO(1);
    EXPECT_DOUBLE_EQ(notes.FIELDGET("CLIENTE").asNumber(), 7);
    EXPECT_DOUBLE_EQ(notes.FIELDGET("APUNTES").asNumber(), 2);
    // 5 x 2 and 4 x 0.5 give 12, and the customer's VAT type 2 adds 10 %: 13.2.
    EXPECT_DOUBLE_EQ(notes.FIELDGET("IMPORTE").asNumber(), 13.2) << "12 and 10 % VAT";
    EXPECT_EQ(notes.FIELDGET("FECHA").asDate(), day("03/02/2025"));
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 5);
    EXPECT_DOUBLE_EQ(shop.counters(2).sales, 4);
    // A finished save leaves neither its mark nor recstock.dat behind; either one would mean that
    // something is still to be recovered.
    EXPECT_FALSE(data::saveMarkLeft());
    EXPECT_FALSE(std::filesystem::exists(shop.company.folder() / "recstock.dat"));
}

// A note that updates its items takes their prices, but an item without a
// VAT type or operation of its own keeps following the party's or the
// default: only a type changed on the line becomes the item's.
// A save writes only what changed: saving a document again as it is leaves
// its tables unwritten and its memo file as it was, and notes emptied are
// kept as one blank.
TEST_F(Documents, ASaveWritesOnlyWhatChangedAndEmptiedNotesKeepOneBlank) {
    const struct {
        const char* kind;
        const char* file;
    } cases[] = {{"E", "F_albEmi"}, {"R", "F_albRec"}, {"P", "F_albPre"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const DocumentKind& kind = documentKind(c.kind);
        data::JSERVER& heads = headers(kind.headerTable);
        data::JSERVER& lines = headers(kind.linesTable);
        const std::filesystem::path memo = shop.company.folder() / (std::string(c.file) + ".fpt");
        CommercialDocument doc(c.kind, 0);
        ASSERT_TRUE(doc.PONAGENTE(7));
        doc.date = day("03/02/2025");
        doc.notes = "Entregar por la tarde";
        doc.supplierNote = "A-15";
        doc.supplierDate = day("01/02/2025");
        itemLine(doc, 1, "T-1", 5);
        itemLine(doc, 2, "T-2", 4);
        ASSERT_EQ(doc.CONTROLERRORES(), CommercialDocument::Fault::None);
        const std::uint32_t record = save(doc);
        ASSERT_NE(record, 0u);
        // The commit brings the memo file to its full size on disk before it is measured.
        ASSERT_TRUE(heads.COMMIT());
        const auto memoSize = std::filesystem::file_size(memo);

        // Both flags are lowered by hand, so that whatever they show later comes from the second
        // save and not from the first.
        heads.LW = false;
        lines.LW = false;
        CommercialDocument again(c.kind, record);
        ASSERT_EQ(again.notes, "Entregar por la tarde");
        ASSERT_EQ(save(again), record);
        EXPECT_FALSE(heads.LW);
        EXPECT_FALSE(lines.LW);
        ASSERT_TRUE(heads.COMMIT());
        EXPECT_EQ(std::filesystem::file_size(memo), memoSize);

        // Only the header changes here, so the lines table must stay unwritten.
        again.notes.clear();
        ASSERT_EQ(save(again), record);
        EXPECT_TRUE(heads.LW);
        EXPECT_FALSE(lines.LW);
        ASSERT_TRUE(heads.COMMIT());
        EXPECT_EQ(test::readWithDbfread(shop.company.folder() / (std::string(c.file) + ".dbf"),
                                        "print(repr([r['NOTAS'] for r in table]))"),
                  "[' ']\n");
    }
}

TEST_F(Documents, ANoteUpdatingItsItemsKeepsAnItemsDefaultTypes) {
    for (const char* letter : {"E", "R"}) {
        CommercialDocument doc(letter, 0);
        ASSERT_TRUE(doc.PONAGENTE(7));
        itemLine(doc, 1, "T-1", 5);
        itemLine(doc, 2, "T-2", 1);
        // Row 2 is the current one after itemLine, so T-2 alone gets a VAT type that the user
        // chose.
        doc.GRIDPONVALOR("IVA", Value(3), {});
        for (long row : {1, 2}) {
            doc.lines().GOTO(row);
            doc.GRIDPONVALOR("ACTUALIZAR", Value(true), {});
            doc.GRIDPONVALOR("PRECIO", Value(4), {});
        }
        ASSERT_NE(save(doc), 0u) << letter;
        data::FARTICULOS& items = shop.items();
        items.SETORDER(1);
        // An issued note updates the sale price and sale types of the item, a received one the
        // purchase price and purchase types.
        const bool sale = std::string(letter) == "E";
        ASSERT_TRUE(items.SEEK(Value(1)));
        EXPECT_DOUBLE_EQ(sale ? items.PVENTA() : items.PCOMPRA(), 4) << letter;
        // 0 stands for no type of its own. Had the type shown on the line been stored, the item
        // would stop following the party of later documents.
        EXPECT_DOUBLE_EQ(sale ? items.TIPOIVAV() : items.TIPOIVAC(), 0) << letter;
        EXPECT_DOUBLE_EQ(sale ? items.OPERACIONV() : items.OPERACIONC(), 0) << letter;
        ASSERT_TRUE(items.SEEK(Value(2)));
        EXPECT_DOUBLE_EQ(sale ? items.TIPOIVAV() : items.TIPOIVAC(), 3) << letter;
        EXPECT_DOUBLE_EQ(sale ? items.OPERACIONV() : items.OPERACIONC(), 0) << letter;
    }
}

// Lines typed before the party is chosen carry the types the note had then;
// saving them does not give an item without types of its own those types.
TEST_F(Documents, AnItemWithoutTypesKeepsNoneWhenTheLinesCameBeforeTheParty) {
    for (const char* letter : {"E", "R"}) {
        CommercialDocument doc(letter, 0);
        // Without a party the line gets the default VAT type 1, while customer 7 has type 2. The
        // two differ although the user changed nothing, so a difference from the party's type is
        // no proof of a change by hand.
        itemLine(doc, 1, "T-1", 5);
        doc.lines().GOTO(1);
        doc.GRIDPONVALOR("ACTUALIZAR", Value(true), {});
        doc.GRIDPONVALOR("PRECIO", Value(4), {});
        ASSERT_TRUE(doc.PONAGENTE(7));
        ASSERT_NE(save(doc), 0u) << letter;
        data::FARTICULOS& items = shop.items();
        items.SETORDER(1);
        ASSERT_TRUE(items.SEEK(Value(1)));
        const bool sale = std::string(letter) == "E";
        EXPECT_DOUBLE_EQ(sale ? items.PVENTA() : items.PCOMPRA(), 4) << "the item was updated";
        EXPECT_DOUBLE_EQ(sale ? items.TIPOIVAV() : items.TIPOIVAC(), 0) << letter;
        EXPECT_DOUBLE_EQ(sale ? items.OPERACIONV() : items.OPERACIONC(), 0) << letter;
    }
}

TEST_F(Documents, EditingANoteMovesTheStockByTheDifferenceAndAQuoteMovesNothing) {
    {
        // The same object is saved twice. The second save must count against the lines of the
        // first: counting the quantity anew would give 3 + 2 = 5 instead of 2.
        CommercialDocument doc("E", 0);
        doc.PONAGENTE(7);
        itemLine(doc, 1, "T-1", 3);
        save(doc);
        doc.lines().GOTO(1);
        doc.GRIDPONVALOR("CANTIDAD", Value(2), {});
        save(doc);
        EXPECT_DOUBLE_EQ(shop.counters(1).sales, 2) << "3 -> 2 gives -1";
    }
    CommercialDocument reopened("E", 1);
    // One stored line and 50 blank rows after it.
    EXPECT_EQ(reopened.lines().RECCOUNT(), 51);
    reopened.lines().GOTO(1);
    EXPECT_EQ(reopened.lines().FIELDGET(Value("CODIGO")).asString().substr(0, 3), "T-1");

    CommercialDocument quote("P", 0);
    quote.PONAGENTE(7);
    itemLine(quote, 1, "T-1", 50);
    save(quote);
    // The quote's 50 pieces reach no counter; its line is stored in the table of quotes and
    // orders.
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 2);
    EXPECT_EQ(stored("f_ApuPre.dbf"), (std::vector<std::string>{"P|1|0|1|50|100"}));
}

// The quantity stays 6 in all three saves and only the date moves around the inventory of
// 01/03/2025. A save that compared quantities alone would find no difference and leave the counter
// wrong.
TEST_F(Documents, AReceivedNoteMovedAcrossTheInventoryDateCountsOnlyAfterIt) {
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    items.SEEK(Value(1));
    items.FINVENT(day("01/03/2025"));
    CommercialDocument doc("R", 0);
    doc.PONAGENTE(7);
    doc.supplierNote = "A-77";
    doc.date = day("15/02/2025");
    itemLine(doc, 1, "T-1", 6);
    EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("PRECIO")).asNumber(), 1.5) << "purchase price";
    save(doc);
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 0) << "before the inventory";
    doc.date = day("02/03/2025");
    save(doc);
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 6);
    // Moved back before the inventory, the note must take its 6 pieces out again.
    doc.date = day("28/02/2025");
    save(doc);
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 0);
    data::JSERVER& notes = headers(data::kAlbaranesRecibidos);
    notes.GOTO(1);
    EXPECT_EQ(std::string(runtime::rtrim(notes.FIELDGET("PRALBARAN").asString())), "A-77");
}

TEST_F(Documents, RewritingTenLinesAsSevenReusesSevenRecordsAndBlanksThree) {
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    // The quantities run from 1 to 10, so the sum shows which lines are left.
    for (long r = 1; r <= 10; ++r) itemLine(doc, r, "T-2", r);
    save(doc);
    const std::vector<runtime::Array> before = doc.oldLines();
    ASSERT_EQ(before.size(), 10u);
    for (int i = 0; i < 3; ++i) {
        // Row 8 is deleted three times because the rows below move up: the lines with 8, 9 and 10
        // go, and 1 to 7 add up to 28.
        doc.lines().GOTO(8);
        doc.lines().DELETE();
    }
    save(doc);
    ASSERT_EQ(doc.oldLines().size(), 7u);
    // The first element of an old line is its record number. The lines kept must be written over
    // their own records, not appended as new ones.
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(doc.oldLines()[i][0].asNumber(), before[i][0].asNumber()) << "same records";
    EXPECT_EQ(stored().size(), 7u) << "three blanked and deleted";
    EXPECT_DOUBLE_EQ(shop.counters(2).sales, 28);
    headers(data::kAlbaranesEmitidos).GOTO(1);
    EXPECT_DOUBLE_EQ(headers(data::kAlbaranesEmitidos).FIELDGET("APUNTES").asNumber(), 7);
}

TEST_F(Documents, AnEmptyRowInsideTheLinesIsSavedAndTrailingOnesAreNot) {
    CommercialDocument doc("C", 0);
    doc.PONAGENTE(7);
    itemLine(doc, 1, "T-1", 1);
    itemLine(doc, 3, "T-2", 1);
    save(doc);
    // The blank row 2 is stored with an empty type to keep the distance between the lines; the
    // blank rows after row 3 are not stored. A supplier order uses purchase prices, so T-1 costs
    // 1.5 and T-2, which has none, 0.
    EXPECT_EQ(stored("f_ApuPre.dbf"),
              (std::vector<std::string>{"C|1|0|1|1|1.5", "C|1||0|0|0", "C|1|0|2|1|0"}));
}

// The grid reports each cell it leaves, typed into or not: an empty one on
// the blank row under the last line leaves that row blank, so an order or
// a note of one item keeps one line.
TEST_F(Documents, ACellLeftEmptyOnABlankRowMakesNoLine) {
    for (const char* letter : {"E", "F"}) {
        CommercialDocument doc(letter, 0);
        ASSERT_TRUE(doc.PONAGENTE(7));
        doc.date = day("03/02/2025");
        itemLine(doc, 1, "T-1", 5);
        doc.lines().GOTO(2);
        // Each value is the empty one of its column's type: blank text, zero and false. None of
        // them may give the row a type, since a row with a type counts as a line.
        for (const auto& [field, value] : {std::pair<const char*, Value>{"CODIGO", Value("")},
                                           {"EAN13", Value("  ")},
                                           {"TEXTO", Value("")},
                                           {"CANTIDAD", Value(0.0)},
                                           {"ACTUALIZAR", Value(false)}})
            doc.GRIDPONVALOR(field, value, {});
        EXPECT_EQ(doc.lines().FIELDGET(Value("TIPO")).asString(), "") << letter;
        EXPECT_EQ(doc.lineCount(), 1) << letter;
        ASSERT_NE(save(doc), 0u) << letter;
        data::JSERVER& stored = headers(doc.kind().headerTable);
        stored.GOTO(1);
        EXPECT_DOUBLE_EQ(stored.FIELDGET("APUNTES").asNumber(), 1) << letter;
    }
    // Something typed on a blank row still makes it a free line.
    CommercialDocument doc("E", 0);
    ASSERT_TRUE(doc.PONAGENTE(7));
    doc.lines().GOTO(1);
    doc.GRIDPONVALOR("TEXTO", Value("PORTES"), {});
    EXPECT_EQ(doc.lines().FIELDGET(Value("TIPO")).asString(), "1");
}

TEST_F(Documents, ALineWhoseItemIsGoneOpensAsAFreeLine) {
    shop.addLine("E", 4, day("01/01/2025"), 1, 2, 2);
    // Sets the amount of the line just added. The third line gets none, so that the last row with
    // an amount differs from the last line.
    shop.lines().IMPORTE(4);
    shop.addLine("E", 4, day("01/01/2025"), 99, 1, 3);
    shop.lines().IMPORTE(3);
    shop.addLine("E", 4, day("01/01/2025"), 2, 1);
    shop.addLine("E", 5, day("01/01/2025"), 2, 1);
    data::JSERVER& notes = headers(data::kAlbaranesEmitidos);
    ASSERT_TRUE(notes.APPEND());
    notes.FIELDPUT("NUMERO", Value(4));
    notes.FIELDPUT("CLIENTE", Value(7));
    // The header is appended by hand and carries no count of lines; the document finds its lines
    // by kind and number.
    CommercialDocument doc("E", notes.RECNO());
    ASSERT_EQ(doc.oldLines().size(), 3u) << "document 5's line is not read";
    EXPECT_EQ(doc.lastAmountRow(), 2) << "line 3 has no amount";
    doc.lines().GOTO(2);
    EXPECT_EQ(doc.lines().FIELDGET(Value("TIPO")).asString(), "1");
    // The reference to the missing item 99 is dropped along with the type, so the line no longer
    // points to an item.
    EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("ARTICULO")).asNumber(), 0);
    EXPECT_EQ(doc.oldLines()[1][4].asString(), "1");
    EXPECT_EQ(doc.partyName(), "FERRETERIA");
    // Three lines and the 50 blank rows.
    EXPECT_EQ(doc.lines().RECCOUNT(), 53);
}

TEST_F(Documents, CellValuesFollowTheRulesOfTheirColumn) {
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    ui::JTABLA& t = doc.lines();
    auto num = [&t](const char* f) { return t.FIELDGET(Value(f)).asNumber(); };
    auto txt = [&t](const char* f) { return t.FIELDGET(Value(f)).asString(); };

    t.GOTO(1);
    doc.GRIDPONVALOR("TEXTO", Value("PORTES"), {});
    EXPECT_EQ(txt("TIPO"), "1") << "a typed blank row becomes a free line";
    EXPECT_DOUBLE_EQ(num("TIVA"), 2);
    EXPECT_DOUBLE_EQ(num("TIPOOP"), 2);
    // The discount is entered before the amount. An amount typed into a free line becomes its
    // price with quantity 1, and the discount is then applied: 12.5 less 20 % is 10.
    doc.GRIDPONVALOR("DCTO1", Value(20), {});
    doc.GRIDPONVALOR("IMPORTE", Value(12.5), {});
    EXPECT_DOUBLE_EQ(num("PRECIO"), 12.5);
    EXPECT_DOUBLE_EQ(num("CANTIDAD"), 1);
    EXPECT_DOUBLE_EQ(num("IMPORTE"), 10) << "the free line's discount applies";

    struct Discount {
        double typed, kept;
    };
    // A discount is limited to the range from -9.99 to 99.99, and a value outside it is brought to
    // the nearest end instead of being refused.
    for (const Discount& c : {Discount{-9.99, -9.99}, Discount{-10, -9.99}, Discount{99.99, 99.99},
                              Discount{100, 99.99}}) {
        doc.GRIDPONVALOR("DCTO2", Value(c.typed), {});
        EXPECT_DOUBLE_EQ(num("DCTO2"), c.kept) << c.typed;
    }

    t.GOTO(2);
    // Key "0" means unsplit and is stored as one blank. "A" is no valid key: it is refused with a
    // message and the 3 stays.
    doc.GRIDPONVALOR("REPARTO", Value("0"), {});
    EXPECT_EQ(txt("REPARTO"), " ");
    doc.GRIDPONVALOR("REPARTO", Value("3"), {});
    doc.GRIDPONVALOR("REPARTO", Value("A"), {});
    EXPECT_EQ(txt("REPARTO"), "3") << "a refused key leaves the old one";
    ASSERT_EQ(shop.company.ui.texts(What::Message).size(), 1u);
    EXPECT_NE(shop.company.ui.texts(What::Message)[0].find("X = Apunte no facturable"),
              std::string::npos);

    // The user can't fill in a column that is not shown, so it gets 1. Otherwise a price of 7 with
    // quantity 0 would give an amount of 0.
    t.GOTO(3);
    LineColumns noQuantity;
    noQuantity.quantity = false;
    doc.GRIDPONVALOR("PRECIO", Value(7), noQuantity);
    EXPECT_DOUBLE_EQ(num("CANTIDAD"), 1);
    EXPECT_DOUBLE_EQ(num("IMPORTE"), 7);
    t.GOTO(4);
    LineColumns noPrice;
    noPrice.price = false;
    doc.GRIDPONVALOR("CANTIDAD", Value(3), noPrice);
    EXPECT_DOUBLE_EQ(num("PRECIO"), 1);

    t.GOTO(5);
    doc.GRIDPONVALOR("CODIGO", Value("T-1"), {});
    EXPECT_EQ(txt("TIPO"), "0");
    // Turning an item line into a free one takes off its code and its update mark, so that saving
    // it can't change the item.
    doc.GRIDPONVALOR("TIPO", Value("1"), {});
    EXPECT_EQ(txt("CODIGO"), "");
    EXPECT_FALSE(t.FIELDGET(Value("ACTUALIZAR")).asLogical());
    doc.GRIDPONVALOR("TIPO", Value("3"), {});
    EXPECT_EQ(std::string(runtime::rtrim(txt("TEXTO"))), "TORNILLO") << "a text is kept";
    // On a blank row a discount line gets a standard text, while row 5 kept the text it already
    // had.
    t.GOTO(6);
    doc.GRIDPONVALOR("TIPO", Value("3"), {});
    EXPECT_EQ(txt("TEXTO"), "DESCUENTO POR PRONTO PAGO");
    doc.GRIDPONVALOR("CANTIDAD", Value(5), {});
    EXPECT_DOUBLE_EQ(num("CANTIDAD"), 0) << "a discount line keeps no quantity";
}

// The code cell: a known code fills the line from its item; an unknown one
// keeps an item line with that code (for the user to mend, or to make the
// item on saving); the row's own code typed again over a text of the user's
// changes nothing else; a cleared code with no bar code left makes a free
// line.
TEST_F(Documents, TheCodeCellFillsTheLineFromItsItemOrKeepsTheCodeTyped) {
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    ui::JTABLA& t = doc.lines();
    auto num = [&t](const char* f) { return t.FIELDGET(Value(f)).asNumber(); };
    auto txt = [&t](const char* f) {
        return std::string(runtime::rtrim(t.FIELDGET(Value(f)).asString()));
    };

    t.GOTO(1);
    // The result tells whether the cell filled the line from an item, not whether the value was
    // accepted: the unknown code is kept although the call returns false.
    EXPECT_FALSE(doc.GRIDPONVALOR("CODIGO", Value("NO-HAY"), {}));
    EXPECT_EQ(txt("TIPO"), "0");
    EXPECT_EQ(txt("CODIGO"), "NO-HAY");
    EXPECT_DOUBLE_EQ(num("ARTICULO"), 0);
    EXPECT_TRUE(doc.GRIDPONVALOR("CODIGO", Value("T-1"), {})) << "the code mended";
    EXPECT_DOUBLE_EQ(num("ARTICULO"), 1);
    EXPECT_EQ(txt("TEXTO"), "TORNILLO");
    EXPECT_DOUBLE_EQ(num("PRECIO"), 2);

    doc.GRIDPONVALOR("TEXTO", Value("TORNILLO LARGO"), {});
    doc.GRIDPONVALOR("PRECIO", Value(3), {});
    // The trailing blank does not make it another code. Filling the line again here would throw
    // away the text and price typed by the user.
    EXPECT_FALSE(doc.GRIDPONVALOR("CODIGO", Value("T-1 "), {}));
    EXPECT_EQ(txt("TEXTO"), "TORNILLO LARGO") << "the same code keeps the user's text";
    EXPECT_DOUBLE_EQ(num("PRECIO"), 3);

    // T-1 has no bar code, so nothing names an item any more and the line becomes a free one.
    EXPECT_FALSE(doc.GRIDPONVALOR("CODIGO", Value(""), {}));
    EXPECT_EQ(txt("TIPO"), "1");
    EXPECT_EQ(txt("CODIGO"), "");

    t.GOTO(2);
    // Blanks around the bar code are ignored in the search. T-2 has both a code and a bar code, so
    // clearing either one leaves the other to hold the line to its item.
    EXPECT_TRUE(doc.GRIDPONVALOR("EAN13", Value(" 8412345678905 "), {}));
    EXPECT_DOUBLE_EQ(num("ARTICULO"), 2);
    EXPECT_FALSE(doc.GRIDPONVALOR("CODIGO", Value(""), {}));
    EXPECT_EQ(txt("TIPO"), "0") << "the bar code still names the item";
    EXPECT_EQ(txt("EAN13"), "8412345678905");
    EXPECT_EQ(txt("CODIGO"), "") << "the code cleared is cleared";
    t.GOTO(3);
    EXPECT_TRUE(doc.GRIDPONVALOR("CODIGO", Value("T-2"), {}));
    EXPECT_FALSE(doc.GRIDPONVALOR("EAN13", Value("  "), {}));
    EXPECT_EQ(txt("TIPO"), "0") << "the code still names the item";
    EXPECT_EQ(txt("CODIGO"), "T-2");
    EXPECT_EQ(txt("EAN13"), "") << "the bar code cleared is cleared";
}

// An item without a VAT type or operation of its own takes the party's
// numbers as they stand, then the kind's default operation type (the first
// one marked, by number), and only then the document's defaults. Output VAT
// 9 stands fourth, input VAT 6 second, and operations 1 and 3 are both
// marked as the default.
TEST_F(Documents, AnItemWithoutTypesTakesThePartysThenTheKindsDefault) {
    // The numbers differ from the positions on purpose: a search that took the party's 9 for the
    // ninth entry, or gave back the position 4, would fail.
    shop.addVatType("R", 9, "SUPER", 15);
    shop.addVatType("S", 6, "REDUCIDO", 10);
    shop.addOperationType("E", 3, "OTROS", "70900", true);
    shop.addItem(5, "CLAVO", "C-5");
    // The clove item has its own type for just one side of each pair: VAT for sales and operation
    // for purchases.
    shop.items().TIPOIVAV(3);
    shop.items().OPERACIONC(1);
    struct Case {
        const char* kind;
        double item;
        bool party;
        double partyVat, partyOperation;
        double vat, operation;
    };
    // In the third case the item's own VAT 3 wins over the party's 9, while its missing sale
    // operation falls past the party's 0 to default 1. The fourth case has no party at all.
    for (const Case& c : {Case{"E", 1, true, 9, 0, 9, 1}, Case{"E", 1, true, 9, 2, 9, 2},
                          Case{"E", 5, true, 9, 0, 3, 1}, Case{"E", 1, false, 0, 0, 1, 1},
                          Case{"R", 1, true, 6, 0, 6, 1}, Case{"R", 5, true, 0, 0, 1, 1}}) {
        // The party's record is rewritten before the document is made, so each case reads its own
        // values.
        data::JSERVER& parties =
            headers(std::string(c.kind) == "E" ? data::kClientes : data::kProveedores);
        parties.GOTO(1);
        parties.FIELDPUT("IVA", Value(c.partyVat));
        parties.FIELDPUT("OPERACION", Value(c.partyOperation));
        CommercialDocument doc(c.kind, 0);
        if (c.party) {
            ASSERT_TRUE(doc.PONAGENTE(7));
        }
        doc.lines().GOTO(1);
        doc.CAMBIACEART(*LEEARTICULO(c.item).asArray(), {});
        const std::string what = std::string(c.kind) + " item " + std::to_string(int(c.item)) +
                                 " party " + std::to_string(int(c.partyVat)) + "/" +
                                 std::to_string(int(c.partyOperation));
        EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("TIVA")).asNumber(), c.vat) << what;
        EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("TIPOOP")).asNumber(), c.operation) << what;
    }
}

// An item's discounts go only into the columns the grid shows, and the
// second and third only when the item has one of them: a column not written
// keeps what the line had (7 here). With neither the second nor the third
// shown they are combined into the first (10 and 5 make 14,5).
TEST_F(Documents, AnItemsDiscountsGoOnlyIntoTheColumnsShown) {
    struct Case {
        std::array<double, 3> item;
        DiscountColumns shown;
        std::array<double, 3> line;
    };
    // In the first case 10 and 5 leave 0.9 x 0.95 = 0.855 of the price, hence 14.5. In the second
    // the third discount is not combined, because the second column is shown. In the third the
    // item has neither a second nor a third, so those columns keep their 7 although shown.
    const Case cases[] = {
        {{10, 5, 0}, {true, false, false}, {14.5, 7, 7}},
        {{10, 5, 3}, {true, true, false}, {10, 5, 7}},
        {{10, 0, 0}, {true, true, true}, {10, 7, 7}},
        {{10, 5, 3}, {false, true, true}, {7, 5, 3}},
        {{10, 5, 3}, {false, false, false}, {7, 7, 7}},
    };
    shop.items().GOTO(1);
    CommercialDocument doc("E", 0);
    ASSERT_TRUE(doc.PONAGENTE(7));
    ui::JTABLA& t = doc.lines();
    const char* fields[] = {"DCTO1", "DCTO2", "DCTO3"};
    for (const Case& c : cases) {
        data::FARTICULOS& items = shop.items();
        items.GOTO(1);
        items.DCTO(c.item[0]);
        items.DCTO2(c.item[1]);
        items.DCTO3(c.item[2]);
        t.GOTO(1);
        // The 7 is put back before each case, to tell a column that was left alone from one
        // written with 0.
        for (const char* f : fields) t.FIELDPUT(Value(f), Value(7.0));
        LineColumns shown;
        shown.discounts = c.shown;
        doc.CAMBIACEART(*LEEARTICULO(1).asArray(), shown);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(t.FIELDGET(Value(fields[i])).asNumber(), c.line[i])
                << fields[i] << " of " << c.item[0] << "/" << c.item[1] << "/" << c.item[2]
                << " shown " << c.shown.first << c.shown.second << c.shown.third;
    }
}

// An item chosen from the list while new lines update their items marks its
// name's first continuation row too, so that saving writes the item's name
// whole, not cut to the first row.
TEST_F(Documents, AnItemChosenWithUpdatingOnKeepsItsWholeNameOnSaving) {
    shop.addItem(5, "PINTURA PLASTICA", "P-5");
    shop.items().PVENTA(8);
    settings::RPARAMETROS& company = settings::companySettings();
    // At 12 characters the name breaks into PINTURA and PLASTICA, the second on a continuation row
    // of type "B".
    company.ESCRIBIRCOMANDO("E_ANCHOTEXTO", "12");
    CommercialDocument doc("E", 0);
    ASSERT_TRUE(doc.PONAGENTE(7));
    ASSERT_TRUE(doc.updateDefault());
    doc.lines().GOTO(1);
    doc.CAMBIACEART(*LEEARTICULO(5).asArray(), {}, doc.updateDefault());
    doc.GRIDPONVALOR("CANTIDAD", Value(2), {});
    // The width is needed only while the name is spread. It is a setting of the whole company, so
    // it is cleared before the checks that could end the test.
    company.ESCRIBIRCOMANDO("E_ANCHOTEXTO", "");
    ui::JTABLA& t = doc.lines();
    t.GOTO(2);
    ASSERT_EQ(t.FIELDGET(Value("TIPO")).asString(), "B");
    // The save puts the name together from the rows marked for updating; with only the first one
    // marked the item would be renamed PINTURA.
    EXPECT_TRUE(t.FIELDGET(Value("ACTUALIZAR")).asLogical());
    ASSERT_NE(save(doc), 0u);
    data::FARTICULOS& items = shop.items();
    items.SETORDER(1);
    ASSERT_TRUE(items.SEEK(Value(5)));
    EXPECT_EQ(std::string(runtime::rtrim(items.NOMBRE())), "PINTURA PLASTICA");
}

TEST_F(Documents, TheTotalsFollowTheLinesAndShowTheFinalTotalOnlyWhenItDiffers) {
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    itemLine(doc, 1, "T-1", 50);
    CommercialDocument::Totals t = doc.CALCULATOTALES();
    EXPECT_DOUBLE_EQ(t.base, 100);
    EXPECT_DOUBLE_EQ(t.vat, 10);
    EXPECT_FALSE(t.hasFinal);
    doc.lines().GOTO(2);
    doc.GRIDPONVALOR("TIPO", Value("D"), {});
    // The withholding is 15 % of the base and not of the total with VAT: 100 + 10 - 15 = 95.
    // Without such a line the final total equals the plain one and hasFinal stays false.
    doc.GRIDPONVALOR("DCTO1", Value(15), {});
    t = doc.CALCULATOTALES();
    EXPECT_TRUE(t.hasFinal) << "a withholding";
    EXPECT_DOUBLE_EQ(t.final, 95);
    doc.lines().GOTO(3);
    doc.GRIDPONVALOR("TIPO", Value("1"), {});
    // A price with VAT is turned into the price without it: 22 / 1.10 = 20, by the VAT type the
    // line took from the party.
    doc.GRIDPONVALOR("PVENTAIVA", Value(22), {});
    EXPECT_DOUBLE_EQ(doc.lines().FIELDGET(Value("PRECIO")).asNumber(), 20) << "10 % out";
}

TEST_F(Documents, TheEditableCellsDependOnTheLineType) {
    struct Case {
        const char* type;
        const char* field;
        bool itemsRight, issued, quantityShown, editable;
    };
    // Neighbouring cases differ in one condition. The price of an item line needs the right to
    // items, its quantity does not. The amount of a type "6" line can be typed in received
    // documents only, and that of a free line only while quantity and price are hidden, since it
    // is otherwise derived from them.
    for (const Case& c : {
             Case{"0", "PRECIO", true, true, true, true},
             Case{"0", "IMPORTE", true, true, true, false},
             Case{"0", "PRECIO", false, true, true, false},
             Case{"0", "CANTIDAD", false, true, true, true},
             Case{"2", "DCTO1", true, true, true, true},
             Case{"2", "PRECIO", true, true, true, false},
             Case{"5", "TEXTO", true, true, true, false},
             Case{"6", "IMPORTE", true, true, true, false},
             Case{"6", "IMPORTE", true, false, true, true},
             Case{"1", "IMPORTE", true, true, true, false},
             Case{"1", "IMPORTE", true, true, false, true},
             Case{"E", "IMPORTE", true, true, true, true},
             Case{"7", "GRUPO", true, true, true, true},
             Case{"B", "GRUPO", true, true, true, false},
             Case{"Z", "PRECIO", true, true, true, true},
             Case{"Z", "RECNO", true, true, true, false},
         }) {
        LineColumns shown;
        // One flag hides both columns; the cases don't tell them apart.
        shown.quantity = shown.price = c.quantityShown;
        EXPECT_EQ(GRIDESEDITABLE(c.type, c.field, c.itemsRight, c.issued, shown), c.editable)
            << c.type << " " << c.field;
    }
}

TEST_F(Documents, TheLineTypesDependOnTheKindAndTheParty) {
    auto codes = [](const std::string& kind) {
        std::string all;
        // Joins the codes into one string, so that the order of the list is checked as well as its
        // contents.
        for (const auto& t : documentLineTypes(kind)) all += t.second;
        return all;
    };
    EXPECT_EQ(codes("E"), "012345978BCDEHFG") << "no IRPF account: no IRPF line for customers";
    EXPECT_EQ(codes("R"), "012345978BCDEH6FG");
    EXPECT_EQ(codes("P"), "012345978BCDEH");
}

TEST_F(Documents, ASupplierNotesIrpfLineTakesTheAccountOfItsOwnSupplier) {
    data::JSERVER& suppliers = *shop.company.registry.N<data::JSERVER>(data::kProveedores);
    suppliers.GOTOP();
    // Supplier 7 was the first one added in SetUp, so it is the top record.
    suppliers.FIELDPUT("CTAIRPF", Value("47510"));
    ASSERT_TRUE(suppliers.APPEND());
    suppliers.FIELDPUT("NUMERO", Value(9));
    suppliers.FIELDPUT("NOMBRE", Value("PERFILES"));
    suppliers.FIELDPUT("CTAIRPF", Value("47590"));
    CommercialDocument doc("R", 0);
    ASSERT_TRUE(doc.PONAGENTE(7));
    // A list or another document leaves the shared table on supplier 9.
    suppliers.GOBOTTOM();
    const std::uint32_t standing = suppliers.RECNO();
    doc.lines().GOTO(1);
    doc.GRIDPONVALOR("TIPO", Value("6"), {});
    EXPECT_EQ(runtime::alltrim(doc.lines().FIELDGET(Value("CUENTA")).asString()), "47510")
        << "supplier 7's account";
    EXPECT_EQ(suppliers.RECNO(), standing) << "the table stays where it stood";

    // A document without a supplier must leave the account empty and not take the one the table
    // happens to stand on.
    CommercialDocument none("R", 0);
    none.lines().GOTO(1);
    none.GRIDPONVALOR("TIPO", Value("6"), {});
    EXPECT_EQ(runtime::alltrim(none.lines().FIELDGET(Value("CUENTA")).asString()), "")
        << "no supplier, no account";
}

TEST_F(Documents, ADocumentWithoutPartyOrDateIsRefused) {
    CommercialDocument doc("R", 0);
    // The party is checked before the date, and the check stops at the first fault: each call adds
    // one message.
    EXPECT_EQ(doc.CONTROLERRORES(), CommercialDocument::Fault::Party);
    doc.PONAGENTE(7);
    doc.date = {};
    EXPECT_EQ(doc.CONTROLERRORES(), CommercialDocument::Fault::Date);
    EXPECT_EQ(shop.company.ui.texts(What::Message),
              (std::vector<std::string>{"Falta indicar el proveedor", "Falta indicar la fecha"}));
    // A party that does not exist is refused and the one already chosen stays.
    EXPECT_FALSE(doc.PONAGENTE(8)) << "no supplier 8";
    EXPECT_EQ(doc.partyName(), "ACEROS");
}

// The check asks nothing about the lines: a note whose only line is an
// IRPF line passes it like any other.
TEST_F(Documents, ANoteWithOnlyAnIrpfLinePassesTheCheckWithoutAQuestion) {
    CommercialDocument doc("R", 0);
    ASSERT_TRUE(doc.PONAGENTE(7));
    doc.lines().GOTO(1);
    doc.GRIDPONVALOR("TIPO", Value("6"), {});
    doc.GRIDPONVALOR("DCTO1", Value(15), {});
    EXPECT_EQ(doc.CONTROLERRORES(), CommercialDocument::Fault::None);
    EXPECT_TRUE(shop.company.ui.texts(What::Ask).empty());
}

TEST_F(Documents, ADecimalsListClosedWithoutAChoiceChangesNothing) {
    auto& company = settings::companySettings();
    // The switches are the process's settings: put back for the next tests.
    struct Restore {
        settings::RPARAMETROS& c;
        bool quantities = c.SIFIJODECCANTIDADES, prices = c.SIFIJODECPRECIOS;
        ~Restore() {
            c.SIFIJODECCANTIDADES = quantities;
            c.SIFIJODECPRECIOS = prices;
        }
    } restore{company};
    // 0 and -1 both mean that the list was closed without a choice. The first argument tells
    // quantities (true) from prices (false).
    EXPECT_FALSE(CAMBIODECIMALES(true, 0));
    EXPECT_EQ(company.DECCANTIDADES, 3);
    EXPECT_FALSE(CAMBIODECIMALES(false, -1));
    EXPECT_EQ(company.DECPRECIOS, 4);
    shop.company.ui.answerYes();
    // The choices count from 1 and the first is no decimals, so choice 3 means 2 decimals. The
    // queued yes answers the question whether prices should be fixed as well.
    EXPECT_TRUE(CAMBIODECIMALES(true, 3));
    EXPECT_EQ(company.DECCANTIDADES, 2);
    EXPECT_TRUE(company.SIFIJODECPRECIOS) << "fixed for prices too";
    EXPECT_NE(shop.company.ui.texts(What::Ask).at(0).find("123,00 se"), std::string::npos);
}

TEST_F(Documents, TheEditorsLineCountsOfferWhatTheScreenHolds) {
    LineCountChoices c = lineCountChoices(740, 16);
    // 12 to 30 are 19 counts, and the entry for the maximum makes 20.
    ASSERT_EQ(c.items.size(), 20u) << "Máximo and 12 to 30";
    EXPECT_EQ(c.items[1], "     12");
    EXPECT_EQ(c.items.back(), "     30");
    EXPECT_EQ(c.preselected, settings::programSettings().SIMAXALBARANES ? 1 : 0);
    EXPECT_EQ(lineCountChoices(400, 16).items.size(), 1u) << "fewer than 12 lines: Máximo only";
    // 0 is again a list closed without a choice, and reports that nothing changed.
    EXPECT_FALSE(NUMLINEASALBARAN(0));
}

TEST_F(Documents, TheStretchedGridTakesWholeRowsOfWhatTheScreenLeaves) {
    struct Case {
        int screen, dialog, row, height;
    };
    // The expected heights are whole rows plus 8. With 400 pixels left over, 242 grows to 642;
    // less 8 that holds 35 rows of 18, so 35 x 18 + 8 = 638. With rows of 20 it holds 31, so 628.
    // Without room one row remains: 18 + 8 = 26.
    for (const Case& c : {Case{600, 600, 16, 232},  // a screen as high as the dialog: 14 rows
                          Case{1000, 600, 18, 638}, Case{1000, 600, 20, 628},
                          Case{300, 900, 18, 26}}) {  // no room: one row
        EXPECT_EQ(stretchedGridHeight(242, c.screen, c.dialog, c.row), c.height)
            << c.screen << " " << c.row;
    }
}

TEST_F(Documents, TheGridStopsAddingBlankRowsAtItsLimit) {
    CommercialDocument doc("E", 0);
    ui::JTABLA& t = doc.lines();
    while (t.RECCOUNT() < ui::JTABLA::kMaxRows - 10) ASSERT_TRUE(t.APPEND());
    // The used row has only six blank ones after it, so the document would want more. So near the
    // limit the request is refused and no row is added, not even a part of them.
    t.GOTO(t.RECCOUNT() - 6);
    t.FIELDPUT(Value("TIPO"), Value("1"));
    EXPECT_FALSE(doc.ensureBlankRows());
    EXPECT_EQ(t.RECCOUNT(), ui::JTABLA::kMaxRows - 10);
}

TEST_F(Documents, ANoteSavesItsInvoicesBySplitKeyAndAnInterruptedSaveKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(saveSplitNote());
    const std::vector<std::string> saved = splitRows();
    EXPECT_EQ(saved, (std::vector<std::string>{"E|1|12|1", "E|1|15|2"}));

    CommercialDocument edited("E", 1);
    ASSERT_EQ(edited.invoices()->AFACTURAS().size(), 2u);
    // Takes the second invoice, 15 with key "2", off the document; the stored row must come back
    // when the save is cut.
    edited.invoices()->FACTURAMENOS(2);
    DocumentSave::setStepHook([](int step) {
        if (step == 5) throw std::runtime_error("killed");
    });
    EXPECT_THROW(save(edited), std::runtime_error);
    DocumentSave::setStepHook(nullptr);
    // Completes the recovery before the rows are read and compared.
    ASSERT_TRUE(data::RECUPERAGRABACIONES());
    EXPECT_EQ(splitRows(), saved);

    // The failed save did not undo the edit in memory: the document still has invoice 12 alone,
    // and adding 15 under key "1" leaves key "2" without an invoice.
    edited.invoices()->addInvoice(15, "1");
    EXPECT_EQ(edited.CONTROLERRORES(), CommercialDocument::Fault::Invoices)
        << "key 1 twice, key 2 on no invoice";
}

// A note opened without its invoices (from an invoice's notes tab) neither
// checks nor writes them: its saved split rows and state stay as they were
// though its lines' keys no longer match them.
TEST_F(Documents, ANoteOpenedWithoutItsInvoicesLeavesThemAsStored) {
    ASSERT_NO_FATAL_FAILURE(saveSplitNote());
    const std::vector<std::string> saved = splitRows();
    ASSERT_EQ(saved.size(), 2u);
    const auto state = shop.noteState("E", 1);

    // The third argument leaves the invoices out, so invoices() gives null and callers must test
    // it before use.
    CommercialDocument edited("E", 1, false);
    EXPECT_EQ(edited.invoices(), nullptr);
    edited.lines().GOTO(1);
    // Key "3" matches no stored row. With the invoices loaded, the check would refuse it.
    edited.GRIDPONVALOR("REPARTO", Value("3"), {});
    EXPECT_EQ(edited.CONTROLERRORES(), CommercialDocument::Fault::None);
    ASSERT_EQ(save(edited), 1u);
    EXPECT_EQ(splitRows(), saved);
    EXPECT_EQ(shop.noteState("E", 1), state);
    EXPECT_EQ(stored(), (std::vector<std::string>{"E|1|0|1|5|10", "E|1|0|2|4|2"}));
}

TEST_F(Documents, ACustomerOrderKeepsTheQuotesItWasMadeFrom) {
    data::JSERVER& quotes = headers(data::kPresupuestos);
    ASSERT_TRUE(quotes.APPEND());
    quotes.FIELDPUT("NUMERO", Value(4));
    quotes.FIELDPUT("CNUMERO", Value(4));
    quotes.FIELDPUT("CLIENTE", Value(7));
    CommercialDocument order("F", 0);
    order.PONAGENTE(7);
    ASSERT_TRUE(order.links());
    EXPECT_FALSE(CommercialDocument("P", 0).links()) << "quotes keep no links";
    // The link type "Q" stands for a quote that went into a customer order; the quote must exist,
    // so its header is appended above.
    EXPECT_TRUE(order.links()->VINCULOSMAS("Q", 4));
    save(order);
    CommercialDocument reopened("F", 1);
    ASSERT_EQ(reopened.links()->AVINCULOS().size(), 1u);
    // The same link is looked up from both ends: from quote 4 to the order, and from order 1 to
    // its quote.
    EXPECT_FALSE(VINCULOPADRE(4, "Q").empty()) << "the order made from quote 4";
    EXPECT_FALSE(VINCULOHIJO(1, "Q").empty());
}

// A link or split row that the save removes and another user holds makes
// the save fail, told, and takes it back whole: the lines and the rows are
// as they were. Once the row is free the same document saves.
TEST_F(Documents, ARowAnotherUserHoldsTakesTheSaveBackWhole) {
    data::JSERVER& quotes = headers(data::kPresupuestos);
    ASSERT_TRUE(quotes.APPEND());
    quotes.FIELDPUT("NUMERO", Value(4));
    quotes.FIELDPUT("CLIENTE", Value(7));
    struct Case {
        const char* kind;
        const char* linesFile;
        std::function<void(CommercialDocument&)> addRows, dropRow;
        double droppedHolder;  // FACTURA of the row the edit removes
        std::vector<std::string> left;
    };
    const std::vector<Case> cases{
        {"F",
         "f_ApuPre.dbf",
         [](CommercialDocument& d) { EXPECT_TRUE(d.links()->VINCULOSMAS("Q", 4)); },
         [](CommercialDocument& d) { d.links()->VINCULOSMENOS(1); },
         1,
         {}},
        {"E",
         "F_apu.dbf",
         [](CommercialDocument& d) {
             d.lines().GOTO(1);
             d.GRIDPONVALOR("REPARTO", Value("1"), {});
             d.lines().GOTO(2);
             d.GRIDPONVALOR("REPARTO", Value("2"), {});
             d.invoices()->addInvoice(12, "1");
             d.invoices()->addInvoice(15, "2");
         },
         [](CommercialDocument& d) { d.invoices()->FACTURAMENOS(2); },
         15,
         {"E|1|12|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CommercialDocument doc(c.kind, 0);
        doc.PONAGENTE(7);
        itemLine(doc, 1, "T-1", 5);
        itemLine(doc, 2, "T-2", 4);
        c.addRows(doc);
        ASSERT_NE(save(doc), 0u);
        data::JSERVER& rows = headers(data::kRepartoAlbaranes);
        const auto live = [&] {
            EXPECT_TRUE(rows.COMMIT());
            return test::dbfreadFields(shop.company.folder() / "F_albRep.dbf",
                                       "TIPO,ALBARAN,FACTURA,REPARTO");
        };
        const std::vector<std::string> saved = live(), lines = stored(c.linesFile);
        ASSERT_FALSE(saved.empty());

        CommercialDocument edited(c.kind, 1);
        c.dropRow(edited);
        // The quantity changes too, so the edit has a line to write and to take back besides the
        // row.
        itemLine(edited, 1, "T-1", 9);
        std::uint32_t held = 0;
        for (std::uint32_t r = 1; r <= rows.RECCOUNT() && held == 0; ++r) {
            // Deleted records are passed over, because the first case leaves its removed link row
            // in the same table.
            rows.GOTO(r);
            if (!rows.DELETED() && rows.FIELDGET("FACTURA").asNumber() == c.droppedHolder) held = r;
        }
        ASSERT_GT(held, 0u);
        // Our own locks are released first, or the second table object could not get the record.
        // It opens the same file and plays the other user.
        shop.company.registry.UNLOCK();
        data::JSERVER other(rows.FILESPEC(), true);
        ASSERT_TRUE(other.RLOCK(held));
        shop.company.ui.clear();
        EXPECT_EQ(save(edited), 0u);
        ASSERT_EQ(shop.company.ui.texts(What::Message).size(), 1u);
        EXPECT_NE(shop.company.ui.texts(What::Message)[0].find("en uso por otro usuario"),
                  std::string::npos);
        EXPECT_EQ(stored(c.linesFile), lines);
        EXPECT_EQ(live(), saved);
        other.UNLOCK();
        // The document still holds the edit after the refused save, so the user needs only to save
        // again.
        EXPECT_NE(save(edited), 0u);
        EXPECT_EQ(live(), c.left);
        EXPECT_NE(stored(c.linesFile), lines);
    }
}

// A table that refuses its part of a note's save (read-only, or a line to
// remove held by another user) fails the save, told, and takes it back:
// the note, its lines and its items as they were.
TEST_F(Documents, ARefusedTableTakesTheNotesSaveBackWhole) {
    CommercialDocument first("E", 0);
    first.PONAGENTE(7);
    itemLine(first, 1, "T-1", 3);
    itemLine(first, 2, "T-2", 2);
    ASSERT_NE(save(first), 0u);
    struct Case {
        const char* name;
        int table;
        // Record 2 of the lines table is the T-2 line, which changeFirstNote deletes.
        bool held;  // the note's second line held, else the table read-only
    };
    const std::vector<Case> cases{
        {"the lines read-only", data::kApuntesAlbaranes, false},
        {"the items read-only", data::kArticulos, false},
        {"a line removed held", data::kApuntesAlbaranes, true},
    };
    // Locks left from the first save are let go, so that the outside reader and the second table
    // object see a table at rest.
    shop.company.registry.UNLOCK();
    const std::vector<std::string> lines = stored();
    // The prices are compared because the edit also sets T-1 to 9 with its update mark on.
    const auto items = [this] {
        return test::dbfreadFields(shop.company.folder() / "F_art.dbf", "NUMERO,PVENTA");
    };
    const std::vector<std::string> prices = items();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommercialDocument edited("E", 1);
        changeFirstNote(edited);
        // The same fault is set up through a second object or a switch on the shared table, and
        // both are lifted right after the save, before anything is checked.
        data::JSERVER& table = headers(c.table);
        data::JSERVER other(table.FILESPEC(), true);
        if (c.held)
            ASSERT_TRUE(other.RLOCK(2));
        else
            table.SOLOLECTURA(true);
        shop.company.ui.clear();
        EXPECT_EQ(save(edited), 0u);
        table.SOLOLECTURA(false);
        other.UNLOCK();
        EXPECT_EQ(shop.company.ui.texts(What::Message).size(), 1u);
        shop.company.registry.UNLOCK();
        EXPECT_EQ(stored(), lines);
        EXPECT_EQ(items(), prices);
        EXPECT_DOUBLE_EQ(shop.counters(1).sales, 3);
    }
}

// A save that fails at any of its steps is taken back at once: the tables
// are as they were.
TEST_F(Documents, ASaveCutShortIsTakenBack) {
    CommercialDocument first("E", 0);
    first.PONAGENTE(7);
    itemLine(first, 1, "T-1", 3);
    itemLine(first, 2, "T-2", 2);
    save(first);
    const std::vector<std::string> before = stored();
    // Each cut is tried on an edit of note 1 and on a new note. Both documents are prepared before
    // the hook is set, and the hook stays on for the two saves.
    for (int cut : {1, 2, 3, 4, 5}) {
        CommercialDocument edited("E", 1);
        changeFirstNote(edited);
        CommercialDocument added("E", 0);
        added.PONAGENTE(7);
        itemLine(added, 1, "T-1", 4);
        DocumentSave::setStepHook([cut](int step) {
            if (step == cut) throw std::runtime_error("killed");
        });
        EXPECT_THROW(save(edited), std::runtime_error) << cut;
        EXPECT_FALSE(data::saveMarkLeft()) << "taken back at once";
        // The tables are restored at once, but recstock.dat stays until RECUPERAGRABACIONES has
        // run, which is why the counters are read only after it.
        EXPECT_TRUE(std::filesystem::exists(shop.company.folder() / "recstock.dat"));
        ASSERT_TRUE(data::RECUPERAGRABACIONES());
        EXPECT_EQ(stored(), before) << "cut at " << cut;
        EXPECT_DOUBLE_EQ(shop.counters(1).sales, 3) << cut;
        EXPECT_DOUBLE_EQ(shop.counters(2).sales, 2) << cut;
        // The edit would have set the price of T-1 to 9.
        EXPECT_DOUBLE_EQ(LEEARTICULO(1, item::kPventa).asNumber(), 2) << cut;
        EXPECT_THROW(save(added), std::runtime_error) << cut;
        DocumentSave::setStepHook(nullptr);
        ASSERT_TRUE(data::RECUPERAGRABACIONES());
        EXPECT_EQ(stored(), before) << "new document cut at " << cut;
        EXPECT_FALSE(data::saveMarkLeft());
    }
    // A new note that was cut must not leave its header either: number 2 is still free.
    data::JSERVER& notes = headers(data::kAlbaranesEmitidos);
    notes.SETORDER(1);
    EXPECT_FALSE(notes.SEEK(Value(2))) << "no new note survived";
}

// The editor's save keeps the note and what is written beside it under its
// number, or neither: a failure while writing the additional data takes
// the note back too.
TEST_F(Documents, TheNoteAndItsAdditionalDataAreSavedTogetherOrNotAtAll) {
    // The failing pass goes first. It must leave both tables empty, as the second pass expects to
    // find its own row alone.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "taken back" : "kept");
        CommercialDocument note("E", 0);
        note.PONAGENTE(7);
        itemLine(note, 1, "T-1", 3);
        invoicing::CLJUSTIFICANTES attachments;
        std::string number;
        // Called during the save with the number the note gets. It writes its row before it
        // throws, so there is something to take back.
        const auto additional = [&](double n) {
            number = runtime::str(n, 1);
            data::JSERVER& rows = headers(data::kDatosInformacion);
            EXPECT_TRUE(rows.APPEND());
            rows.FIELDPUT("TIPO", Value("A"));
            rows.FIELDPUT("NUMERO", Value(n));
            rows.FIELDPUT("CLAVE", Value("B"));
            rows.FIELDPUT("TEXTO", Value("RUTA 3"));
            if (fails) throw std::runtime_error("the disk is full");
            return true;
        };
        if (fails)
            EXPECT_THROW(saveDocumentWithAttached(note, nullptr, {}, additional, attachments),
                         std::runtime_error);
        else
            EXPECT_NE(saveDocumentWithAttached(note, nullptr, {}, additional, attachments), 0u);
        ASSERT_FALSE(number.empty()) << "the additional data is written under the note's number";
        EXPECT_FALSE(data::saveMarkLeft());
        const auto expected = [&](const std::string& row) {
            return fails ? std::vector<std::string>{} : std::vector<std::string>{row};
        };
        EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_albEmi.dbf", "NUMERO"),
                  expected(number));
        EXPECT_EQ(
            test::dbfreadFields(shop.company.folder() / "EtiDat.dbf", "TIPO,NUMERO,CLAVE,TEXTO"),
            expected("A|" + number + "|B|RUTA 3"));
    }
}

// A save killed before each of its disk writes in turn, then the company
// opened again: the note whole (header, lines, items, links, stock) or
// none of it, no blank record.
TEST_F(Documents, ASaveKilledAtAnyWriteIsWholeOrNone) {
    CommercialDocument first("E", 0);
    first.PONAGENTE(7);
    itemLine(first, 1, "T-1", 3);
    itemLine(first, 2, "T-2", 2);
    save(first);
    test::expectWholeOrNone(
        shop.company.folder(), [&] { shop.company.registry.CERRAR(); },
        [&] {
            // The note is opened anew inside the callback, so a run starts from what is stored and
            // not from an object changed by an earlier one.
            CommercialDocument edited("E", 1);
            changeFirstNote(edited);
            return save(edited) != 0;
        },
        [] { data::RECUPERAGRABACIONES(); }, 6);
}

TEST_F(Documents, TheSearchColumnFindsAnItemByNameCodeOrBarCode) {
    struct Case {
        const char* typed;
        std::optional<int> picked;  // the answer when several names match
        double item;                // 0: not found, the row left as it was
    };
    // Blanks and letter case don't matter: "  tor " finds TORNILLO alone and asks nothing. "T"
    // fits both names, so a list is put up; choice 1 gives item 2, and no choice leaves the row
    // blank.
    for (const Case& c : {Case{"  tor ", {}, 1}, Case{"T", 1, 2}, Case{"T", std::nullopt, 0},
                          Case{"T-2", {}, 2}, Case{"8412345678905", {}, 2}, Case{"NADA", {}, 0}}) {
        CommercialDocument doc("E", 0);
        doc.PONAGENTE(7);
        // An answer is queued only for the case that asks, as an unused one would be taken by a
        // later question.
        if (std::string(c.typed) == "T") shop.company.ui.answerChoice(c.picked);
        doc.lines().GOTO(1);
        EXPECT_EQ(doc.GRIDPONVALOR("BUSQNOM", Value(c.typed), {}), c.item != 0) << c.typed;
        doc.lines().GOTO(1);
        EXPECT_EQ(doc.lines().FIELDGET(Value("ARTICULO")).asNumber(), c.item) << c.typed;
        EXPECT_EQ(runtime::alltrim(doc.lines().FIELDGET(Value("TIPO")).asString()),
                  c.item != 0 ? "0" : "")
            << c.typed;
    }
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    doc.lines().GOTO(1);
    doc.GRIDPONVALOR("TEXTO", Value("PORTES"), {});
    // The search fills a blank row but does not turn a line of another type into an item line.
    EXPECT_FALSE(doc.GRIDPONVALOR("BUSQNOM", Value("TOR"), {})) << "a free line is no item line";
    doc.lines().GOTO(1);
    EXPECT_EQ(doc.lines().FIELDGET(Value("TIPO")).asString(), "1");
}

// An item's name goes into its row and continuation rows ("B") cut to the
// kind's text width, each after the indent; a name of several lines gives
// the pieces of each; a new item replaces the old continuation rows and
// leaves the row after them alone.
TEST_F(Documents, AnItemsNameIsSpreadOverContinuationRows) {
    shop.addItem(3, "ESMALTE BLANCO SATINADO MATE", "E-3");
    shop.addItem(4, "PINTURA\r\nBOTE 4 L", "P-4");
    settings::RPARAMETROS& company = settings::companySettings();
    company.ESCRIBIRCOMANDO("E_ANCHOTEXTO", "12");
    company.ESCRIBIRCOMANDO("SANGRIAMASTEXTO", "2");
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    doc.lines().GOTO(2);
    // PORTES stands in row 2, just where the first continuation row must go. It has to be pushed
    // down by three rows, then follow the shorter names back up.
    doc.GRIDPONVALOR("TEXTO", Value("PORTES"), {});
    const auto rows = [&doc] {
        std::vector<std::string> shown;
        ui::JTABLA& t = doc.lines();
        for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
            const std::string type(runtime::alltrim(t.FIELDGET(Value("TIPO")).asString()));
            if (!type.empty())
                shown.push_back(type + "|" +
                                std::string(runtime::rtrim(t.FIELDGET(Value("TEXTO")).asString())));
        }
        return shown;
    };
    const struct {
        const char* code;
        std::vector<std::string> rows;
    } cases[] = {
        {"E-3", {"0|ESMALTE", "B|  BLANCO", "B|  SATINADO", "B|  MATE", "1|PORTES"}},
        {"P-4", {"0|PINTURA", "B|  BOTE 4 L", "1|PORTES"}},
        {"T-1", {"0|TORNILLO", "1|PORTES"}},
    };
    for (const auto& c : cases) {
        doc.lines().GOTO(1);
        doc.GRIDPONVALOR("CODIGO", Value(c.code), {});
        EXPECT_EQ(doc.lines().RECNO(), 1) << c.code;
        EXPECT_EQ(rows(), c.rows) << c.code;
    }
    company.ESCRIBIRCOMANDO("E_ANCHOTEXTO", "");
    company.ESCRIBIRCOMANDO("SANGRIAMASTEXTO", "");
}

TEST_F(Documents, ACopyTakesOverTheOtherDocumentsPartyNotesAndLines) {
    CommercialDocument issued("E", 0);
    issued.PONAGENTE(7);
    issued.notes = "Entregar en obra";
    itemLine(issued, 1, "T-1", 3);
    issued.GRIDPONVALOR("PRECIO", Value(5), {});
    // Unmarked after the price was typed, so T-1 keeps its sale price of 2, which the copy of the
    // received note is priced at further down.
    issued.GRIDPONVALOR("ACTUALIZAR", Value(false), {});  // the item keeps its price
    save(issued);
    CommercialDocument received("R", 0);
    received.PONAGENTE(7);
    itemLine(received, 1, "T-1", 4);
    save(received);
    const auto line = [](CommercialDocument& doc, long row, const char* field) {
        doc.lines().GOTO(row);
        return doc.lines().FIELDGET(Value(field)).asNumber();
    };

    CommercialDocument quote("P", 0);
    // The copy goes into an empty quote, so there are no lines of its own and no question is
    // asked.
    ASSERT_TRUE(quote.COPIA("E", 1, false, false, {}));
    EXPECT_TRUE(quote.hasParty()) << "a quote takes the customer of an issued note";
    EXPECT_EQ(quote.notes, "Entregar en obra");
    EXPECT_DOUBLE_EQ(line(quote, 1, "PRECIO"), 5) << "an issued note's prices stay";
    EXPECT_DOUBLE_EQ(line(quote, 1, "CANTIDAD"), 3);
    EXPECT_EQ(quote.lineCount(), 1);

    CommercialDocument note("E", 0);
    itemLine(note, 1, "T-2", 1);
    // The tables the copy reads are left where they stood.
    data::JSERVER& receivedNotes = headers(data::kAlbaranesRecibidos);
    data::FAPUNTES& lines = shop.lines();
    data::FARTICULOS& items = shop.items();
    // Each table gets an order and a record of its own choosing, which the copy must restore: an
    // open list on the same shared table would otherwise jump.
    receivedNotes.SETORDER(0);
    receivedNotes.GOTO(1);
    lines.SETORDER(0);
    lines.GOTO(1);
    items.SETORDER(2);
    items.GOTO(2);
    shop.company.ui.answerYes();  // add the copied lines after this one
    ASSERT_TRUE(note.COPIA("R", 1, false, false, {}));
    for (data::JSERVER* table : std::initializer_list<data::JSERVER*>{&receivedNotes, &lines})
        EXPECT_EQ(std::pair(table->INDEXORD(), table->RECNO()), std::pair(0, 1u));
    EXPECT_EQ(std::pair(items.INDEXORD(), items.RECNO()), std::pair(2, 2u));
    EXPECT_FALSE(note.hasParty()) << "a received note's supplier is no customer";
    EXPECT_EQ(note.lineCount(), 2);
    EXPECT_DOUBLE_EQ(line(note, 2, "ARTICULO"), 1);
    EXPECT_DOUBLE_EQ(line(note, 2, "PRECIO"), 2) << "priced again at the sale price";
    // The received line has 4 pieces at 1.5; priced again for a sale they come to 4 x 2 = 8.
    EXPECT_DOUBLE_EQ(line(note, 2, "IMPORTE"), 8);

    CommercialDocument fixed("P", 0);
    // The fourth argument fixes the party, so the customer of the copied note is not taken over.
    ASSERT_TRUE(fixed.COPIA("E", 1, false, true, {}));
    EXPECT_FALSE(fixed.hasParty()) << "a fixed party stays";
    EXPECT_FALSE(fixed.COPIA("E", 9, false, false, {})) << "no such note";
}

// An item that a line creates goes back with a save cut after it; the save
// made after the recovery creates it once.
TEST_F(Documents, ASaveCutAfterCreatingAnItemTakesTheItemBack) {
    CommercialDocument doc("E", 0);
    doc.PONAGENTE(7);
    doc.lines().GOTO(1);
    // The type is set first to make an item line; code B-6 is not in the item table, and the
    // update mark is what makes the save create the item.
    doc.GRIDPONVALOR("TIPO", Value("0"), {});
    doc.GRIDPONVALOR("CODIGO", Value("B-6"), {});
    doc.GRIDPONVALOR("TEXTO", Value("BROCA 6 MM"), {});
    doc.GRIDPONVALOR("CANTIDAD", Value(2), {});
    doc.GRIDPONVALOR("PRECIO", Value(4), {});
    doc.GRIDPONVALOR("ACTUALIZAR", Value(true), {});
    const auto items = [this] {
        return test::dbfreadFields(shop.company.folder() / "F_art.dbf", "NUMERO,CODIGO,NOMBRE");
    };
    const std::vector<std::string> before = items();
    DocumentSave::setStepHook([](int step) {
        // By step 3 the item is already in the table, so the recovery has to remove a record and
        // not just restore old values.
        if (step == 3) throw std::runtime_error("killed");
    });
    EXPECT_THROW(save(doc), std::runtime_error);
    DocumentSave::setStepHook(nullptr);
    ASSERT_TRUE(data::RECUPERAGRABACIONES());
    EXPECT_EQ(items(), before) << "the item created before the cut is gone";
    // The same document is saved again. It must not rely on the number the lost item had; the new
    // item becomes 3, the next after the two of SetUp.
    save(doc);
    std::vector<std::string> after = before;
    after.push_back("3|B-6|BROCA 6 MM");
    EXPECT_EQ(items(), after);
    EXPECT_DOUBLE_EQ(shop.counters(3).sales, 2);
}

// An item another user holds, or a read-only item table, stops the note's
// save at its stock step: told which, the note and its lines stay as
// stored and the counters those of the stored lines.
TEST_F(Documents, AHeldItemOrAReadOnlyItemTableTakesTheNotesSaveBack) {
    {
        CommercialDocument doc("E", 0);
        ASSERT_TRUE(doc.PONAGENTE(7));
        itemLine(doc, 1, "T-1", 3);
        ASSERT_NE(save(doc), 0u);
    }
    const auto counters = [this] {
        // Letting go of the locks comes before the reading, so that the outside reader gets the
        // counters as stored.
        shop.company.registry.UNLOCK();
        return test::dbfreadFields(shop.company.folder() / "F_art.dbf", "NUMERO,QCOMPRAS,QVENTAS");
    };
    const auto notes = [this] {
        return test::dbfreadFields(shop.company.folder() / "F_albEmi.dbf", "NUMERO,IMPORTE");
    };
    const std::vector<std::string> counted = counters();
    // None means that the counter was never written, unlike a 0.
    ASSERT_EQ(counted, (std::vector<std::string>{"1|None|3", "2|None|None"}));
    const std::vector<std::string> lines = stored();
    const std::vector<std::string> headers = notes();
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "an item held" : "the items read-only");
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(existing ? "note 1 edited" : "a new note");
            CommercialDocument doc("E", existing ? 1 : 0);
            if (!existing) {
                ASSERT_TRUE(doc.PONAGENTE(7));
            }
            // T-2 is not in the stored note, so its counter would change from nothing to 4. Record
            // 2 of the item table, held below, is that item.
            itemLine(doc, existing ? 2 : 1, "T-2", 4);
            shop.company.registry.UNLOCK();
            data::FARTICULOS& items = shop.items();
            std::unique_ptr<data::JSERVER> other;
            if (held) {
                other = std::make_unique<data::JSERVER>(items.FILESPEC(), true);
                ASSERT_TRUE(other->RLOCK(2));
            } else {
                items.SOLOLECTURA(true);
            }
            shop.company.ui.clear();
            EXPECT_EQ(save(doc), 0u);
            // Both obstacles are removed before the checks, as a failed ASSERT would leave the
            // shared table read-only.
            items.SOLOLECTURA(false);
            other.reset();
            const std::vector<std::string> told = shop.company.ui.texts(What::Message);
            ASSERT_EQ(told.size(), 1u);
            // The two causes are told apart: a held item is named by its record, a read-only table
            // by its file.
            EXPECT_NE(
                told[0].find(held ? "El registro 2 del fichero F_ART"
                                  : runtime::w1252("F_art.dbf (la tabla es de sólo lectura)")),
                std::string::npos)
                << told[0];
            EXPECT_EQ(stored(), lines);
            EXPECT_EQ(notes(), headers);
            EXPECT_EQ(counters(), counted);
            EXPECT_FALSE(data::saveMarkLeft());
        }
    }
    // Free, the edited note goes with its counters.
    CommercialDocument doc("E", 1);
    itemLine(doc, 2, "T-2", 4);
    ASSERT_NE(save(doc), 0u);
    EXPECT_EQ(counters(), (std::vector<std::string>{"1|None|3", "2|None|4"}));
}

// Item notes become continuation lines of the item's name: at once with
// SIPREGUNTANOTAS on, otherwise after one question per choice whose answer
// serves every item of it; an item without notes asks nothing.
TEST_F(Documents, ItemNotesJoinTheNameAsTheSettingOrTheAnswerSays) {
    settings::RPARAMETROS& company = settings::companySettings();
    const bool saved = company.SIPREGUNTANOTAS;
    const auto item = [](const char* name, const char* notes) {
        // The item constants count from 1 and the array from 0, hence the -1. The row is just long
        // enough for its last used field, the notes.
        runtime::Array row(static_cast<std::size_t>(item::kNotas), Value(std::string()));
        row[item::kNombre - 1] = Value(name);
        row[item::kNotas - 1] = Value(notes);
        return row;
    };
    struct Case {
        bool setting;
        bool answer;  // to the question, when it is put
    };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        company.SIPREGUNTANOTAS = c.setting;
        const std::size_t before = shop.company.ui.texts(What::Ask).size();
        if (!c.setting) {
            if (c.answer) {
                shop.company.ui.answerYes();
            } else {
                shop.company.ui.answerNo();
            }
        }
        // Empty until the question is put, then shared by the three calls, so the second item with
        // notes does not ask again.
        std::optional<bool> answer;
        runtime::Array plain = item("ARANDELA", "   ");
        runtime::Array first = item("TORNILLO  ", " Cabeza plana ");
        runtime::Array second = item("TUERCA", "M4");
        // The item without notes goes first, to show that blanks alone neither ask nor use up the
        // queued answer.
        for (runtime::Array* row : {&plain, &first, &second}) itemNotesAsLines(*row, answer);
        const bool joined = c.setting || c.answer;
        EXPECT_EQ(plain[item::kNombre - 1].asString(), "ARANDELA");
        EXPECT_EQ(first[item::kNombre - 1].asString(),
                  joined ? "TORNILLO\r\nCabeza plana" : "TORNILLO  ");
        EXPECT_EQ(second[item::kNombre - 1].asString(), joined ? "TUERCA\r\nM4" : "TUERCA");
        const std::vector<std::string> asked = shop.company.ui.texts(What::Ask);
        // Compared with the count taken before the case, because the texts of earlier cases are
        // still in the list.
        ASSERT_EQ(asked.size() - before, c.setting ? 0u : 1u) << c.setting << c.answer;
        if (!c.setting) {
            EXPECT_NE(asked.back().find("\r\n(Si quiere anular este mensaje, Par"),
                      std::string::npos);
            EXPECT_EQ(asked.back().substr(asked.back().size() - 2), "\r\n");
        }
    }
    company.SIPREGUNTANOTAS = saved;
}

}  // namespace
}  // namespace vyr::commerce
