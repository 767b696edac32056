/*
 * Checks the font helpers against what Qt reports for the fonts they return: the class and pitch
 * of the numbered standard fonts, the pixel size a signed height leads to, the family chosen when
 * a wanted one is absent, and the conversion of a QFont into a print choice. Tests start with
 * app(), because Qt's font classes need a live GUI application. Family names depend on the
 * machine, so expected ones are computed or passed in as lists.
 */
#include "common/win_fonts.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "platform/fonts.h"
#include "support/gui_application.h"

namespace vyr::common {
namespace {

void app() { test::ensureGuiApplication(); }

// The indexes are the ends of each run: the class changes between 2 and 3, 8 and 9, and 14 and 15,
// and an index far outside, 255, gives 0 like 15 does.
TEST(WinFonts, StandardIndexesGiveTheirClass) {
    app();
    const std::pair<int, int> cases[] = {{0, 0x21}, {2, 0x21},  {3, 0x12}, {8, 0x12},
                                         {9, 0x22}, {14, 0x22}, {15, 0},   {255, 0}};
    for (auto [index, klass] : cases) EXPECT_EQ(standardFontPitchAndFamily(index), klass) << index;
    EXPECT_TRUE(QFontInfo(LOADWINFONTSTD(1, -13, false, false, false)).fixedPitch());
    EXPECT_FALSE(QFontInfo(LOADWINFONTSTD(10, -13, false, false, false)).fixedPitch());
    // Fatal on a wrong size, because the next lines read elements 0 and 15 directly.
    ASSERT_EQ(NOMBREFUENTESSTANDARD().size(), 16u);
    EXPECT_EQ(NOMBREFUENTESSTANDARD()[0], "Courier 8 pts");
    EXPECT_EQ(NOMBREFUENTESSTANDARD()[15], "Sistema 8 pts");
}

TEST(WinFonts, LoadwinfontSetsHeightAndEffects) {
    app();
    const QFont f = LOADWINFONT("Arial", -16, true, true, true);
    EXPECT_EQ(f.pixelSize(), 16);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    EXPECT_EQ(f.family().toStdString(), platform::substituteFontFamily("Arial"));
    EXPECT_EQ(LOADWINFONT("Courier New", 0, false, false, false).weight(), QFont::Normal);
    // A Windows LOGFONT holds 31 characters of face name, so a name of 40 must still give a font
    // of the asked size.
    const QFont longName = LOADWINFONT(std::string(40, 'x'), -10, false, false, false);
    EXPECT_EQ(longName.pixelSize(), 10);
}

// A positive height is the cell height: ascent and descent together make
// it, so the characters come out smaller than for the same negative height.
TEST(WinFonts, PositiveHeightIsTheCellHeight) {
    app();
    for (int height : {10, 13, 16, 24, 40}) {
        SCOPED_TRACE(height);
        for (const QFont& f : {LOADWINFONT("Arial", height, false, false, false),
                               LOADWINFONT("Times New Roman", height, true, false, false),
                               LOADWINFONTSTD(1, height, false, false, false)}) {
            SCOPED_TRACE(f.family().toStdString());
            const QFontMetricsF m(f);
            // Pixel sizes are whole numbers, so the cell can only come near the wanted height; one
            // pixel of difference is accepted.
            EXPECT_NEAR(m.ascent() + m.descent(), height, 1.0);
            EXPECT_LT(f.pixelSize(), height);
        }
        EXPECT_EQ(LOADWINFONT("Arial", -height, false, false, false).pixelSize(), height);
    }
}

TEST(WinFonts, InstalledFamiliesAndFallback) {
    app();
    ASSERT_FALSE(AFUENTESINSTALADAS().empty());
    const std::string first = AFUENTESINSTALADAS().front();
    std::string lower;
    // std::tolower is undefined for negative values, hence the cast for characters above 127.
    // Lower case and the added blanks show that the lookup ignores both.
    for (char c : first) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(SIEXISTEFUENTE("  " + lower + " "));
    EXPECT_FALSE(SIEXISTEFUENTE("No Such Family 123"));
    EXPECT_FALSE(DAMEUNAFUENTECUALQUIERA().empty());

    const std::vector<std::string> withArial = {"DEJAVU SANS", "ARIAL", "COURIER NEW"};
    const std::vector<std::string> noArial = {"DEJAVU SANS", "COURIER", "COURIER NEW"};
    const std::vector<std::string> onlyCourier = {"DEJAVU SANS", "COURIER"};
    const std::vector<std::string> others = {"DEJAVU SANS", "LIBERATION MONO"};
    // The order of preference is Arial, Courier New, Courier, then the first family listed. The
    // three known names come back in their own spelling, while another family keeps the spelling
    // of the list.
    EXPECT_EQ(fallbackFontAmong(withArial), "Arial");
    EXPECT_EQ(fallbackFontAmong(noArial), "Courier New");
    EXPECT_EQ(fallbackFontAmong(onlyCourier), "Courier");
    EXPECT_EQ(fallbackFontAmong(others), "DEJAVU SANS");
    EXPECT_EQ(fallbackFontAmong({}), "");
}

TEST(WinFonts, PrintChoiceNeedsAFaceAndASize) {
    app();
    QFont f("DejaVu Sans");
    f.setPointSize(12);
    f.setBold(true);
    f.setUnderline(true);
    const auto c = printFontChoice(f);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->face, "DejaVu Sans");
    EXPECT_EQ(c->points, 12);
    EXPECT_TRUE(c->bold);
    EXPECT_FALSE(c->italic);
    EXPECT_TRUE(c->underline);
    QFont pixels("DejaVu Sans");
    // At 96 dots per inch one pixel is 0.75 points, which no whole point size can express, so no
    // choice is given.
    pixels.setPixelSize(1);
    EXPECT_FALSE(printFontChoice(pixels)) << "a size that is no whole number of points";
}

}  // namespace
}  // namespace vyr::common
