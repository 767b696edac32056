/*
 * Checks number rounding, formatting and parsing against tables of exact results. Rounding comes
 * first because the formatting tests build on it: a value is rounded half away from zero and only
 * then laid out in a field, so a carry can make it too wide. Larger sets of values are also
 * rounded by a Python script and compared one by one. The parsing tests cover a strict reader,
 * which refuses malformed text, and a lenient one, which takes what it can from the front. Most
 * tables stream the input into the failure message, since the loop line alone would not tell which
 * row failed.
 */
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "runtime/text.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vyr::runtime {
namespace {

TEST(Numbers, RoundingDecidesOnTheDecimalValue) {
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {-2.5, 0, -3},
        {2.5, 0, 3},
        {0.5, 0, 1},
        {0.05, 0, 0},
        {0.049, 1, 0.0},
        {1.45, 1, 1.5},
        {-1.45, 1, -1.5},
        {9.995, 2, 10.0},
        {-9.995, 2, -10.0},
        {999.9999, 3, 1000.0},
        {1234.5, -1, 1230},
        {1235, -1, 1240},
        {-1250, -2, -1300},
        {49, -2, 0},
        {999999999999999.5, 0, 1e15},
        {123456789012.345, 2, 123456789012.35},
        {1e15 + 0.25, 1, 1e15 + 0.25},
        {0.0, 2, 0.0},
        {1e-20, 2, 0.0},
        {4.35, 1, 4.4},
        {0.1, 2147483647, 0.1},
        {5e300, -2147483647, 0.0},
        {1.0000000000000002, 2, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundHalfAway(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
}

TEST(Numbers, RoundingMatchesPythonDecimal) {
    // Values on and around halves at several scales, whole numbers, large
    // amounts beyond the fast path and scattered values, each rounded by
    // Python's decimal module from its shortest text, halves away from zero.
    std::vector<std::pair<double, int>> cases;
    // With k = 2, scale 1.0 and offset 0.005 the value is 2.005, an exact half at two decimals
    // that must become 2.01. The two longer offsets land just beside such a half, where a
    // tolerance that is too wide would round the wrong way.
    for (int decimals : {0, 1, 2, 3, 6})
        for (long long k = -2000; k <= 2000; k += 7)
            for (double scale : {1e-3, 0.5e-2, 1.0, 1e6})
                for (double offset : {0.0, 0.005, 0.0050000001, -0.0049999999})
                    cases.emplace_back(double(k) * scale + offset, decimals);
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::uint64_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        // Unsigned arithmetic wraps modulo 2^64, which the generator relies on; a signed seed
        // would overflow with undefined behaviour.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits, so the cast cannot turn negative. The remainder divided by
        // 1000 gives amounts below 2e12 with up to three decimals.
        const double v = double(std::int64_t(seed >> 11) % 2000000000000000LL) / 1000.0;
        cases.emplace_back(i % 2 ? v : -v, i % 5);
        // Scaled down, the value is below 2000 with a long fraction, and it is rounded to 2
        // through 10 decimals.
        cases.emplace_back(v / 1e9, 2 + i % 9);
    }

    test::TempDir dir;
    const auto input = dir / "values.txt";
    {
        // The enclosing block closes the stream, so all lines are on disk before Python opens the
        // file.
        std::ofstream out(input);
        char buf[40];
        // to_chars writes the shortest text that reads back as the same double, and no terminating
        // zero, so the returned pointer marks the end.
        for (const auto& [v, d] : cases)
            out << std::string_view(buf, std::to_chars(buf, buf + sizeof buf, v).ptr) << ' ' << d
                << '\n';
    }
    // Prints two words per input line: the rounded value as a float, and the same value in fixed
    // notation. The abs call drops the sign of a negative zero, because -0.001 at two decimals
    // must read 0.00.
    const char* script = R"(
import sys
from decimal import Decimal, ROUND_HALF_UP
for line in open(sys.argv[1]):
    v, d = line.split()
    q = Decimal(v).quantize(Decimal(1).scaleb(-int(d)), rounding=ROUND_HALF_UP)
    if q == 0:
        q = abs(q)
    print(repr(float(q)), format(q, 'f'))
)";
    std::string output;
    ASSERT_EQ(test::runPython(script, {input.string()}, output), 0) << output;
    std::istringstream lines(output);
    // Relies on the script printing its results in input order. The assertion ends the test at the
    // first missing pair instead of comparing stale text.
    for (const auto& [v, d] : cases) {
        std::string rounded, text;
        ASSERT_TRUE(lines >> rounded >> text);
        double expected = 0;
        std::from_chars(rounded.data(), rounded.data() + rounded.size(), expected);
        EXPECT_EQ(roundHalfAway(v, d), expected) << v << " to " << d;
        // Width 40 leaves room for the longest case, so only padding has to be trimmed before the
        // digits are compared.
        EXPECT_EQ(std::string(alltrim(str(v, 40, d))), text) << v << " to " << d;
    }
}

TEST(Numbers, RoundingLeavesNonFiniteValuesAlone) {
    // NaN differs from itself, so EXPECT_EQ could not check this.
    EXPECT_TRUE(std::isnan(roundHalfAway(std::nan(""), 2)));
    EXPECT_EQ(roundHalfAway(HUGE_VAL, 2), HUGE_VAL);
}

// The width counts the sign and the point. A number that does not fit gives a field full of
// asterisks, never cut digits: 99.996 rounds to 100.00, six characters for a width of five. Width
// 0 gives an empty text.
TEST(Numbers, StrAlignsRoundsAndOverflows) {
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    } cases[] = {
        {1234, 3, 0, "***"},
        {1234, 4, 0, "1234"},
        {1234, 10, 0, "      1234"},
        {-12.5, 6, 1, " -12.5"},
        {-12.5, 5, 1, "-12.5"},
        {-12.5, 4, 1, "****"},
        {2.675, 6, 2, "  2.68"},
        {-2.5, 3, 0, " -3"},
        {0.5, 4, 2, "0.50"},
        {-0.001, 5, 2, " 0.00"},  // rounds to zero: no minus sign
        {0, 8, 0, "       0"},
        {7, 8, 3, "   7.000"},
        {99.996, 5, 2, "*****"},  // the carry makes it too wide
        {1e15, 16, 0, "1000000000000000"},
        {12, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(str(c.value, c.width, c.decimals), c.expected)
            << c.value << " " << c.width << "," << c.decimals;
    // Without further arguments the field is ten wide and has no decimals.
    EXPECT_EQ(str(42), "        42");
    EXPECT_EQ(str(std::numeric_limits<double>::infinity(), 4), "****");
    EXPECT_EQ(str(std::nan(""), 3, 1), "***");
}

// The zeros go between the sign and the digits, so -5 in four places is -005 and not 00-5.
TEST(Numbers, StrZeroPadsWithZeros) {
    EXPECT_EQ(strZero(42, 5), "00042");
    EXPECT_EQ(strZero(-5, 4), "-005");
    EXPECT_EQ(strZero(3.14159, 6, 2), "003.14");
    EXPECT_EQ(strZero(12345, 4), "****");
    EXPECT_EQ(strZero(7, 1), "7");
}

// The key grows from AB by "  5", then by -007.3 (7.25 rounded away from zero), then by two
// asterisks for 1234. An overflow fills its own field only and leaves the earlier parts intact.
TEST(Numbers, AppendStrKeepsWhatIsThere) {
    std::string key = "AB";
    appendStr(key, 5, 3, 0);
    appendStr(key, -7.25, 6, 1, '0');
    appendStr(key, 1234, 2, 0);
    EXPECT_EQ(key, "AB  5-007.3**");
}

// The decimal sign comes first in NumberSigns, the grouping sign second. Grouping is optional, but
// once used it must be exact: one to three digits, then groups of three. Blank text reads as 0,
// whereas malformed text gives no value, so callers can tell the two apart.
TEST(Numbers, ReadNumberWithTheProgramSigns) {
    const NumberSigns spanish{',', '.'};
    const NumberSigns english{'.', ','};
    struct Case {
        const char* text;
        NumberSigns signs;
        std::optional<double> expected;
    } cases[] = {
        {"1.234,56", spanish, 1234.56},
        {"-12,5", spanish, -12.5},
        {" 7 ", spanish, 7},
        {"", spanish, 0},
        {"   ", spanish, 0},
        {"+3", spanish, 3},
        {",5", spanish, 0.5},
        {"5,", spanish, 5},
        {"1.234.567", spanish, 1234567},
        {"1234,5", spanish, 1234.5},
        {"1,234.56", english, 1234.56},
        {"-0.25", english, -0.25},
        {"1,234.56", spanish, std::nullopt},  // "." after the decimal sign
        {"1.5", spanish, std::nullopt},       // not a group of three
        {"1234.567", spanish, std::nullopt},  // first group too long
        {".123", spanish, std::nullopt},
        {"12a", spanish, std::nullopt},
        {"abc", spanish, std::nullopt},
        {"-", spanish, std::nullopt},
        {",", spanish, std::nullopt},
        {"1,2,3", spanish, std::nullopt},
        {"- 5", spanish, std::nullopt},
        {"5-", spanish, std::nullopt},
        {"1e5", english, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumber(c.text, c.signs), c.expected) << c.text;
}

// Unlike readNumber, val never refuses: it skips leading blanks, reads as far as the text is a
// number and gives 0 when there is none. The point is its decimal sign, so 1,5 stops at the comma
// and gives 1.
TEST(Numbers, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    } cases[] = {
        {"12", 12},  {"  -3.5xyz", -3.5}, {"+4", 4},  {"abc", 0}, {"", 0},
        {".5", 0.5}, {"7.", 7},           {"1,5", 1}, {"-", 0},   {"00012", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(val(c.text), c.expected) << c.text;
}

// A result out of range can be too large or too small, and the two must not be mixed up: 1
// followed by 400 zeros gives the largest double, while a 1 after 400 decimal zeros gives 0.
// Length proves nothing either, as 400 leading zeros before a 7 still make 7.
TEST(Numbers, ValOfANumberBeyondTheLargestDoubleIsTheLargestOfItsSign) {
    const double largest = std::numeric_limits<double>::max();
    const std::string huge = "1" + std::string(400, '0');
    EXPECT_EQ(val(huge), largest);
    EXPECT_EQ(val(" -" + huge + ".5x"), -largest);
    EXPECT_EQ(val("+" + huge), largest);
    EXPECT_EQ(val("0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(val("-0." + std::string(400, '0') + "1"), 0);
    EXPECT_EQ(val(std::string(400, '0') + "7"), 7);
}

// Equality and zero tolerate differences of about a thousandth, which also absorbs binary noise
// such as 0.1 + 0.2. The sign tests use a much smaller limit, so 0.00002 already counts as
// positive while 0.000005 does not.
TEST(Numbers, AmountTests) {
    EXPECT_TRUE(amountsEqual(10.0, 10.0009));
    EXPECT_FALSE(amountsEqual(10.0, 10.002));
    EXPECT_TRUE(amountsEqual(0.1 + 0.2, 0.3));
    EXPECT_TRUE(amountIsZero(-0.0009));
    EXPECT_FALSE(amountIsZero(0.01));
    EXPECT_TRUE(amountIsPositive(0.00002));
    EXPECT_FALSE(amountIsPositive(0.000005));
    EXPECT_FALSE(amountIsPositive(-1));
    EXPECT_TRUE(amountIsNegative(-0.00002));
    EXPECT_FALSE(amountIsNegative(-0.000005));
}

// Pictures are written with a comma for groups and a point for decimals, whatever signs the result
// uses. The sign needs a place of its own: in 9,999.99 the value -234.5 puts it where the unused
// comma was, but -1234.5 has none left and gives asterisks. With @Z the rounded value decides, so
// 0.004 in 9.99 is blank. The CR and DB marks are added after the template's width.
TEST(Numbers, FormatNumberTemplates) {
    const NumberSigns spanish{',', '.'};
    struct Case {
        double value;
        const char* picture;
        const char* expected;
    } cases[] = {
        {1234.5, "9,999,999.99", "    1.234,50"},
        {1234567.891, "9,999,999.99", "1.234.567,89"},
        {-1234.5, "9,999,999.99", "   -1.234,50"},
        {-234.5, "9,999.99", " -234,50"},
        {-1234.5, "9,999.99", "********"},  // no place for the sign,
        {-1234.5, "999.99", "******"},
        {12345, "999.99", "******"},
        {999.996, "999.99", "******"},
        {0.5, "999.99", "  0,50"},
        {0.5, ".99", ",50"},
        {-0.5, ".99", "***"},
        {0, "999", "  0"},
        {42, "###", " 42"},
        {2.675, "9.99", "2,68"},
        {12.5, "99 %", "13 %"},
        {0, "@Z 999.99", "      "},
        {0.004, "@Z 9.99", "    "},
        {5, "@Z 999.99", "  5,00"},
        {1234.5, "@E 9,999.99", "1,234.50"},
        {-12, "@( 9999", " (12)"},
        {-1234, "@( 9999", "(1234)"},
        {12, "@( 9999", "  12"},
        {12, "@C 999", " 12 CR"},
        {-12, "@C 999", "-12"},
        {-12, "@X 999", " 12 DB"},
        {12, "@X 999", " 12"},
        {12, "@B 9999", "12  "},
        {-3, "@B 9999", "-3  "},
        {1234.5, "@R 9,999.99", "1.234,50"},
        {-0.001, "99.99", " 0,00"},
        {7, "", "         7"},
        {-1.25, "", "     -1,25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.picture, spanish), c.expected)
            << c.value << " '" << c.picture << "'";
    EXPECT_EQ(formatNumber(1234.5, "9,999.99", {'.', ','}), "1,234.50");
    // NaN fills the width of the picture with asterisks, just as an overflow does.
    EXPECT_EQ(formatNumber(std::nan(""), "99.9"), "****");
}

}  // namespace
}  // namespace vyr::runtime
