/*
 * Checks the text form that ARRAY2STRING gives an array and that STRING2ARRAY turns back into
 * values. An array is the letter A, a count five characters wide and then its elements, each led
 * by a type letter, so nested arrays need no closing mark. The reader takes a position counted
 * from 1, which must stand just after the opening A, and moves it past what it has read. Later
 * tests feed it damaged text, which has to end in empty slots and not in a failure.
 */
#include "common/array_text.h"

#include <gtest/gtest.h>

using namespace vyr::common;
using vyr::runtime::Array;
using vyr::runtime::Date;
using vyr::runtime::Value;

namespace {
Value readBack(const std::string& text) {
    // Position 1 holds the A, so reading starts at 2. The final position is lost here; tests that
    // check it call STRING2ARRAY themselves.
    std::size_t position = 2;
    return STRING2ARRAY(text, position);
}

// Element-wise equality that looks inside nested arrays.
bool sameContents(const Value& a, const Value& b) {
    if (a.isArray() && b.isArray()) {
        const Array& x = *a.asArray();
        const Array& y = *b.asArray();
        // Equal sizes are settled first, which keeps y[i] within range below.
        if (x.size() != y.size()) return false;
        for (std::size_t i = 0; i < x.size(); ++i)
            if (!sameContents(x[i], y[i])) return false;
        return true;
    }
    return a == b;
}
}  // namespace

TEST(ArrayText, WritesTheSelfDelimitingForm) {
    EXPECT_EQ(ARRAY2STRING({}), "A    0");
    const Array sample{"ab", true, Date::fromYmd(2024, 3, 5), Value::array({7})};
    // A text carries a length five wide ("C    2ab"), a logical one letter, a date eight digits
    // and a number a two-digit width before its digits ("N10").
    EXPECT_EQ(ARRAY2STRING(sample), "A    4C    2abLTD20240305A    1N10         7");
    // An empty date keeps its eight places as blanks. A number is padded to 10 characters and gets
    // a larger width when it needs one, as the 15 below shows.
    EXPECT_EQ(ARRAY2STRING({false, Date(), -2.5}), "A    3LFD        N10      -2.5");
    EXPECT_EQ(ARRAY2STRING({123456789012.25}), "A    1N15123456789012.25");
}

TEST(ArrayText, ReadsBackWhatItWrote) {
    // The third sample holds text that looks like array and number headers; it survives because a
    // text is taken by its length and not scanned.
    const Array samples[] = {
        {},
        {"ab", true, Date::fromYmd(2024, 3, 5), Value::array({7})},
        {"A    3C    5N10  ", " con blancos ", "", false, Date()},
        {0.1, -1234.5678, 1e15, 0},
        {Value::array({Value::array({"x"}), Value::array()}), "fin"},
        {std::string("bytes \x01\xF1\xFF\r\n")},
    };
    for (const Array& sample : samples) {
        const std::string text = ARRAY2STRING(sample);
        std::size_t position = 2;
        const Value back = STRING2ARRAY(text, position);
        EXPECT_TRUE(sameContents(back, Value::array(sample))) << text;
        // Counted from 1, the place after the last character is size + 1.
        EXPECT_EQ(position, text.size() + 1) << text;
    }
}

TEST(ArrayText, OtherValuesAreCountedButNotWritten) {
    // The count says 3 but two elements are written. On reading, 2 therefore moves up into the
    // second slot and the third is left empty.
    const std::string text = ARRAY2STRING({1, Value(), 2});
    EXPECT_EQ(text, "A    3N10         1N10         2");
    const Value back = readBack(text);
    ASSERT_EQ(back.asArray()->size(), 3u);
    EXPECT_EQ((*back.asArray())[0], Value(1));
    EXPECT_EQ((*back.asArray())[1], Value(2));
    EXPECT_TRUE((*back.asArray())[2].isNil());
}

TEST(ArrayText, ReadsFromTheGivenPosition) {
    const std::string text = "xxA    2LTC    3abcrest";
    // The A is the third character, so reading starts at the fourth; afterwards the position
    // stands on the "r" of "rest".
    std::size_t position = 4;
    const Value back = STRING2ARRAY(text, position);
    EXPECT_TRUE(sameContents(back, Value::array({true, "abc"})));
    EXPECT_EQ(text.substr(position - 1), "rest");
}

TEST(ArrayText, DamagedTextsLeaveEmptySlots) {
    // Unknown letter: the slot stays empty and reading does not move.
    const Value unknown = readBack("A    2X");
    ASSERT_EQ(unknown.asArray()->size(), 2u);
    EXPECT_TRUE((*unknown.asArray())[0].isNil());
    // Cut short: what is there is read, the rest stays empty.
    const Value cut = readBack("A    3LTC   10abc");
    ASSERT_EQ(cut.asArray()->size(), 3u);
    EXPECT_EQ((*cut.asArray())[0], Value(true));
    // The length promises 10 characters and three are there, so those three are the value.
    EXPECT_EQ((*cut.asArray())[1], Value("abc"));
    EXPECT_TRUE((*cut.asArray())[2].isNil());
    EXPECT_EQ(readBack("").asArray()->size(), 0u);
}

TEST(ArrayText, DeepNestingInADamagedTextIsCutShort) {
    std::string text;
    // Each "A    3" opens an array inside the first slot of the one before. Following all 100000
    // levels by recursion could exhaust the stack, so the reader has to stop descending.
    for (int i = 0; i < 100000; ++i) text += "A    3";
    std::size_t position = 2;
    const Value back = STRING2ARRAY(text, position);
    ASSERT_TRUE(back.isArray());
    EXPECT_LE(position, text.size() + 1);

    Value nested = Value::array({"dentro"});
    // One array and 63 wrappers make 64 levels, which must still be read whole.
    for (int i = 0; i < 63; ++i) nested = Value::array({nested});
    const Value read = readBack(ARRAY2STRING(*nested.asArray()));
    EXPECT_TRUE(sameContents(read, nested));
}
