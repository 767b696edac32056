/*
 * Checks the choices and starting values offered for new sheet elements, and the conversion of
 * texts between their edited, stored and displayed forms. The functions return values and the
 * tests add columns to the sheet themselves, so each result depends only on the arguments and on
 * what the sheet already holds.
 */
#include "printing/element_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyr::printing {
namespace {

const std::vector<CLAPUFORM> kFields{{runtime::Symbol("CONCEPTO"), "Concepto"},
                                     {runtime::Symbol("IMPORTE"), "Importe"}};

TEST(ElementChoices, PrintOrdersRunFromBackgroundToAfterWithTheirMarks) {
    const auto list = AHOJAORDEN();
    ASSERT_EQ(list.size(), 19u);
    // Around the normal order, the number of marks is the distance from -1 or 1: -5 has four minus
    // signs and 9 has eight plus signs. Background orders count up from -9, so -7 has two.
    const std::vector<std::pair<int, std::string>> cases{
        {-9, "Fondo"},  {-7, "++Fondo"}, {-6, "+++Fondo"},  {-5, "----Antes"},
        {-2, "-Antes"}, {-1, "Antes"},   {1, "Despu\xE9s"}, {9, "++++++++Despu\xE9s"}};
    for (const auto& [value, label] : cases) {
        // Orders run from -9 to 9 without gaps, so order v sits at index v + 9: -9 at 0, 0 at 9
        // and 9 at 18.
        ASSERT_EQ(list[static_cast<std::size_t>(value + 9)].second, value);
        EXPECT_EQ(list[static_cast<std::size_t>(value + 9)].first, label) << value;
    }
    EXPECT_EQ(list[9].second, 0);
    EXPECT_EQ(list[9].first.rfind("Normal -", 0), 0u);
}

TEST(ElementChoices, ANewColumnAtColumnZeroStartsWhereTheLastColumnInListOrderEnds) {
    FORMATOHOJA sheet(nullptr, "", kFields);
    CLFMAPUNTE c = newColumn(sheet, 0, 12);
    // With no columns to follow, the start falls back to 3.
    EXPECT_DOUBLE_EQ(c.DCOLUMNA, 3);
    EXPECT_EQ(c.SCAMPO, runtime::Symbol("CONCEPTO"));
    EXPECT_EQ(c.NALINEACION, 2);
    EXPECT_EQ(c.NFONT, 1);
    EXPECT_EQ(c.CCAMBIOREGISTRO, "N");
    // The last column of the list stands left of the first: it still decides.
    c.DCOLUMNA = 40;
    c.DANCHO = 10;
    sheet.AAPUNTES.push_back(c);
    c.DCOLUMNA = 5;
    c.DANCHO = 8;
    sheet.AAPUNTES.push_back(c);
    // The last entry gives 5 + 8 = 13; the rightmost column would have given 40 + 10 = 50.
    EXPECT_DOUBLE_EQ(newColumn(sheet, 0, 12).DCOLUMNA, 13);
    EXPECT_DOUBLE_EQ(newColumn(sheet, 22.5, 12).DCOLUMNA, 22.5);
}

TEST(ElementChoices, ANewVariableTakesTheOwnersFirstVariable) {
    FORMATOHOJA sheet(nullptr, "", kFields, {{"Total", "TOTAL"}, {"Base", "BASE"}});
    const CLFMVARIABLE v = newVariable(sheet, 5, 6, 10);
    EXPECT_EQ(v.CVARIABLE, "TOTAL");
    EXPECT_DOUBLE_EQ(v.DFILA, 5);
    EXPECT_EQ(v.NFILASOCUPADAS, 1);
    // An owner without variables leaves the name empty.
    EXPECT_EQ(newVariable(FORMATOHOJA(nullptr, ""), 1, 1, 1).CVARIABLE, "");
}

TEST(ElementChoices, ANewLineEndsAtTheRowAndShapesKeepTheirValues) {
    const CLFMLINEA flat = newLine(12, 5, 10, 0);
    EXPECT_DOUBLE_EQ(flat.DDESDEFILA, 12);
    EXPECT_DOUBLE_EQ(flat.DHASTAFILA, 12);
    EXPECT_DOUBLE_EQ(flat.DHASTACOLUMNA, 15);
    EXPECT_EQ(flat.NFORMA, 1);
    EXPECT_EQ(flat.NGROSOR, 1);
    // The height is taken upwards from the row: 12 - 4 = 8.
    EXPECT_DOUBLE_EQ(newLine(12, 5, 10, 4).DDESDEFILA, 8);
    const auto shapes = AFORMASGRAFICAS();
    ASSERT_EQ(shapes.size(), 7u);
    // A shape's value is not its list position: index 3 holds 5 and index 4 holds 4, so a
    // selection must go through the pair's value.
    EXPECT_EQ(shapes[3], (std::pair<std::string, int>{"C\xEDrculo", 5}));
    EXPECT_EQ(shapes[4].second, 4);
}

TEST(ElementChoices, TheVariableNameChoosesItsSource) {
    // A leading underscore alone is not enough: "_Z" matches no known prefix and falls to 'V', as
    // the empty name does.
    const std::vector<std::pair<std::string, char>> cases{
        {"_E03", 'E'},    {"_IDnif", 'E'}, {"_VEMP", 'E'}, {"_G12", 'G'},
        {"_XNHoja", 'G'}, {"TOTAL", 'V'},  {"", 'V'},      {"_Z", 'V'}};
    for (const auto& [name, source] : cases) EXPECT_EQ(variableSource(name), source) << name;
}

TEST(ElementChoices, TextsAreStoredWithBreakMarksAndWithoutTheSeparator) {
    EXPECT_EQ(storedText("A\r\nB"), "A>|>B");
    // A lone line feed is stored like a full line break, so editing the text again yields "\r\n".
    EXPECT_EQ(storedText("A\nB  "), "A>|>B");
    EXPECT_EQ(storedText("Col\xB7legi  "), "Col.legi");
    EXPECT_EQ(editedText("A>|>B"), "A\r\nB");

    const std::string sixtyFour(64, 'x');
    EXPECT_EQ(textBox(sixtyFour).shown, sixtyFour);
    EXPECT_FALSE(textBox(sixtyFour).multiLine);
    // 64 characters still fit; the 65th cuts the display to the first 60 plus the dots.
    const TextBox longOne = textBox(sixtyFour + "y");
    EXPECT_EQ(longOne.shown, std::string(60, 'x') + " ....");
    EXPECT_TRUE(longOne.multiLine);
    // A line break is enough to make a text multi-line, however short, and only its first line is
    // shown.
    const TextBox twoLines = textBox("A\r\nB");
    EXPECT_EQ(twoLines.shown, "A ....");
    EXPECT_TRUE(twoLines.multiLine);
}

}  // namespace
}  // namespace vyr::printing
