/*
 * Checks how Windows font names, point sizes and dialog units become Qt fonts and pixel measures.
 * The font tests share a fixture that brings up the GUI application before the body runs, because
 * Qt's font classes need one; the dialog unit arithmetic works on plain integers and goes without
 * it. The expected families are Liberation and DejaVu ones, so these must be installed where the
 * tests run.
 */
#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include "support/gui_application.h"

using namespace vyr::platform;

class Fonts : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureGuiApplication(); }
};

TEST_F(Fonts, WindowsNamesBecomeInstalledFamilies) {
    struct Case {
        const char* name;
        const char* family;
    };
    const Case cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"  tahoma ", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"Segoe UI", "Liberation Sans"},
        {"Verdana", "DejaVu Sans"},
        {"Courier New", "Liberation Mono"},
        {"Times New Roman", "Liberation Serif"},
        {"DejaVu Serif", "DejaVu Serif"},
        {"No Such Font", "Liberation Sans"},
        {"", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(substituteFontFamily(c.name), c.family);
        // QFontInfo reports the family Qt really matched, not the one asked for, so this also
        // fails when the substitute's name is right but the font is not installed.
        EXPECT_EQ(QFontInfo(windowsFont(c.name, 10)).family().toStdString(), c.family);
    }
}

TEST_F(Fonts, InstalledFamiliesIgnoreCaseAndBlanks) {
    EXPECT_TRUE(fontInstalled(" liberation sans  "));
    EXPECT_TRUE(fontInstalled("DEJAVU SANS MONO"));
    EXPECT_FALSE(fontInstalled("Vyr Family Nobody Installs"));
    EXPECT_FALSE(fontInstalled(""));
    // Whether a Windows name is installed is fontconfig's word, not ours: on
    // most systems it is only substituted.
    EXPECT_EQ(fontInstalled("arial"),
              QFontDatabase::families().contains(QStringLiteral("Arial"), Qt::CaseInsensitive));
    // Must come before the plain QFont below, which asks Qt for the Windows name directly instead
    // of going through windowsFont.
    installFontSubstitutions();
    EXPECT_EQ(QFontInfo(QFont("Courier New")).family().toStdString(), "Liberation Mono");
}

TEST_F(Fonts, PointSizesAreWindowsPixelSizes) {
    // At 96 dots per inch a point is 96/72 of a pixel: 8 points are 10.67, so 11; 10 are 13.33, so
    // 13; 9 are exactly 12.
    EXPECT_EQ(windowsFont("Arial", 8).pixelSize(), 11);
    EXPECT_EQ(windowsFont("Arial", 10).pixelSize(), 13);
    EXPECT_EQ(windowsFont("Arial", 9).pixelSize(), 12);
    QFont f = windowsFont("MS Sans Serif", 8, true, true, true);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
}

TEST(DialogUnitsTest, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, result;
    };
    // 5 * 100 / 1000 is 0.5 and gives 1, while -0.5 gives -1. The product of 2000000000 and 3 does
    // not fit in 32 bits, so it needs a wider type. A zero divisor gives -1.
    const Case cases[] = {
        {5, 100, 1000, 1}, {4, 100, 1000, 0}, {-5, 100, 1000, -1},
        {7, 6, 4, 11},     {10, 6, 4, 15},    {2000000000, 3, 4, 1500000000},
        {1, 1, 0, -1},     {3, 5, -2, -8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "*" << c.b << "/" << c.c);
        EXPECT_EQ(mulDiv(c.a, c.b, c.c), c.result);
    }
}

TEST(DialogUnitsTest, ConvertsFromTheBaseUnits) {
    DialogUnits du{6, 13};
    EXPECT_EQ(du.toPixelsX(4), 6);
    EXPECT_EQ(du.toPixelsX(447), 671);  // 447 * 6 / 4 = 670.5
    EXPECT_EQ(du.toPixelsY(8), 13);
    EXPECT_EQ(du.toPixelsY(73), 119);  // 73 * 13 / 8 = 118.6
    // Position and size are converted separately: 13.5 to 14, 87.75 to 88, 594 exactly, 9.75 to
    // 10.
    EXPECT_EQ(du.toPixels(9, 54, 396, 6), QRect(14, 88, 594, 10));
}

TEST_F(Fonts, BaseUnitsComeFromTheFontMetrics) {
    QFont f = windowsFont("MS Sans Serif", 8);
    QFontMetrics fm(f);
    const int total = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    DialogUnits du = DialogUnits::of(f);
    // Adding half of the 52 letters rounds the average to the nearest pixel: a total of 300 gives
    // 326 / 52 = 6.
    EXPECT_EQ(du.baseWidth, (total + 26) / 52);
    EXPECT_EQ(du.baseHeight, fm.ascent() + fm.descent());
    // An 11-pixel Liberation Sans averages 5 to 7 pixels a letter, as the
    // Windows dialog font does.
    EXPECT_GE(du.baseWidth, 5);
    EXPECT_LE(du.baseWidth, 7);
    EXPECT_GT(DialogUnits::of(windowsFont("Arial", 16)).baseWidth, du.baseWidth);
}
