/*
 * Checks how the lines of a stored document are copied into an editor grid, and which pairs of
 * document kinds hand over the party or have their prices worked out again. The fixture stores
 * quote 4 with three lines that behave differently: an item that exists, an item that does not and
 * a text line. The grids are built by hand with the fields the copy needs, and their contents are
 * read back as "type:text" strings.
 */
#include "commerce/document_copies.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/table_numbers.h"
#include "document_company.h"
#include "runtime/text.h"
#include "ui/jtabla.h"

namespace vyr::commerce {
namespace {

using Line = test::DocumentCompany::Line;
using runtime::Value;

// The editor's lines: the stored fields by name plus CODIGO and EAN13, `filled`
// lines then `blank` empty rows.
ui::JTABLA editorLines(int filled, int blank) {
    auto structure = std::make_shared<runtime::Array>();
    for (const auto& [name, type, length, decimals] :
         std::vector<std::tuple<const char*, const char*, int, int>>{{"TIPO", "C", 1, 0},
                                                                     {"ARTICULO", "N", 8, 0},
                                                                     {"TEXTO", "C", 128, 0},
                                                                     {"IMPORTE", "N", 14, 2},
                                                                     {"CANTIDAD", "N", 17, 5},
                                                                     {"CODIGO", "C", 20, 0},
                                                                     {"EAN13", "C", 13, 0}})
        structure->push_back(ui::JTABLACAMPO(name, type, length, decimals));
    ui::JTABLA t(structure, nullptr);
    for (int i = 1; i <= filled + blank; ++i) {
        EXPECT_TRUE(t.APPEND());
        // Blank rows are appended but left without a TIPO, which is how the grid tells them from
        // lines.
        if (i > filled) continue;
        t.FIELDPUT(Value("TIPO"), Value("1"));
        t.FIELDPUT(Value("TEXTO"), Value("PROPIA " + std::to_string(i)));
        t.FIELDPUT(Value("IMPORTE"), Value(5.0));
    }
    return t;
}

std::vector<std::string> texts(ui::JTABLA& t) {
    std::vector<std::string> out;
    for (long r = 1; r <= t.RECCOUNT(); ++r) {
        // Reading moves the grid's current row to the last one, so a test must go to its row again
        // afterwards.
        t.GOTO(r);
        out.push_back(std::string(runtime::rtrim(t.FIELDGET(Value("TIPO")).asString())) + ":" +
                      std::string(runtime::rtrim(t.FIELDGET(Value("TEXTO")).asString())));
    }
    return out;
}

class DocumentCopiesTest : public ::testing::Test {
protected:
    DocumentCopiesTest() {
        shop.addItem(7, "TORNILLO", "T-7");
        Line known;
        known.item = 7;
        known.text = "TORNILLO";
        known.amount = 12;
        // Copied from the known line, so it keeps the amount of 12; only the item number and the
        // text differ.
        Line gone = known;
        gone.item = 99;
        gone.text = "BORRADO";
        Line text;
        text.type = "9";
        text.text = "NOTA";
        for (const Line& l : {known, gone, text}) shop.addDocumentLine("P", 4, l);
    }
    test::DocumentCompany shop;
};

TEST_F(DocumentCopiesTest, WhoTakesThePartyAndWhoPricesAgain) {
    EXPECT_TRUE(copyTakesParty("E", "P"));
    EXPECT_FALSE(copyTakesParty("F", "P"));
    EXPECT_TRUE(copyTakesParty("F", "E"));
    EXPECT_FALSE(copyTakesParty("R", "E"));
    EXPECT_TRUE(copyReprices("R", false));
    EXPECT_FALSE(copyReprices("E", false));
    // For a quote the second argument decides: with false the prices are worked out again, with
    // true they stay.
    EXPECT_TRUE(copyReprices("P", false));
    EXPECT_FALSE(copyReprices("P", true));
    EXPECT_EQ(copySourceTable("F"), data::kPedidosClientes);
}

TEST_F(DocumentCopiesTest, LinesAreAddedAfterTheLastLineOrReplaceThem) {
    // The three copied lines use up the three blank rows, so the grid ends with five rows. Item 99
    // is not in the item table and its line arrives as free line "1".
    ui::JTABLA lines = editorLines(2, 3);
    long last = 2;
    int priced = 0;
    shop.company.ui.answerYes();
    ASSERT_TRUE(copyDocumentLines(
        lines, "P", 4, [&](ui::JTABLA&) { ++priced; }, last));
    EXPECT_EQ(texts(lines), (std::vector<std::string>{"1:PROPIA 1", "1:PROPIA 2", "0:TORNILLO",
                                                      "1:BORRADO", "9:NOTA"}));
    // Only the line whose item exists is handed to the pricing callback.
    EXPECT_EQ(priced, 1);
    // `last` is the last row with an amount: row 4 holds 12, while the text in row 5 has none.
    EXPECT_EQ(last, 4);
    lines.GOTO(3);
    EXPECT_EQ(std::string(runtime::rtrim(lines.FIELDGET(Value("CODIGO")).asString())), "T-7");

    shop.company.ui.answerNo();
    // The answer no replaces the five rows by the three copied ones. The pricing callback may be
    // empty.
    ASSERT_TRUE(copyDocumentLines(lines, "P", 4, {}, last));
    EXPECT_EQ(lines.RECCOUNT(), 3);
    EXPECT_EQ(last, 2);

    // Only blank rows: no question.
    ui::JTABLA empty = editorLines(0, 4);
    last = 0;
    ASSERT_TRUE(copyDocumentLines(empty, "P", 4, {}, last));
    // The four blank rows are replaced too, not followed by the new lines.
    EXPECT_EQ(empty.RECCOUNT(), 3);
    // A source without lines changes nothing.
    EXPECT_FALSE(copyDocumentLines(empty, "P", 5, {}, last));
    EXPECT_EQ(empty.RECCOUNT(), 3);
}

}  // namespace
}  // namespace vyr::commerce
