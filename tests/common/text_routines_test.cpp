#include "common/text_routines.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/temp_dir.h"

using namespace vyr::common;
using Strings = std::vector<std::string>;

TEST(TextRoutines, CpeinaCollapsesAndTrimsBlanks) {
    EXPECT_EQ(CPEINA("  a   b  c "), "a b c");
    EXPECT_EQ(CPEINA("    "), "");
    EXPECT_EQ(CPEINA(""), "");
    // Only spaces are blanks here: a tab is kept as a character.
    EXPECT_EQ(CPEINA("a\t b"), "a\t b");
}

TEST(TextRoutines, CapitalisationFollowsWindows1252) {
    EXPECT_EQ(PRIMERAMAYUSCULA(""), "");
    EXPECT_EQ(PRIMERAMAYUSCULA("hOLA MUNDO"), "Hola mundo");
    EXPECT_EQ(PRIMERAMAYUSCULA(vyr::runtime::w1252("ñANDÚ")), vyr::runtime::w1252("Ñandú"));
    EXPECT_EQ(PRIMERAMAYUSCULA1("  hOLA mUNDO  "), "HOLA mUNDO");
    EXPECT_EQ(PRIMERAMAYUSCULA1("   "), "");
}

TEST(TextRoutines, AdivpalabrasKeepsEmptyPieces) {
    struct Case {
        const char* text;
        const char* separator;
        Strings pieces;
    } cases[] = {
        {"a,,b,", ",", {"a", "", "b", ""}},
        {"", ",", {}},
        {"   ", ",", {}},
        {"abc", ",", {"abc"}},
        {"a::b:c", "::", {"a", "b:c"}},
        {"x::", "::", {"x", ""}},
        {"abc", "", {"abc"}},
        // Only spaces make a text empty: a tab or a line end is a piece.
        {"\t", ",", {"\t"}},
        {"\r\n", "\r\n", {"", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADIVPALABRAS(c.text, c.separator), c.pieces) << c.text << " / " << c.separator;
}

TEST(TextRoutines, Adivpalabras2SplitsTwiceAndDropsEmptyGroups) {
    using Groups = std::vector<Strings>;
    EXPECT_EQ(ADIVPALABRAS2("a;b|c;d", "|", ";"), (Groups{{"a", "b"}, {"c", "d"}}));
    EXPECT_EQ(ADIVPALABRAS2("a||b", "|", ";"), (Groups{{"a"}, {"b"}}));
    EXPECT_EQ(ADIVPALABRAS2("", "|", ";"), Groups{});
}

TEST(TextRoutines, AdivbloquesWrapsWords) {
    struct Case {
        const char* text;
        int width;
        Strings lines;
    } cases[] = {
        {"abcdefghijklmnopqrstuvwxy", 10, {"abcdefghij", "klmnopqrst", "uvwxy"}},
        {"uno dos tres cuatro", 8, {"uno dos", "tres", "cuatro"}},
        // The fit test counts a blank before the first word too, so a word of
        // exactly the width starts a line of its own.
        {"abcde fg", 5, {"abcde", "fg"}},
        {"abcd", 4, {"abcd"}},
        {"ab cd", 4, {"ab", "cd"}},
        {"", 10, {}},
        // A run of blanks gives empty words, each adding one blank to a line
        // that has begun.
        {"a  b", 10, {"a  b"}},
        {"abc", 0, {"a", "b", "c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ADIVBLOQUES(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST(TextRoutines, PrimeralineaStopsAtCarriageReturnOr80) {
    EXPECT_EQ(PRIMERALINEA("primera\r\nsegunda"), "primera");
    EXPECT_EQ(PRIMERALINEA(std::string(100, 'x')), std::string(80, 'x'));
    EXPECT_EQ(PRIMERALINEA("a\nb"), "a\nb");
    EXPECT_EQ(PRIMERALINEA(""), "");
}

TEST(TextRoutines, DrawnRulePatterns) {
    const Strings& patterns = ALINEASGRAFICAS();
    ASSERT_EQ(patterns.size(), 5u);
    const std::size_t lengths[] = {9, 19, 33, 19, 19};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(patterns[i].size(), lengths[i]) << i;
    EXPECT_EQ(patterns[0], std::string(9, '\x97'));
    EXPECT_EQ(patterns[1].substr(0, 4), "\x97 \x97 ");
    EXPECT_EQ(patterns[2], std::string(33, '\xB7'));
    EXPECT_EQ(patterns[3].substr(0, 4), "\x97\xB7\x97\xB7");
    EXPECT_EQ(patterns[4].substr(0, 5), "\x97\xB7\xB7\x97\xB7");
    EXPECT_EQ(&ALINEASGRAFICAS(), &patterns);
}

TEST(TextRoutines, Numeroc4GivesEveryNumberItsOwnCode) {
    struct Case {
        long long n;
        const char* code;
    } cases[] = {
        {0, "    "},  {-5, "    "}, {1, "   0"},  {10, "   9"},   {11, "   A"},   {36, "   Z"},
        {37, "  00"}, {38, "  01"}, {73, "  10"}, {1332, "  ZZ"}, {1333, " 000"}, {1727604, "ZZZZ"},
    };
    for (const Case& c : cases) EXPECT_EQ(NUMEROC4(c.n), c.code) << c.n;

    std::string previous = NUMEROC4(1);
    for (long long n = 2; n <= 50000; ++n) {
        const std::string code = NUMEROC4(n);
        ASSERT_LT(previous, code) << n;
        previous = code;
    }
}

TEST(TextRoutines, CharacterClassFilters) {
    EXPECT_TRUE(ESSOLONUMEROS(""));
    EXPECT_TRUE(ESSOLONUMEROS("0123456789"));
    EXPECT_FALSE(ESSOLONUMEROS("12 3"));
    EXPECT_FALSE(ESSOLONUMEROS("-1"));

    EXPECT_EQ(SOLONUMLETRAS("b-12 c/d"), "B12CD");
    EXPECT_EQ(SOLONUMLETRAS(vyr::runtime::w1252("año 7")), "AO7");

    EXPECT_EQ(SOLONUMLETRASESPACIOS("a,  b;   c"), "a b c");
    EXPECT_EQ(SOLONUMLETRASESPACIOS(vyr::runtime::w1252("Peña & Co.")), "Pea  Co");
}

TEST(TextRoutines, C3masRunsThroughTheOrderCodes) {
    struct Case {
        const char* code;
        const char* next;
    } cases[] = {
        {"   ", "  0"}, {"  0", "  1"}, {"  9", "  A"}, {"  Z", " 0 "},
        {" 0Z", " 1 "}, {" 9Z", " A "}, {" ZZ", "!  "}, {"A  ", "A 0"},
        {"YZZ", "Z  "}, {"ZZY", "ZZZ"}, {"ZZZ", "ZZZ"}, {"", "  0"},
    };
    for (const Case& c : cases) EXPECT_EQ(C3MAS(c.code), c.next) << "[" << c.code << "]";

    // Generated codes sort in the order they are generated.
    std::string code = "   ";
    for (int i = 0; i < 3000; ++i) {
        const std::string next = C3MAS(code);
        ASSERT_LT(code, next) << code;
        code = next;
    }
}

TEST(TextRoutines, JmemowriteReplacesTheWholeFile) {
    vyr::test::TempDir dir;
    const std::string folder = vyr::platform::storedPath(dir.path());
    ASSERT_TRUE(JMEMOWRITE(folder + "\\nota.txt", "una nota larga\r\ncon dos lineas"));
    // The stored name finds the existing file whatever its case.
    ASSERT_TRUE(JMEMOWRITE(folder + "\\NOTA.TXT", "corta\xF1"));
    EXPECT_FALSE(std::filesystem::exists(dir / "NOTA.TXT"));
    EXPECT_EQ(vyr::test::readFile(dir / "nota.txt"), "corta\xF1");

    EXPECT_TRUE(JMEMOWRITE(folder + "/vacia.txt", ""));
    EXPECT_TRUE(std::filesystem::exists(dir / "vacia.txt"));
    EXPECT_FALSE(JMEMOWRITE(folder + "\\no-existe\\nota.txt", "x"));
}
