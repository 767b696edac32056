/*
 * Checks the text functions on strings of single Windows-1252 bytes. The literals here are UTF-8,
 * so those with accents go through w1252 first; otherwise one letter would count as two
 * characters. Positions start at 1, and 0 means not found. Positions and counts outside the text
 * are mostly clamped rather than treated as errors, and the tables pin down each such edge.
 */
#include "runtime/text.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "runtime/codepage.h"

namespace vyr::runtime {
namespace {

// No single offset maps the cases: é and É are 0x20 apart, but ÿ is 0xFF and its capital 0x9F, and
// subtracting 0x20 from ÿ would give ß.
TEST(Text, CaseMappingOfAccentedLetters) {
    EXPECT_EQ(upper(w1252("año ñandú çé ÿ š œ")), w1252("AÑO ÑANDÚ ÇÉ Ÿ Š Œ"));
    EXPECT_EQ(lower(w1252("ÁÉÍÓÚÜÑ")), w1252("áéíóúüñ"));
    // × and ÷ sit among the letters but have no case; ß and ƒ have no upper form.
    EXPECT_EQ(upper(w1252("×÷ßƒµ")), w1252("×÷ßƒµ"));
    EXPECT_EQ(lower(w1252("×÷")), w1252("×÷"));
}

// The classes follow the code page, so ª and º are letters, while ², ³ and ¹ are not digits. The
// mask in the messages shows bytes above 127 as positive numbers.
TEST(Text, CharacterClasses) {
    for (const char* letters : {"aZ", "ñÑáÁçÇüÜ", "ßƒªºµŠšŸÿ"})
        for (char c : w1252(letters)) EXPECT_TRUE(isAlphaChar(c)) << int(c & 0xFF);
    for (const char* others : {"09 _-.,", "×÷€·¿¡"})
        for (char c : w1252(others)) EXPECT_FALSE(isAlphaChar(c)) << int(c & 0xFF);
    for (char c : std::string("0123456789")) EXPECT_TRUE(isDigitChar(c));
    for (char c : w1252("a ²³¹½")) EXPECT_FALSE(isDigitChar(c)) << int(c & 0xFF);
    EXPECT_TRUE(isUpperChar(w1252("Ñ")[0]));
    EXPECT_FALSE(isUpperChar(w1252("ñ")[0]));
    EXPECT_TRUE(isLowerChar(w1252("ñ")[0]));
    EXPECT_FALSE(isLowerChar('1'));
}

// Case is ignored but accents are not, so n and Ñ differ. The order is exactly -1, 0 or 1, and a
// text that is the beginning of another sorts before it.
TEST(Text, ComparisonIgnoringCase) {
    EXPECT_TRUE(equalsIgnoreCase(w1252("año"), w1252("AÑO")));
    EXPECT_FALSE(equalsIgnoreCase(w1252("ano"), w1252("AÑO")));
    EXPECT_FALSE(equalsIgnoreCase("abc", "abcd"));
    EXPECT_EQ(compareIgnoreCase("abc", "ABD"), -1);
    EXPECT_EQ(compareIgnoreCase("ABC", "ab"), 1);
    EXPECT_EQ(compareIgnoreCase("", ""), 0);
    // Bytes compare unsigned: accented letters sort after ASCII.
    EXPECT_EQ(compareIgnoreCase(w1252("é"), "z"), 1);
}

// Blank and trimmed are different notions: tabs and line ends make a text blank, yet the trimming
// functions remove spaces only and leave a tab in place.
TEST(Text, BlanksAndTrimming) {
    EXPECT_TRUE(isBlankText(""));
    EXPECT_TRUE(isBlankText(" \t\r\n"));
    EXPECT_FALSE(isBlankText(" x "));
    EXPECT_EQ(rtrim("  a b  "), "  a b");
    EXPECT_EQ(ltrim("  a b  "), "a b  ");
    EXPECT_EQ(alltrim("  a b  "), "a b");
    EXPECT_EQ(alltrim("\ta\t"), "\ta\t");
    EXPECT_EQ(alltrim("   "), "");
}

// Text that is too long keeps its left part even with padl, which gives abcd and not cdef. When
// padc has an odd number of fill characters, the extra one goes to the right.
TEST(Text, Padding) {
    EXPECT_EQ(padr("ab", 4), "ab  ");
    EXPECT_EQ(padr("abcdef", 4), "abcd");
    EXPECT_EQ(padl("ab", 4, '0'), "00ab");
    EXPECT_EQ(padl("abcdef", 4), "abcd");
    EXPECT_EQ(padc("ab", 5, '*'), "*ab**");
    EXPECT_EQ(padr("", 0), "");
}

// Matches may overlap for rat: in aaa the last aa begins at 2. An empty needle is never found.
TEST(Text, AtAndRat) {
    struct Case {
        const char* needle;
        const char* haystack;
        std::size_t at, rat;
    } cases[] = {
        {"b", "abcabc", 2, 5}, {"abc", "abcabc", 1, 4}, {"x", "abc", 0, 0},
        {"", "abc", 0, 0},     {"abcd", "abc", 0, 0},   {"aa", "aaa", 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(at(c.needle, c.haystack), c.at) << c.needle << " in " << c.haystack;
        EXPECT_EQ(rat(c.needle, c.haystack), c.rat) << c.needle << " in " << c.haystack;
    }
}

// A start of 0 acts as 1, and a negative start counts from the end, so -2 begins at e. A start of
// -10 goes before the text and is moved to the first character with the count kept whole, giving
// ab.
TEST(Text, Substr) {
    struct Case {
        long long start, count;
        const char* expected;
    } cases[] = {
        {1, 3, "abc"},  {2, 2, "bc"}, {4, kAll, "def"}, {6, 5, "f"},         {7, 1, ""},
        {100, 1, ""},   {0, 2, "ab"}, {-2, kAll, "ef"}, {-2, 1, "e"},        {-6, 2, "ab"},
        {-10, 2, "ab"}, {3, 0, ""},   {3, -1, ""},      {1, kAll, "abcdef"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(substr("abcdef", c.start, c.count), c.expected) << c.start << "," << c.count;
    EXPECT_EQ(substr("", 1, 1), "");
}

TEST(Text, LeftRightReplicateSpace) {
    EXPECT_EQ(left("abcdef", 2), "ab");
    EXPECT_EQ(left("ab", 5), "ab");
    EXPECT_EQ(left("ab", -1), "");
    EXPECT_EQ(right("abcdef", 2), "ef");
    EXPECT_EQ(right("ab", 5), "ab");
    EXPECT_EQ(right("ab", 0), "");
    EXPECT_EQ(replicate("ab", 3), "ababab");
    EXPECT_EQ(replicate("abc", 5), "abcabcabcabcabc");
    EXPECT_EQ(replicate("x", 1000), std::string(1000, 'x'));
    EXPECT_EQ(replicate("ab", 1), "ab");
    EXPECT_EQ(replicate("ab", 0), "");
    EXPECT_EQ(replicate("", 5), "");
    // Three times this count does not fit in a long long, so an unchecked product would overflow
    // instead of raising the error.
    EXPECT_THROW(replicate("abc", std::numeric_limits<long long>::max() / 2), std::length_error);
    EXPECT_EQ(space(3), "   ");
    EXPECT_EQ(space(-3), "");
}

// first is the occurrence to begin with and count how many to replace: with 2 and 1, only the
// second point of a.b.c.d changes. Matches are taken from the left without overlap, so aaa becomes
// ba. An empty search text changes nothing.
TEST(Text, Strtran) {
    struct Case {
        const char* text;
        const char* search;
        const char* replacement;
        long long first, count;
        const char* expected;
    } cases[] = {
        {"a.b.c", ".", "", 1, kAll, "abc"},        {"a.b.c", ".", "::", 1, kAll, "a::b::c"},
        {"a.b.c.d", ".", "-", 2, kAll, "a.b-c-d"}, {"a.b.c.d", ".", "-", 1, 2, "a-b-c.d"},
        {"a.b.c.d", ".", "-", 2, 1, "a.b-c.d"},    {"a.b", ".", "-", 1, 0, "a.b"},
        {"aaa", "aa", "b", 1, kAll, "ba"},         {"abc", "", "x", 1, kAll, "abc"},
        {"abc", "x", "y", 1, kAll, "abc"},         {"", "x", "y", 1, kAll, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strtran(c.text, c.search, c.replacement, c.first, c.count), c.expected)
            << c.text << " " << c.search << " " << c.first << "," << c.count;
}

// With start 2 and remove 3, BCD gives way to the insert between A and EF. A start beyond the end
// appends, 0 acts as 1, and a negative remove deletes nothing.
TEST(Text, Stuff) {
    struct Case {
        long long start, remove;
        const char* insert;
        const char* expected;
    } cases[] = {
        {2, 3, "xyz", "AxyzEF"}, {2, 0, "xyz", "AxyzBCDEF"}, {2, 3, "", "AEF"},
        {7, 2, "!", "ABCDEF!"},  {20, 0, "!", "ABCDEF!"},    {0, 1, "z", "zBCDEF"},
        {5, 10, "", "ABCD"},     {1, -2, "z", "zABCDEF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stuff("ABCDEF", c.start, c.remove, c.insert), c.expected)
            << c.start << "," << c.remove;
}

}  // namespace
}  // namespace vyr::runtime
