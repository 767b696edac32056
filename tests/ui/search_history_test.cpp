/*
 * Checks how SearchHistory keeps the latest column searches in a file per name, and how
 * searchColumnCaptions picks the captions of a grid. GRABAHISTORICO puts a search at the front and
 * saves, LEEHISTORICO loads the file, and PONHISTORICO lays the entry of a given number, 1 being
 * the newest, over what the user has typed. Several tests read the file back through a second
 * object, so that what they compare comes from disk and not from memory.
 */
#include "ui/search_history.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::ui {
namespace {

ColumnSearch search(std::string text, int column, std::string condition = "C") {
    ColumnSearch s;
    s.text = std::move(text);
    s.column = column;
    s.condition = std::move(condition);
    return s;
}

TEST(SearchHistory, NeverSearchedStartsWithTheDefaults) {
    test::TempDir dir;
    SearchHistory h("CLI", dir.path().string());
    h.LEEHISTORICO();
    EXPECT_TRUE(h.texts().empty());
    ColumnSearch typed = search("abc", 3, "=");
    typed.caseSensitive = true;
    // With no entry to lay over it, the typed text and case flag survive, while column 3 and "="
    // give way to the defaults 1 and "C".
    const ColumnSearch shown = h.PONHISTORICO(1, typed);
    EXPECT_EQ(shown.column, 1);
    EXPECT_TRUE(shown.upward);
    EXPECT_EQ(shown.type, "T");
    EXPECT_EQ(shown.condition, "C");
    EXPECT_EQ(shown.text, "abc");
    EXPECT_TRUE(shown.caseSensitive);
    EXPECT_FALSE(std::filesystem::exists(h.fileName()));
}

TEST(SearchHistory, RoundTripKeepsTextsExactly) {
    test::TempDir dir;
    // Marks at either end, inner ones and trailing blanks must all come back unchanged from the
    // text file.
    const std::vector<std::string> texts = {"#12", "50% dto", "%n", "garcia   ", "a # b #", "%p-"};
    {
        SearchHistory h("CLI", dir.path().string());
        h.LEEHISTORICO();
        int column = 1;
        for (const std::string& t : texts) {
            ColumnSearch s = search(t, column++, "=");
            s.upward = false;
            s.type = "N";
            s.caseSensitive = true;
            ASSERT_TRUE(h.GRABAHISTORICO(s));
        }
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "Bus_CLI.dat"));
    SearchHistory back("CLI", dir.path().string());
    back.LEEHISTORICO();
    const std::vector<std::string> expected(texts.rbegin(), texts.rend());
    EXPECT_EQ(back.texts(), expected);
    // Six searches were stored in columns 1 to 6, so the third newest is the fourth stored, in
    // column 4.
    const ColumnSearch third = back.PONHISTORICO(3, {});
    EXPECT_EQ(third.text, "garcia   ");
    EXPECT_EQ(third.column, 4);
    EXPECT_FALSE(third.upward);
    EXPECT_EQ(third.type, "N");
    EXPECT_EQ(third.condition, "=");
    EXPECT_TRUE(third.caseSensitive);
}

TEST(SearchHistory, SameSearchMovesToTheFrontAndOldOnesDrop) {
    test::TempDir dir;
    SearchHistory h("DIA", dir.path().string());
    h.LEEHISTORICO();
    // The list holds 15, so the sixteenth search pushes out "t1".
    for (int i = 1; i <= 16; ++i) h.GRABAHISTORICO(search("t" + std::to_string(i), 1));
    ASSERT_EQ(h.size(), 15);
    EXPECT_EQ(h.texts().front(), "t16");
    EXPECT_EQ(h.texts().back(), "t2");
    h.GRABAHISTORICO(search("t5", 1));  // the same search: moved, not added
    EXPECT_EQ(h.size(), 15);
    EXPECT_EQ(h.texts()[0], "t5");
    EXPECT_EQ(h.texts()[1], "t16");
    EXPECT_EQ(h.texts().back(), "t2");
    // The column is part of what makes two searches the same. This one is added, and "t2" drops
    // off the end to keep the count at 15.
    h.GRABAHISTORICO(search("t5", 12));  // another column: a new entry
    EXPECT_EQ(h.texts()[0], "t5");
    EXPECT_EQ(h.texts()[1], "t5");
    EXPECT_EQ(h.texts().back(), "t3");

    SearchHistory back("DIA", dir.path().string());
    back.LEEHISTORICO();
    EXPECT_EQ(back.texts(), h.texts());
    EXPECT_EQ(back.PONHISTORICO(1, {}).column, 12);
    EXPECT_EQ(back.PONHISTORICO(2, {}).column, 1);

    back.LIMPIAR();
    EXPECT_FALSE(std::filesystem::exists(back.fileName()));
    // The clearing must empty the list in memory as well as delete the file, or this save would
    // write the old searches back.
    back.GRABAHISTORICO(search("nuevo", 2));
    SearchHistory fresh("DIA", dir.path().string());
    fresh.LEEHISTORICO();
    EXPECT_EQ(fresh.texts(), std::vector<std::string>{"nuevo"});
}

TEST(SearchHistory, HandEditedEntriesFallBackToTheDefaults) {
    test::TempDir dir;
    test::writeFile(dir / "Bus_X.dat",
                    "[1]\r\nCOLUMNA=0\r\nQUEBUSCAR=a\r\n\r\n[2]\r\nCOLUMNA=2\r\n\r\n");
    SearchHistory h("X", dir.path().string());
    h.LEEHISTORICO();
    EXPECT_EQ(h.texts(), (std::vector<std::string>{"a", ""}));
    // Column 0 is out of range, so the whole entry is passed over: the typed text wins over the
    // stored "a", which texts() still lists.
    EXPECT_EQ(h.PONHISTORICO(1, search("typed", 4)), search("typed", 1));
    const ColumnSearch second = h.PONHISTORICO(2, search("typed", 4));
    EXPECT_EQ(second.column, 2);
    // Here the column is valid, so the entry applies, and its missing text counts as empty instead
    // of leaving "typed".
    EXPECT_EQ(second.text, "");
}

TEST(SearchHistory, ColumnCaptionsComeFromTheDefinitions) {
    GridDefinitions columns(3);
    columns[0].DLV_CABECERA = "*Fecha";
    columns[1].DLV_CABECERA = "Nuevo";
    columns[1].DLV_ROTULO = "Cuenta*";
    // This makes the second caption come from DLV_ROTULO; the third column, with elements left
    // alone, keeps its DLV_CABECERA. An asterisk at either end is dropped.
    columns[1].elements = 10;
    columns[2].DLV_CABECERA = "Importe";
    columns[2].DLV_ROTULO = "ignorado";
    EXPECT_EQ(searchColumnCaptions(columns),
              (std::vector<std::string>{"Fecha", "Cuenta", "Importe"}));
}

}  // namespace
}  // namespace vyr::ui
