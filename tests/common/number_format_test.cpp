/*
 * Tests the amount comparisons, the decimal and thousands signs, the currency conversion and the
 * functions that turn numbers into text and back. Mostly they are tables of input and expected
 * answer. The decimal sign and the currencies are program-wide state that the formatting and
 * conversion read at each call, so a test that changes them must put them back or later tests
 * would see other results.
 */
#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/amount_tests.h"
#include "common/number_signs.h"

using namespace vyr::common;

namespace {
// Sets the program's decimal sign for one test and puts the default back.
class WithDecimalSign {
public:
    // The destructor sets a comma, not the previous sign, so these objects must not be nested with
    // different signs.
    explicit WithDecimalSign(char sign) { setDecimalSign(sign); }
    ~WithDecimalSign() { setDecimalSign(','); }
};
}  // namespace

// Zero and sign use different bounds, 0.001 and 0.00001, so 0.0005 is both zero and positive.
// Exactly 0.001 is neither zero nor non-zero, because both comparisons exclude the bound.
TEST(AmountTests, TolerancesOfZeroEqualityAndSign) {
    struct Case {
        double x;
        bool zero, nonZero, positive, negative;
    } cases[] = {
        {0.0005, true, false, true, false},     {0.001, false, false, true, false},
        {0.0011, false, true, true, false},     {0.000005, true, false, false, false},
        {-0.000005, true, false, false, false}, {-0.0005, true, false, false, true},
        {-2, false, true, false, true},         {0, true, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ESCERO3(c.x), c.zero) << c.x;
        EXPECT_EQ(NOCERO3(c.x), c.nonZero) << c.x;
        EXPECT_EQ(ESPOSITIVO3(c.x), c.positive) << c.x;
        EXPECT_EQ(ESNEGATIVO3(c.x), c.negative) << c.x;
    }
    EXPECT_TRUE(ESIGUAL3(1.0004, 1));
    EXPECT_FALSE(ESDISTINTO3(1.0004, 1));
    EXPECT_TRUE(ESDISTINTO3(1.0015, 1));
    EXPECT_FALSE(ESIGUAL3(1.0015, 1));
    // The bound is one unit of the last decimal place: 0.01 for two places, so 0.004 is zero, and
    // 1 for none, so 0.4 is zero.
    EXPECT_TRUE(ESCERO(0.004, 2));
    EXPECT_FALSE(ESCERO(0.01, 2));
    EXPECT_TRUE(ESCERO(0.4, 0));
    // Each count of places up to the comparisons' own margin (0.000001):
    // a tenth under one unit of the last place is zero, one unit is not.
    for (int d = 0; d <= 5; ++d) {
        const double unit = std::pow(10.0, -d);
        EXPECT_TRUE(ESCERO(unit * 0.9, d)) << d;
        EXPECT_TRUE(ESCERO(-unit * 0.9, d)) << d;
        EXPECT_FALSE(ESCERO(unit, d)) << d;
    }
}

// Values computed to a bound carry rounding noise of the order of 1e-16; the
// comparisons take a value within 0.000001 of a bound as equal to it, so the
// answer does not depend on which side of the bound the noise fell.
TEST(AmountTests, ComputedValuesAtABoundCountAsTheBound) {
    const double aThousandthAbove = 0.1 * 0.01;   // 0.0010000000000000002
    const double aThousandthBelow = 1.001 - 1.0;  // 0.00099999999999989
    for (const double x : {aThousandthAbove, aThousandthBelow, -aThousandthBelow}) {
        EXPECT_FALSE(ESCERO3(x)) << x;
        EXPECT_FALSE(NOCERO3(x)) << x;
    }
    EXPECT_FALSE(ESIGUAL3(1.001, 1.0));
    EXPECT_FALSE(ESDISTINTO3(1.001, 1.0));
    EXPECT_FALSE(ESIGUAL3(1.0, 1.001));
    // The excess of 1e-12 lies inside the margin, so the value counts as the bound itself, which
    // is not yet positive.
    EXPECT_FALSE(ESPOSITIVO3(0.00001 + 1e-12));
    EXPECT_FALSE(ESNEGATIVO3(-0.00001 - 1e-12));
    EXPECT_FALSE(ESCERO(0.01 - 1e-9, 2));
    // Here the distance is 0.000002, twice the margin, so the ordinary comparison applies again.
    EXPECT_TRUE(ESCERO(0.01 - 2e-6, 2)) << "a value clearly below the bound is still below it";
    EXPECT_TRUE(NOCERO3(0.001 + 2e-6));
}

