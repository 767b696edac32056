/*
 * Checks label lists as they are edited and as they are stored. LabelListTable puts rows in a grid
 * and returns them trimmed, keeping the colour or the text according to two flags. formatLabelRows
 * and formatLabelValues convert between 99 stored strings and rows of key, label and text.
 */
#include "accounting/label_lists.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"

namespace vyr::accounting {
namespace {

using runtime::Symbol;
using runtime::Value;

TEST(LabelListTable, EditedRowsComeBackTrimmedByTheirFlag) {
    const std::vector<LabelListRow> given{{"A", "UNO", "texto", 255}, {"B", "", "", 0}};
    const struct {
        bool colours, concepts;
        bool keepsColour, keepsText;
    } cases[] = {{true, false, true, false},
                 {false, true, false, true},
                 {true, true, true, false},  // the colour wins
                 {false, false, false, false}};
    for (const auto& c : cases) {
        // Each case makes the same edits to row 2, so the two flags alone explain what rows()
        // keeps. Row 1 is untouched and must come back unchanged.
        LabelListTable list(given, c.colours, c.concepts);
        ui::JTABLA& t = list.table();
        t.GOTO(2);
        t.SYMFIELDPUT(Symbol("ETIQUETA"), Value("  DOS   "));
        t.SYMFIELDPUT(Symbol("CONCEPTO"), Value("nuevo  "));
        // Acts on the current row, hence the GOTO(2) before it. The cell shows "X" in every case,
        // even where rows() then drops the colour.
        list.colour(0x00FF00);
        EXPECT_EQ(list.colourCell(), "X");
        const std::vector<LabelListRow> rows = list.rows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], given[0]) << c.colours << c.concepts;
        // Only trailing blanks are cut; the leading ones are part of the label.
        EXPECT_EQ(rows[1].label, "  DOS");
        EXPECT_EQ(rows[1].colour, c.keepsColour ? 0x00FF00u : 0u);
        EXPECT_EQ(rows[1].text, c.keepsText ? "nuevo" : "");
    }
}

TEST(LabelListTable, ColourCellAndLongKeys) {
    LabelListTable list({{"12", "X", "", 0}}, true, false);
    EXPECT_EQ(list.colourCell(), "");
    EXPECT_EQ(list.table().SYMFIELDGET(Symbol("CLAVE")), Value("12"));
}

TEST(FormatLabels, SplitAndJoinedAtTheirSeparator) {
    std::vector<std::string> values(99);
    values[0] = runtime::w1252("Cliente·Nombre del cliente");
    values[1] = "solo texto";
    // Only the first separator splits, so the text keeps the second: "dos·tres".
    values[3] = runtime::w1252("Uno·dos·tres");
    const std::vector<LabelListRow> rows = formatLabelRows(values);
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows[0], (LabelListRow{"1", "Cliente", "Nombre del cliente", 0}));
    // A stored text without separator gets a label made from its key.
    EXPECT_EQ(rows[1], (LabelListRow{"2", "Etiqueta 2", "solo texto", 0}));
    EXPECT_EQ(rows[2], (LabelListRow{"3", "", "", 0}));
    EXPECT_EQ(rows[3].text, runtime::w1252("dos·tres"));
    EXPECT_EQ(rows[98].key, "99");

    std::vector<LabelListRow> edited = rows;
    edited[0].label = "Cliente  ";
    edited[0].text = "Nombre   ";
    edited[1].label = "";  // a text without label is dropped
    const std::vector<std::string> stored = formatLabelValues(edited);
    ASSERT_EQ(stored.size(), 99u);
    EXPECT_EQ(stored[0], runtime::w1252("Cliente·Nombre"));
    EXPECT_EQ(stored[1], "");
    EXPECT_EQ(stored[2], "");
    // An unedited value survives the round trip, inner separator included.
    EXPECT_EQ(stored[3], values[3]);
}

}  // namespace
}  // namespace vyr::accounting
