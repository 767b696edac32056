#pragma once

#include <QFont>
#include <QRect>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::platform {

// Fonts. The program names Windows fonts ("MS Sans Serif", "Arial", "Courier
// New"...); on Linux each stands for an installed family of the same metrics
// class: Liberation Sans for the Arial-like sans fonts, Liberation Serif for
// Times New Roman, Liberation Mono for the Courier fonts, DejaVu Sans for
// Verdana. All functions here need a QGuiApplication.

// The installed family to use for a font name: the substitute of a Windows
// name (compared without regard to case and surrounding blanks); any other
// name as it is when installed, else Liberation Sans (DejaVu Sans when that
// is missing too).
std::string substituteFontFamily(std::string_view name);

// Registers every substitution with Qt too, so that a QFont naming a Windows
// font anywhere resolves to its substitute. Done once; later calls do nothing.
void installFontSubstitutions();

// A font of `points` as Windows draws it on a 96 DPI screen: the pixel size is
// points * 96 / 72 rounded (8 points -> 11 pixels), so that text metrics, and
// with them dialog units, do not depend on the screen's reported resolution.
QFont windowsFont(std::string_view name, int points, bool bold = false, bool italic = false,
                  bool underline = false);

// The installed font families, trimmed, as the font database lists them.
std::vector<std::string> installedFontFamilies();
// True when `family` is installed (case and surrounding blanks ignored; no
// substitution).
bool fontInstalled(std::string_view family);

// Dialog units of a font, as Windows computes them: the base width is the
// average width of "A".."Z""a".."z" (total advance / 52, rounded) and the base
// height the font's height (ascent + descent). A horizontal dialog unit is a
// quarter of the base width and a vertical one an eighth of the base height;
// conversions round halves away from zero as Windows' MulDiv does.
struct DialogUnits {
    int baseWidth = 0;
    int baseHeight = 0;

    static DialogUnits of(const QFont& font);
    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(int x, int y, int width, int height) const;
};

// Windows' MulDiv: a * b / c rounded half away from zero, with a 64-bit
// intermediate product; -1 when c is 0.
int mulDiv(int a, int b, int c);

}  // namespace vyr::platform
