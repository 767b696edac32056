/*
 * Pins down the bytes of index keys: numbers and dates become eight bytes whose plain byte order
 * is the order of the values, and text becomes a field of fixed length. Ordering, exact bytes and
 * decoding are checked apart, and cdxCompare is then held to the order the standard library gives
 * the same bytes.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "dbf/cdx_node.h"
#include "dbf/index_key.h"
#include "runtime/date.h"

using vyr::dbf::decodeNumericKey;
using vyr::dbf::encodeKey;
using vyr::runtime::Date;
using vyr::runtime::Value;

TEST(CdxKey, NumbersSortByTheirBytes) {
    const std::vector<double> ascending = {-1e300, -123456.75, -2, -1, -0.5, -1e-300, 0,
                                           1e-300, 0.5,        1,  2,  3.25, 1e15,    1e300};
    // Neighbours are enough because the order is transitive, but the list must stay ascending.
    // std::string compares its bytes as unsigned, as the keys need.
    for (std::size_t i = 0; i + 1 < ascending.size(); ++i) {
        SCOPED_TRACE(ascending[i]);
        EXPECT_LT(encodeKey(ascending[i], 'N', 8), encodeKey(ascending[i + 1], 'N', 8));
    }
    for (double d : ascending) {
        EXPECT_EQ(encodeKey(d, 'N', 8).size(), 8u);
        EXPECT_EQ(decodeNumericKey(encodeKey(d, 'N', 8)), d);
    }
}

// -0.0 has its sign bit set; inverted like other negatives it would give 7F FF ... and sort just
// before zero, so equal values would have two keys.
TEST(CdxKey, NegativeZeroIsZero) { EXPECT_EQ(encodeKey(-0.0, 'N', 8), encodeKey(0.0, 'N', 8)); }

TEST(CdxKey, KnownNumericBytes) {
    // 1.0 is 3FF0000000000000; positive numbers get the sign bit set.
    EXPECT_EQ(encodeKey(1.0, 'N', 8), std::string("\xBF\xF0\0\0\0\0\0\0", 8));
    // -1.0 is BFF0000000000000; negative numbers are inverted.
    EXPECT_EQ(encodeKey(-1.0, 'N', 8), std::string("\x40\x0F\xFF\xFF\xFF\xFF\xFF\xFF", 8));
    // Zero lies between the negatives, whose first byte is below 80, and the positives. The
    // explicit length keeps the zero bytes of the literal.
    EXPECT_EQ(encodeKey(0.0, 'N', 8), std::string("\x80\0\0\0\0\0\0\0", 8));
}

TEST(CdxKey, DatesSortWithTheEmptyDateFirst) {
    const Date empty;
    const Date d1 = Date::fromYmd(1899, 12, 31);
    const Date d2 = Date::fromYmd(2024, 2, 29);
    const Date d3 = Date::fromYmd(2024, 3, 1);
    EXPECT_LT(encodeKey(empty, 'D', 8), encodeKey(d1, 'D', 8));
    EXPECT_LT(encodeKey(d1, 'D', 8), encodeKey(d2, 'D', 8));
    EXPECT_LT(encodeKey(d2, 'D', 8), encodeKey(d3, 'D', 8));
    EXPECT_EQ(decodeNumericKey(encodeKey(d2, 'D', 8)), d2.julian());
    // A date's key is the numeric key of its Julian day, which is why decodeNumericKey reads it
    // back.
    EXPECT_EQ(encodeKey(d2, 'D', 8), encodeKey(double(d2.julian()), 'N', 8));
}

TEST(CdxKey, TextIsPaddedOrCut) {
    struct Case {
        const char* text;
        int length;
        std::string key;
    };
    // The \xD1 literals are split because a hex escape would take the following A as another
    // digit.
    const Case cases[] = {
        {"AB", 5, "AB   "},
        {"ABCDEFG", 4, "ABCD"},
        {"", 3, "   "},
        {"\xD1"
         "A",
         3,
         "\xD1"
         "A "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(encodeKey(Value(c.text), 'C', c.length), c.key);
    }
}

// A value of the wrong kind isn't converted: the number 5 under 'D' gives the empty date's key,
// not that of day 5.
TEST(CdxKey, OtherKindsGiveTheNeutralKey) {
    EXPECT_EQ(encodeKey(Value(), 'C', 3), "   ");
    EXPECT_EQ(encodeKey(Value("x"), 'N', 8), encodeKey(0.0, 'N', 8));
    EXPECT_EQ(encodeKey(Value(5), 'D', 8), encodeKey(Date(), 'D', 8));
}

// Key comparison orders as the bytes do, unsigned, then by length: a
// difference in any of the eight bytes compared at once, or after them,
// and bytes above 0x7F (accented capitals, the highest key bytes).
TEST(CdxKey, ComparisonOrdersAsTheBytes) {
    // The two views of nine bytes differ only in the last one, after the first eight, and need
    // their length given because of the zeros inside.
    const std::string_view texts[] = {"",
                                      "A",
                                      "ABCDEFGH",
                                      "ABCDEFGHI",
                                      "ABCDEFGI",
                                      "ABCDEFGH\x01",
                                      "ABCDEFGH\xff",
                                      "2015A00000001",
                                      "2015A00000002",
                                      "2015B00000001",
                                      "\xd1"
                                      "ANDU",
                                      "NANDU",
                                      std::string_view("\x80\x00\x00\x00\x00\x00\x00\x00\x01", 9),
                                      std::string_view("\x80\x00\x00\x00\x00\x00\x00\x00\x02", 9),
                                      "Z"};
    for (std::string_view a : texts)
        for (std::string_view b : texts) {
            // Only the sign is compared, since the size of either result has no meaning. Each pair
            // is tried both ways round, and each text against itself.
            const int expected = a.compare(b);
            const int got = vyr::dbf::cdxCompare(a, b);
            EXPECT_EQ(got < 0, expected < 0) << '"' << a << "\" \"" << b << '"';
            EXPECT_EQ(got == 0, expected == 0) << '"' << a << "\" \"" << b << '"';
        }
}