TEST(AmountTests, RangesAndLimits) {
    // Both ends belong to the range.
    EXPECT_TRUE(SIENTREDOS(5, 5, 7));
    EXPECT_TRUE(SIENTREDOS(7, 5, 7));
    EXPECT_FALSE(SIENTREDOS(8, 5, 7));
    // With the limits in reverse order the second one wins: 5 with limits 10 and 1 gives 1.
    EXPECT_EQ(FUERALIMITES(5, 10, 1), 1);
    EXPECT_EQ(FUERALIMITES(0, 1, 10), 1);
    EXPECT_EQ(FUERALIMITES(11, 1, 10), 10);
    EXPECT_EQ(FUERALIMITES(4, 1, 10), 4);
}

TEST(NumberSigns, ThousandsSignIsTheOtherOne) {
    EXPECT_EQ(SEPARADORDECIMAL(), ',');
    EXPECT_EQ(SEPARADORMILES(), '.');
    {
        // The inner block ends this object's life before the last check, which shows that the
        // comma has returned.
        WithDecimalSign point('.');
        EXPECT_EQ(SEPARADORDECIMAL(), '.');
        EXPECT_EQ(SEPARADORMILES(), ',');
    }
    EXPECT_EQ(SEPARADORMILES(), '.');
}

TEST(NumberSigns, CurrencyConversion) {
    // Relies on no rate having been set, which is why the tests that set one clear it at their
    // end. Without a rate PTSEURO returns the amount unchanged while EUROPTS gives 0.
    EXPECT_DOUBLE_EQ(PTSEURO(1234.5), 1234.5);  // no rate yet
    EXPECT_DOUBLE_EQ(EUROPTS(1), 0);
    MONEDAS("Pesetas", "Euros", 166.386);
    EXPECT_EQ(MONEDAPRINCIPAL(), "Pesetas");
    EXPECT_EQ(MONEDASECUNDARIA(), "Euros");
    EXPECT_DOUBLE_EQ(PTSEURO(166.386), 1);
    // Euros are rounded to two decimals: 1000 / 166.386 is 6.0101, so 6.01. The way back rounds to
    // whole units: 6.01 * 166.386 is 999.98, so 1000.
    EXPECT_DOUBLE_EQ(PTSEURO(1000), 6.01);
    EXPECT_DOUBLE_EQ(EUROPTS(1), 166);
    EXPECT_DOUBLE_EQ(EUROPTS(6.01), 1000);
    EXPECT_DOUBLE_EQ(EUROPTS(-6.01), -1000);
    MONEDAS("", "", 0);
}

// The rate is zero by the amount tests' tolerance: a rate within 0.000001 of
// 0.001 is 0.001, and is used.
TEST(NumberSigns, PtseuroTakesTheRateAsZeroByTheAmountTests) {
    const struct Case {
        double rate;
        double euros;  // PTSEURO(2)
    } cases[] = {
        {0.0005, 2},          {-0.0009, 2},  {0.000998, 2},
        {0.0009999995, 2000}, {0.001, 2000}, {-0.001, -2000},
    };
    for (const Case& c : cases) {
        // The size of the rate decides, not its sign: -0.0009 counts as no rate and leaves 2
        // unchanged, while -0.001 is used and gives -2000.
        MONEDAS("Pesetas", "Euros", c.rate);
        EXPECT_DOUBLE_EQ(PTSEURO(2), c.euros) << c.rate;
    }
    MONEDAS("", "", 0);
}

// Width 0 means no padding, and a value that is not a number gives blanks for the whole width.
// With two decimals 0.0009 is left blank but 0.002 is printed as "0,00", so a printed zero can
// come from a small amount.
TEST(NumberFormat, CpnumeroWithTheProgramSigns) {
    struct Case {
        vyr::runtime::Value x;
        int width, d;
        const char* comma;  // decimal sign ","
        const char* point;  // decimal sign "."
    } cases[] = {
        {1250.5, 12, 2, "    1.250,50", "    1,250.50"},
        {1250.4, 0, 0, "1.250", "1,250"},
        {0.0004, 8, 2, "        ", "        "},
        {-2500, 0, 2, "-2.500,00", "-2,500.00"},
        {"texto", 5, 2, "     ", "     "},
        {"texto", 0, 2, "", ""},
        {0.4, 0, 0, "0", "0"},
        {0.04, 3, 0, "   ", "   "},
        {0.0009, 0, 2, "", ""},
        {0.002, 0, 2, "0,00", "0.00"},
        {1234567.125, 0, 2, "1.234.567,13", "1,234,567.13"},
        {123456789012.0, 0, 0, "123.456.789.012", "123,456,789,012"},
        {9876543.21, 4, 2, "9.876.543,21", "9,876,543.21"},  // wider than the width: not cut
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPNUMERO(c.x, c.width, c.d), c.comma) << c.comma;
        // Lives until the end of this round, so the comma is back before the next case is checked.
        WithDecimalSign point('.');
        EXPECT_EQ(CPNUMERO(c.x, c.width, c.d), c.point) << c.point;
    }
}

