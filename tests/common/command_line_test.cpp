/*
 * Checks two small groups of helpers: splitting a command line into words, and finding or removing
 * elements of an array. setCommandLine stores the line for the whole process, and LEECOMANDO and
 * ALINEACOMANDOS without arguments read it from there, so each test sets its own line first. Word
 * 0 is the program. The array functions count from 1 instead, which leaves 0 free to mean not
 * found.
 */
#include "common/command_line.h"

#include <gtest/gtest.h>

#include "common/array_search.h"

using namespace vyr::common;
using vyr::runtime::Array;
using vyr::runtime::Date;
using vyr::runtime::Value;
using Strings = std::vector<std::string>;

TEST(CommandLine, SplitsLikeTheProgramStartReadsIt) {
    struct Case {
        const char* line;
        Strings words;
    } cases[] = {
        {"\"C:\\vyr\\bin\\trasvase.exe\" 7", {"\"C:\\vyr\\bin\\trasvase.exe\"", "7"}},
        {"C:\\vyr\\bin\\trasvase.exe  7", {"C:\\vyr\\bin\\trasvase.exe", "", "7"}},
        {"\"C:\\vyr\\trasvase.exe\"   7", {"\"C:\\vyr\\trasvase.exe\"", "7"}},
        {"  prog 7  ", {"prog", "7"}},
        {"prog \"Mis datos\\empresa 1\" 3", {"prog", "\"Mis datos\\empresa 1\"", "3"}},
        {"prog \"sin cierre", {"prog", "\"sin cierre"}},
        {"prog \"\" 5", {"prog", "\"\"", "5"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ALINEACOMANDOS(c.line), c.words) << c.line;
}

TEST(CommandLine, LeecomandoReadsTheProcessLine) {
    setCommandLine("\"C:\\vyr\\bin\\trasvase.exe\" 7");
    EXPECT_EQ(LEECOMANDO(0), "\"C:\\vyr\\bin\\trasvase.exe\"");
    EXPECT_EQ(LEECOMANDO(1), "7");
    EXPECT_EQ(LEECOMANDO(2), "");

    setCommandLine("trasvase  7");
    // The doubled blank gives an empty word number 1 and moves the 7 to number 2.
    EXPECT_EQ(LEECOMANDO(1), "");
    EXPECT_EQ(LEECOMANDO(2), "7");
    setCommandLine({});
    EXPECT_EQ(LEECOMANDO(0), "");
}

TEST(CommandLine, ArgumentsBecomeOneLine) {
    const char* argv[] = {"/opt/vyr/bin/trasvase", "7", "Mis datos", "", "a\xC3\xB1o"};
    // Quotes are put round an argument that is empty or holds a blank, or the splitting below
    // would lose or break it. The UTF-8 letter becomes one Windows-1252 byte.
    EXPECT_EQ(commandLineFromArguments(5, argv),
              "/opt/vyr/bin/trasvase 7 \"Mis datos\" \"\" a\xF1o");
    setCommandLine(commandLineFromArguments(5, argv));
    EXPECT_EQ(ALINEACOMANDOS(),
              (Strings{"/opt/vyr/bin/trasvase", "7", "\"Mis datos\"", "\"\"", "a\xF1o"}));
}

TEST(ArraySearch, AbuscaIsExact) {
    const Date day = Date::fromYmd(2024, 3, 5);
    // Trailing blanks, capitals and type all count, so "abc" passes over "abc " and is found
    // second. An empty value matches nothing.
    const Array values{"abc ", "abc", 7.0, true, day, "ABC"};
    struct Case {
        Value wanted;
        std::size_t index;
    } cases[] = {
        {"abc", 2},   {"abc ", 1}, {"ABC", 6}, {"ab", 0}, {7, 3},
        {7.0001, 0},  {true, 4},   {false, 0}, {day, 5},  {Date::fromYmd(2024, 3, 6), 0},
        {Value(), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ABUSCA(values, c.wanted), c.index) << c.index;
    EXPECT_EQ(ABUSCA(Array{"abc "}, "abc"), 0u);
    EXPECT_EQ(ABUSCA(Array{}, "abc"), 0u);
}

TEST(ArraySearch, NumbersCloserThanAMillionthAreEqual) {
    const double computed = 0.1 + 0.2;
    // The test means something just while the sum really differs from 0.3 in its last bits.
    ASSERT_NE(computed, 0.3);
    const Array values{"0.3", computed, 21 - 1e-9};
    const Array rows{Value::array({"x", 1.0}), Value::array({"y", computed}),
                     Value::array({"z", 21 - 1e-9})};
    // The expected positions are for the plain array and for column 2 of the rows. 1.0000005 is
    // half a millionth from 1.0 and matches the first row; 0.3000011 is 1.1 millionths from 0.3
    // and matches nothing. The text "0.3" is not taken for the number.
    struct Case {
        double wanted;
        std::size_t plain;
        std::size_t rows;
    } cases[] = {
        {0.3, 2, 2}, {0.3000011, 0, 0}, {0.2999989, 0, 0},
        {21, 3, 3},  {21.000002, 0, 0}, {1.0000005, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ABUSCA(values, c.wanted), c.plain) << c.wanted;
        EXPECT_EQ(ABUSCA2(rows, c.wanted, 2), c.rows) << c.wanted;
    }
    EXPECT_EQ(ABUSCA2DH(rows, 0.3, 2, 2, 3), 2u);
    EXPECT_EQ(ABUSCA2DH(rows, 0.3, 2, 3, 3), 0u);
}

TEST(ArraySearch, Abusca2LooksInOneColumnOfRows) {
    // The second element is no row and the third has no second column; a search has to pass over
    // both without failing.
    const Array rows{
        Value::array({"430", "Clientes"}),
        "no es una fila",
        Value::array({"400"}),
        Value::array({"400", "Proveedores"}),
        Value::array({"572", "Bancos"}),
    };
    EXPECT_EQ(ABUSCA2(rows, "400", 1), 3u);
    EXPECT_EQ(ABUSCA2(rows, "Proveedores", 2), 4u);
    EXPECT_EQ(ABUSCA2(rows, "Bancos", 3), 0u);
    EXPECT_EQ(ABUSCA2(rows, "430", 0), 0u);

    // The last two arguments are the first and last row to search, both included. Starting at 4
    // skips the earlier "400" in row 3.
    EXPECT_EQ(ABUSCA2DH(rows, "400", 1, 4, 5), 4u);
    EXPECT_EQ(ABUSCA2DH(rows, "430", 1, 2, 5), 0u);
    // A range that runs backwards finds nothing, while a last row past the end or a first row of 0
    // is held to the rows there are.
    EXPECT_EQ(ABUSCA2DH(rows, "572", 1, 3, 2), 0u);
    EXPECT_EQ(ABUSCA2DH(rows, "572", 1, 1, 99), 5u);
    EXPECT_EQ(ABUSCA2DH(rows, "430", 1, 0, 1), 1u);
}

TEST(ArraySearch, AkillRemovesOneElement) {
    Array values{"a", "b", "c"};
    AKILL(values, 2);
    EXPECT_EQ(values, (Array{"a", "c"}));
    // A position outside 1 to the size changes nothing, also when the array is empty.
    AKILL(values, 0);
    AKILL(values, 3);
    EXPECT_EQ(values, (Array{"a", "c"}));
    Array empty;
    AKILL(empty, 1);
    EXPECT_TRUE(empty.empty());
}
