/*
 * Checks how transform turns a value of any kind into text through a picture. The kind of the
 * value decides what the picture means: a template for texts, digits for numbers, a letter for
 * logicals. The optional third argument holds the number signs and a switch for four-digit years;
 * left out, it gives a decimal comma and two digits.
 */
#include "runtime/transform.h"

#include <gtest/gtest.h>

#include "runtime/codepage.h"

namespace vyr::runtime {
namespace {

// Without @R a literal in the picture replaces a character, and with it the literal is inserted,
// so no digit of 12345678 is lost. A ! in the template capitalises its own place only, whereas @!
// applies to the whole text.
TEST(Transform, Texts) {
    struct Case {
        const char* text;
        const char* picture;
        const char* expected;
    } cases[] = {
        {"abc", "", "abc"},
        {"año", "@!", "AÑO"},
        {"abcdef", "XX", "ab"},
        {"ab", "XXXX", "ab  "},
        {"abc", "!XX", "Abc"},
        {"abcd", "XX-XX", "ab-d "},  // the literal takes a character's place
        {"12345678", "@R 99.999.999", "12.345.678"},
        {"B12345678", "@R! X-99999999", "B-12345678"},
        {"b12345678", "@!R X-99999999", "B-12345678"},
        {"año", "@! XX", "AÑ"},
        {"", "@R (999)", "(   )"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transform(Value(w1252(c.text)), c.picture), w1252(c.expected))
            << c.text << " '" << c.picture << "'";
}

TEST(Transform, NumbersUseTheProgramSigns) {
    EXPECT_EQ(transform(Value(1234.5), "9,999.99"), "1.234,50");
    EXPECT_EQ(transform(Value(1234.5), "9,999.99", {{'.', ','}, false}), "1,234.50");
    EXPECT_EQ(transform(Value(12345), "999"), "***");
    EXPECT_EQ(transform(Value(0), "@Z 999"), "   ");
}

// An empty date keeps its separators. A template without a function works on the formatted text,
// so 99/99 keeps the first five characters of 05/03/24.
TEST(Transform, Dates) {
    const Value date(Date::fromYmd(2024, 3, 5));
    EXPECT_EQ(transform(date, "@D"), "05/03/24");
    EXPECT_EQ(transform(date, "@D", {{}, true}), "05/03/2024");
    EXPECT_EQ(transform(date, ""), "05/03/24");
    EXPECT_EQ(transform(Value(Date()), "@D"), "  /  /  ");
    EXPECT_EQ(transform(date, "99/99"), "05/03");
}

// Y and S both answer with S or N; L and an empty picture give T or F.
TEST(Transform, Logicals) {
    struct Case {
        bool value;
        const char* picture;
        const char* expected;
    } cases[] = {
        {true, "Y", "S"}, {false, "Y", "N"}, {true, "S", "S"}, {false, "S", "N"},
        {true, "L", "T"}, {false, "L", "F"}, {true, "", "T"},  {false, "", "F"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transform(Value(c.value), c.picture), c.expected) << c.value << c.picture;
}

TEST(Transform, OtherKinds) {
    EXPECT_EQ(transform(Value(), "XX"), "");
    EXPECT_EQ(transform(Value::array({1, 2}), "99"), "");
    EXPECT_EQ(transform(Value(Symbol("name")), ""), "NAME");
}

}  // namespace
}  // namespace vyr::runtime