TEST(NumberFormat, ZeroAndTrailingDecimalForms) {
    // Shows zeros and non-numbers that CPNUMERO leaves blank. These come out unpadded even with a
    // width of 10, while 5 is padded to its width of 6.
    EXPECT_EQ(CPNUMERO0(0, 10, 2), "0,00");
    EXPECT_EQ(CPNUMERO0(0, 10, 0), "0");
    EXPECT_EQ(CPNUMERO0("x", 0, 1), "0,0");
    EXPECT_EQ(CPNUMERO0(5, 6, 2), "  5,00");

    // Only zeros after the decimal sign are dropped: "1.250,50" becomes "1.250,5" and "1.250,00"
    // becomes "1.250", but 1000 keeps its zeros.
    EXPECT_EQ(CPNUMERODEC(1250.5, 0, 2), "1.250,5");
    EXPECT_EQ(CPNUMERODEC(1250, 0, 2), "1.250");
    EXPECT_EQ(CPNUMERODEC(1250.1, 0, 0), "1.250");
    EXPECT_EQ(CPNUMERODEC(1000, 0, 0), "1.000");
    EXPECT_EQ(CPNUMERODEC(0, 6, 2), "      ");
    WithDecimalSign point('.');
    EXPECT_EQ(CPNUMERODEC(1000, 0, 2), "1,000");
    EXPECT_EQ(CPNUMERO0(0, 0, 2), "0.00");
}

// Rounds to the given places, then drops trailing decimal zeros. It writes no thousands sign, so
// 1000.005 gives "1000,01", and an amount as small as 0.0004 gives an empty text.
TEST(NumberFormat, PondecDropsZeroDecimals) {
    struct Case {
        double x;
        int d;
        const char* text;
    } cases[] = {
        {12.5, 2, "12,5"}, {12, 2, "12"},   {12.34, 2, "12,34"}, {0.0004, 2, ""},
        {3, 0, "3"},       {2.6, 0, "3"},   {-1.50, 2, "-1,5"},  {1000.005, 2, "1000,01"},
        {0.1, 3, "0,1"},   {100, 1, "100"},
    };
    for (const Case& c : cases) EXPECT_EQ(PONDEC(c.x, c.d), c.text) << c.x << " " << c.d;
    WithDecimalSign point('.');
    EXPECT_EQ(PONDEC(12.5, 2), "12.5");
}

TEST(NumberFormat, PlainNumberTexts) {
    EXPECT_EQ(CNTRIM(0), "");
    EXPECT_EQ(CNTRIM(-42), "-42");
    // This form uses a point even while the program's sign is a comma, and the noise of 0.1 + 0.2
    // does not show.
    EXPECT_EQ(NTRIMINTERNO(2.5), "2.5");
    EXPECT_EQ(NTRIMINTERNO(3), "3");
    EXPECT_EQ(NTRIMINTERNO(-0.25), "-0.25");
    EXPECT_EQ(NTRIMINTERNO(0.1 + 0.2), "0.3");
    EXPECT_EQ(NTRIMINTERNO(1234567.891), "1234567.891");
    WithDecimalSign comma(',');
    EXPECT_EQ(NTRIMINTERNO(1.75), "1.75");
}

TEST(NumberFormat, ValpuntosReadsWithTheProgramSigns) {
    // The thousands sign is skipped and reading stops at the first character that does not fit, so
    // "12abc" gives 12 and "abc" gives 0. The same "1.234" is 1234 under the comma and 1.234 under
    // the point.
    EXPECT_DOUBLE_EQ(VALPUNTOS("1.234,56"), 1234.56);
    EXPECT_DOUBLE_EQ(VALPUNTOS("1.234"), 1234);
    EXPECT_DOUBLE_EQ(VALPUNTOS("  -7,5"), -7.5);
    EXPECT_DOUBLE_EQ(VALPUNTOS("12abc"), 12);
    EXPECT_DOUBLE_EQ(VALPUNTOS("abc"), 0);
    WithDecimalSign point('.');
    EXPECT_DOUBLE_EQ(VALPUNTOS("1.234"), 1.234);
    EXPECT_DOUBLE_EQ(VALPUNTOS("1,234.5"), 1234.5);
}

// Blanks around the text are allowed but not inside it. Empty text passes, so true does not
// promise a digit, and a minus sign is refused although VALPUNTOS can read one.
TEST(NumberFormat, EsnumeroAllowsDigitsAndSignsOnly) {
    struct Case {
        const char* text;
        bool number;
    } cases[] = {
        {"1.234,56", true}, {"  12  ", true}, {"", true},     {"   ", true},
        {"-5", false},      {"1e5", false},   {"1 2", false}, {"12a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ESNUMERO(c.text), c.number) << c.text;
}
