/*
 * Drives a tape calculator through its keys and checks its display, tape rows, result text and
 * saved file. Keys go in through press() or typed(), other commands through named methods, and
 * written() cuts the leading blank rows off the tape before it is compared. The decimal sign and
 * the pair of currencies live outside the calculator, so the fixture sets the sign before a test
 * and puts both back after it. Tests that run a table of cases build a calculator per case,
 * because tape, memory and decimals mode carry over from one key to the next.
 */
#include "ui/calculator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/number_signs.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace ui = vyr::ui;

namespace {

// Types the keys into the calculator's display.
void press(ui::Calculator& c, const std::string& keys) {
    for (char k : keys) c.typed(k);
}

// The rows after the blank ones.
std::vector<ui::TapeRow> written(const ui::Calculator& c) {
    // The tape must hold at least kBlankRows rows, or the start of the range would lie past its
    // end.
    return {c.tape().begin() + ui::Calculator::kBlankRows, c.tape().end()};
}

class CalculatorTest : public ::testing::Test {
protected:
    // The expected texts below use a decimal comma. The fixture's calculator is already built when
    // this runs.
    void SetUp() override { vyr::common::setDecimalSign(','); }
    void TearDown() override {
        vyr::common::setDecimalSign(',');
        vyr::common::MONEDAS("", "", 0);
    }
    ui::Calculator calc;
};

TEST_F(CalculatorTest, KeysWriteTheirTapeRows) {
    // The keys to type, the tape rows they must leave after the blank ones, and the result text at
    // the end.
    struct Case {
        std::string keys;
        std::vector<ui::TapeRow> rows;
        std::string result;
    };
    for (const Case& c : std::vector<Case>{
             {"200+15%", {{"+", "200", "200"}, {"%", "15", "30"}, {"", "230", ""}}, "230"},
             {"80+100i", {{"+", "80", "80"}, {"I", "100", "25"}, {"", "25", ""}}, "25"},
             {"5+3=", {{"+", "5", "5"}, {"=", "3", "8"}, {"", "8", ""}}, "8"},
             {"5+3=+", {{"+", "5", "5"}, {"=", "3", "8"}, {"", "8", ""}, {"+", "8", "8"}}, "8"},
             {"5+-", {{"-", "5", "5"}}, "5"},
             {"5+=", {{"=", "5", "5"}, {"", "5", ""}}, "5"},
             {"80-100I", {{"-", "80", "80"}, {"I", "100", "20"}, {"", "20", ""}}, "20"},
             {"80x100i", {{"x", "80", "80"}, {"I", "100", "0,25"}, {"", "0,25", ""}}, "0,25"},
             {"80/100i", {{"/", "80", "80"}, {"I", "100", "0,2"}, {"", "0,2", ""}}, "0,2"},
             {"200/15%",
              {{"/", "200", "200"}, {"%", "15", "13,333333333333"}, {"", "13,333333333333", ""}},
              "13,333333333333"},
             {"200-10%", {{"-", "200", "200"}, {"%", "10", "20"}, {"", "180", ""}}, "180"},
             {"200*10%", {{"x", "200", "200"}, {"%", "10", "20"}, {"", "20", ""}}, "20"},
             {"=%i", {}, ""},
             {"1,5x2=", {{"x", "1,5", "1,5"}, {"=", "2", "3"}, {"", "3", ""}}, "3"},
             {"0,1+0,2=", {{"+", "0,1", "0,1"}, {"=", "0,2", "0,3"}, {"", "0,3", ""}}, "0,3"},
         }) {
        ui::Calculator calc;
        press(calc, c.keys);
        EXPECT_EQ(written(calc), c.rows) << c.keys;
        EXPECT_EQ(calc.resultText(), c.result) << c.keys;
        // Each operator takes the number out of the display, so nothing typed may be left over.
        EXPECT_TRUE(calc.display.text.empty()) << c.keys;
    }
}

TEST_F(CalculatorTest, AnOperatorWithNothingPendingKeepsWhatWasTyped) {
    press(calc, "12");
    // No operator is waiting for a second number, so = neither consumes the 12 nor writes a row.
    calc.typed('=');
    EXPECT_EQ(calc.display.text, "12");
    EXPECT_TRUE(written(calc).empty());
}

TEST_F(CalculatorTest, NumbersToText) {
    struct Case {
        int mode;
        double n;
        std::string text;
    };
    // Mode -1 shows up to 12 decimals without trailing zeros, which turns 0.1 + 0.2 into 0,3. Long
    // numbers lose decimals first: 14 whole digits leave room for three. 15 whole digits still
    // fit, but 16 give an empty text, as 1e20 does with four decimals. Mode 0 rounds the half in
    // 2.5 up to 3, not to the even 2.
    for (const Case& c : std::vector<Case>{{-1, 1.0 / 3, "0,333333333333"},
                                           {-1, 0.1 + 0.2, "0,3"},
                                           {-1, -42, "-42"},
                                           {-1, 123456789012345.0, "123456789012345"},
                                           {-1, 1234567890123456.0, ""},
                                           {-1, 12345678901234.5678, "12345678901234,568"},
                                           {2, 1.0 / 3, "0,33"},
                                           {0, 2.5, "3"},
                                           {4, 1e20, ""}}) {
        // The mode can only be stepped, so a case's mode must be one the cycle passes through, or
        // the loop below would not end.
        ui::Calculator calc;
        while (calc.decimalsMode() != c.mode) calc.MIRADECIMALES();
        EXPECT_EQ(calc.VAL2STR(c.n), c.text) << c.mode << " " << c.n;
    }
    // The sign is read at each conversion, so a calculator built under the comma follows the
    // change.
    vyr::common::setDecimalSign('.');
    EXPECT_EQ(calc.VAL2STR(0.5), "0.5");
}

TEST_F(CalculatorTest, DecimalsKeyCyclesAndRewritesTheResult) {
    press(calc, "10/3=");
    std::vector<std::string> captions;
    // Six modes make the cycle, so the seventh caption is the first one again. The caption is
    // taken before the key, which leaves the calculator at no decimals after the loop.
    for (int i = 0; i < 7; ++i) {
        captions.push_back(calc.decimalsCaption());
        calc.typed('d');
    }
    EXPECT_EQ(captions,
              (std::vector<std::string>{"D:?", "D:0", "D:1", "D:2", "D:3", "D:4", "D:?"}));
    while (calc.decimalsMode() != 2) calc.typed('D');
    // With no decimals the result reads 3, so the digits of 3,33 must come from the unrounded
    // quotient and not from the text.
    EXPECT_EQ(calc.resultText(), "3,33");
}

TEST_F(CalculatorTest, MemoryKeys) {
    press(calc, "5+");
    calc.MEMORIA("MMAS");  // empty display: the running total
    EXPECT_EQ(calc.memory(), 5);
    press(calc, "2");
    // The display holds 2 here, so that is what is subtracted: 5 - 2 = 3.
    calc.MEMORIA("MMENOS");
    EXPECT_EQ(calc.memory(), 3);
    EXPECT_EQ(calc.memoryText(), "3 ");
    // Empties the display so that the 3 checked next can only come from the memory.
    calc.display.BORRA();
    calc.MEMORIA("MR");
    EXPECT_EQ(calc.display.text, "3");
    calc.typed('m');  // memory takes the current value
    EXPECT_EQ(calc.memory(), 3);
    calc.MEMORIA("MC");
    // The text is the number plus a space, and a cleared memory leaves just the space.
    EXPECT_EQ(calc.memoryText(), " ");
}

TEST_F(CalculatorTest, DisplayEditing) {
    ui::CalculatorDisplay d;
    // The second comma and the closing dot are dropped, while the digits after them still go in.
    for (char c : std::string("12,3,4.")) d.INSERTA(c, ',');
    EXPECT_EQ(d.text, "12,34");
    d.caret = 2;
    d.INSERTA('9', ',');
    EXPECT_EQ(d.text, "129,34");
    EXPECT_EQ(d.caret, 3);
    // The selection covers the characters 2, 9 and the comma, and the typed 0 replaces them: 1, 0,
    // 34. With the comma gone the number is whole again.
    d.selectionStart = 1;
    d.selectionLength = 3;
    d.INSERTA('0', ',');
    EXPECT_EQ(d.text, "1034");
    d.caret = 2;
    // Deletes the character before the caret, here the 0, and moves the caret back with it.
    d.BORRACARACTER();
    EXPECT_EQ(d.text, "134");
    EXPECT_EQ(d.caret, 1);
    d.CAMBIASIGNO();
    EXPECT_EQ(d.text, "-134");
    EXPECT_EQ(d.caret, 1);
    d.CAMBIASIGNO();
    EXPECT_EQ(d.text, "134");
    // Characters that are neither digits nor command keys leave the display as it was.
    press(calc, "7qz$");
    EXPECT_EQ(calc.display.text, "7");
}

TEST_F(CalculatorTest, CurrencyKeysConvertTheDisplayOffTheTape) {
    vyr::common::MONEDAS("Pesetas", "Euros", 166.386);
    press(calc, "10");
    // 10 x 166.386 = 1663.86, shown without decimals as 1664. The way back divides the rounded
    // number: 1664 / 166.386 = 10.0008, shown as 10.
    calc.CONVMONEDA(true);
    EXPECT_EQ(calc.display.text, "1664");
    calc.CONVMONEDA(false);
    EXPECT_EQ(calc.display.text, "10");
    EXPECT_TRUE(written(calc).empty());
}

TEST_F(CalculatorTest, ResumingAtARowDropsTheRowsAfterIt) {
    press(calc, "5+3=");
    // Row 8 is one of the blank rows, so there is no calculation to resume and the three written
    // rows stay.
    calc.GRIDDOBLECLICK(8);
    EXPECT_EQ(written(calc).size(), 3u);
    // Nine blank rows and the row of 5 with its + remain. The + is pending again with 5 as the
    // total, so 1= gives 6.
    calc.GRIDDOBLECLICK(10);
    ASSERT_EQ(calc.tape().size(), 10u);
    EXPECT_EQ(calc.operatorText(), "+");
    press(calc, "1=");
    EXPECT_EQ(calc.resultText(), "6");
}

TEST_F(CalculatorTest, AllClearAndClearTape) {
    press(calc, "5+3=");
    calc.typed('a');
    EXPECT_EQ(calc.resultText(), "");
    EXPECT_EQ(calc.tape().back(), ui::TapeRow{});
    // Nine blank rows, three from the calculation and the empty row that the all-clear key adds
    // instead of erasing anything.
    EXPECT_EQ(calc.tape().size(), 13u);
    calc.typed('h');
    EXPECT_EQ(calc.tape().size(), 10u);
    // The calculator closes nothing itself: typed() returns the action for its caller to carry
    // out.
    EXPECT_EQ(calc.typed('g'), ui::Calculator::Action::SaveAndClose);
    EXPECT_EQ(calc.typed('S'), ui::Calculator::Action::Close);
}

// The keys' expressions as the user writes them, on the display's value
// with 4 in the memory: what the display then shows, never a message.
TEST_F(CalculatorTest, FunctionKeysEvaluateTheirExpressions) {
    // Stands in for the user and records the messages, so the check after the loop can prove that
    // failing expressions stay silent.
    vyr::test::ScriptedUserInterface scripted;
    struct Case {
        std::vector<std::string> functions;  // F2..F6
        std::string display;
        std::string shown;
    };
    // A key named in an expression counts as one value: with 1 in the display F4 is 4 and F3 is 5,
    // so F3*2 is 10 and not 4+1*2. The semicolon separates arguments because the comma is the
    // decimal sign. An expression that cannot be worked out empties the display, and so does a
    // result of zero, as TOTAL-TOTAL shows.
    for (const Case& c : std::vector<Case>{
             // The decimal sign is read after TOTAL is put in: 21 %.
             {{"TOTAL*1,21"}, "100", "121"},
             {{"TOTAL*1,21"}, "12,5", "15,125"},
             {{"ROUND(TOTAL*1,21;0)"}, "12,5", "15"},
             {{"(TOTAL-MEMORIA)/2"}, "10", "3"},
             {{"F3+1", "F4+1", "F5+1", "F6+1", "TOTAL"}, "1", "5"},
             {{"-F3", "-TOTAL"}, "4", "4"},
             {{"F3*2", "F4+TOTAL", "MEMORIA"}, "1", "10"},
             // Its own name is left as it is, and no name is known.
             {{"F2+1"}, "1", ""},
             // Keys that refer to each other without end.
             {{"F3", "F4", "F3"}, "1", ""},
             {{"F3", "F3+1"}, "1", ""},
             {{"TOTAL-TOTAL"}, "1", ""},
             {{"TOTAL/0"}, "1", ""},
             {{"F7*2"}, "1", ""},
             {{"(TOTAL"}, "1", ""},
             {{"DATE()"}, "1", ""},
             {{"\"ABC\""}, "1", ""},
             {{"TOTAL x 2"}, "1", ""},
             {{"SYSTEM(\"rm\")"}, "1", ""},
         }) {
        ui::Calculator calc;
        // Memory is filled by its own keys: it is cleared, then the 4 in the display is added to
        // it.
        calc.MEMORIA("MC");
        calc.display.text = "4";
        calc.MEMORIA("MMAS");
        for (std::size_t i = 0; i < c.functions.size(); ++i)
            calc.functions.setExpression(static_cast<int>(i) + 2, c.functions[i]);
        calc.display.text = c.display;
        // The return value says that the key has an expression, not that the expression worked, so
        // it is true for the failing cases too.
        EXPECT_TRUE(calc.FUNCION(2)) << c.functions[0];
        EXPECT_EQ(calc.display.text, c.shown) << c.functions[0];
    }
    EXPECT_TRUE(scripted.texts(vyr::test::ScriptedUserInterface::What::Message).empty());
    ui::Calculator empty;
    EXPECT_FALSE(empty.FUNCION(3));
}

// A key pressed on an empty display takes the total, then the last entry,
// then 0.
TEST_F(CalculatorTest, FunctionKeysTakeTheTotalOrTheLastEntryOrZero) {
    ui::Calculator calc;
    calc.functions.setExpression(2, "TOTAL+1");
    calc.FUNCION(2);
    EXPECT_EQ(calc.display.text, "1");
    // Without this the typed 5 would join the 1 already in the display.
    calc.display.BORRA();
    for (char key : std::string("5+3=")) calc.typed(key);
    calc.FUNCION(2);
    EXPECT_EQ(calc.display.text, "9") << "the last entry, the closed result 8";
}

std::string fileText(const std::filesystem::path& file) {
    // Binary mode keeps the carriage returns and the single-byte separators exactly as they were
    // written.
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(CalculatorTest, TapeFileRoundTrip) {
    vyr::test::TempDir dir;
    const auto file = dir / "Calcu.dat";
    // Three steps from the starting mode -1 lead to two decimals.
    calc.MIRADECIMALES();
    calc.MIRADECIMALES();
    calc.MIRADECIMALES();
    press(calc, "0,1");
    calc.MEMORIA("MMAS");
    calc.display.BORRA();
    calc.functions.setExpression(2, "TOTAL*1,21");
    calc.functions.setExpression(6, "F2/2");
    press(calc, "5+3=7x");
    ASSERT_TRUE(calc.GRABADB(file));
    // One line for the decimals mode, one for the memory, five for the expressions of F2 to F6,
    // then the tape rows with their fields separated by B7 and no line end after the last. The
    // memory ignores the decimals mode and stays 0,1. The literals are split after \xB7 because a
    // following digit would be read as part of the hex escape.
    EXPECT_EQ(fileText(file),
              "2\r\n0,1\r\nTOTAL*1,21\r\n\r\n\r\n\r\nF2/2\r\n"
              "+\xB7"
              "5,00\xB7"
              "5,00\r\n=\xB7"
              "3,00\xB7"
              "8,00\r\n\xB7"
              "8,00\xB7\r\nx\xB7"
              "7,00\xB7"
              "7,00");
    ui::Calculator again;
    again.LEEDB(file);
    EXPECT_EQ(again.tape(), calc.tape());
    EXPECT_EQ(again.memory(), 0.1);
    EXPECT_EQ(again.decimalsMode(), 2);
    EXPECT_EQ(again.functions.expression(6), "F2/2");
    // The unfinished calculation goes on.
    press(again, "2=");
    EXPECT_EQ(again.resultText(), "14,00");
}

TEST_F(CalculatorTest, LongTapeKeepsItsLastRowsAndShortFilesGiveDefaults) {
    vyr::test::TempDir dir;
    const auto file = dir / "Calcu.dat";
    // 3000 rows, well past the 1024 that survive a save and a load.
    for (int i = 0; i < 1000; ++i) press(calc, "1+1=");  // three rows each
    calc.typed('a');
    ASSERT_TRUE(calc.GRABADB(file));
    ui::Calculator again;
    again.LEEDB(file);
    ASSERT_EQ(again.tape().size(), 9u + 1024u);
    // The empty row from the all-clear key ends the tape and has to survive as well, though it
    // holds no text.
    EXPECT_TRUE(std::equal(again.tape().begin() + 9, again.tape().end(), calc.tape().end() - 1024));
    EXPECT_EQ(again.tape()[0], ui::TapeRow{});

    // The file stops inside its seven header lines, so even the readable mode 3 and memory 5 are
    // ignored, and the long tape loaded before is dropped.
    std::ofstream(file, std::ios::binary) << "3\r\n5\r\nF2";
    again.LEEDB(file);
    EXPECT_EQ(again.decimalsMode(), -1);
    EXPECT_EQ(again.memory(), 0);
    EXPECT_EQ(again.tape().size(), 9u);
    // A complete header with five empty expressions, then a row of two fields: the missing third
    // one reads as empty.
    std::ofstream(file, std::ios::binary) << "0\r\n1\r\n\r\n\r\n\r\n\r\n\r\n+\xB7"
                                             "4";
    again.LEEDB(file);
    EXPECT_EQ(again.tape().back(), (ui::TapeRow{"+", "4", ""}));
    again.LEEDB(dir / "missing.dat");
    EXPECT_EQ(again.tape().size(), 9u);
}

}  // namespace
