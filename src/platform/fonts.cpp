/*
 * Turns the Windows font names the program uses into families that are present and computes text
 * metrics in Windows terms. One fixed table serves two routes: substituteFontFamily checks the
 * listed family against the font database before answering it, while installFontSubstitutions
 * hands the same pairs to Qt unchecked. windowsFont takes the first route, and DialogUnits can
 * then measure the font it gives. Nothing is cached here, so each query lists the database again.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <cstdlib>
#include <mutex>

#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::platform {

namespace {

// The lookup upper-cases only the requested name, so an entry written in mixed case would never
// match there.
struct Substitution {
    const char* windowsName;  // upper case
    const char* family;
};

constexpr Substitution kSubstitutions[] = {
    {"MS SANS SERIF", "Liberation Sans"},    {"MICROSOFT SANS SERIF", "Liberation Sans"},
    {"MS SHELL DLG", "Liberation Sans"},     {"MS SHELL DLG 2", "Liberation Sans"},
    {"TAHOMA", "Liberation Sans"},           {"ARIAL", "Liberation Sans"},
    {"SEGOE UI", "Liberation Sans"},         {"HELVETICA", "Liberation Sans"},
    {"SYSTEM", "Liberation Sans"},           {"VERDANA", "DejaVu Sans"},
    {"COURIER NEW", "Liberation Mono"},      {"COURIER", "Liberation Mono"},
    {"TIMES NEW ROMAN", "Liberation Serif"}, {"TIMES ROMAN", "Liberation Serif"},
    {"TIMES", "Liberation Serif"},
};

std::string key(std::string_view name) { return runtime::upper(runtime::alltrim(name)); }

}  // namespace

std::vector<std::string> installedFontFamilies() {
    std::vector<std::string> r;
    for (const QString& f : QFontDatabase::families()) r.push_back(fromQString(f.trimmed()));
    return r;
}

bool fontInstalled(std::string_view family) {
    const std::string wanted = key(family);
    for (const std::string& f : installedFontFamilies())
        if (runtime::upper(f) == wanted) return true;
    return false;
}

std::string substituteFontFamily(std::string_view name) {
    const std::string k = key(name);
    // A row whose family is not installed is passed over, so "Arial" without Liberation Sans can
    // still be answered by an installed Arial below.
    for (const Substitution& s : kSubstitutions)
        if (k == s.windowsName && fontInstalled(s.family)) return s.family;
    if (!k.empty() && fontInstalled(k)) return std::string(runtime::alltrim(name));
    return fontInstalled("Liberation Sans") ? "Liberation Sans" : "DejaVu Sans";
}

void installFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (const Substitution& s : kSubstitutions) {
            // Qt matches family names without regard to case.
            QFont::insertSubstitution(QString::fromLatin1(s.windowsName),
                                      QString::fromLatin1(s.family));
        }
    });
}

QFont windowsFont(std::string_view name, int points, bool bold, bool italic, bool underline) {
    QFont f(toQString(substituteFontFamily(name)));
    // Qt refuses a pixel size of zero or less, so 0 points become 1 pixel.
    f.setPixelSize(std::max(1, mulDiv(points, 96, 72)));
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

int mulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const long long p = static_cast<long long>(a) * b;
    // Rounds on absolute values and puts the sign back afterwards: 8 * 96 / 72 gives (1536 + 72) /
    // 144 = 11, and -5 * 1 / 2 gives (10 + 2) / 4 = 3, then -3.
    const long long q =
        (std::llabs(p) * 2 + std::llabs(c)) / (2 * std::llabs(static_cast<long long>(c)));
    return static_cast<int>((p < 0) != (c < 0) ? -q : q);
}

DialogUnits DialogUnits::of(const QFont& font) {
    QFontMetrics fm(font);
    const int total = fm.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(total + 26) / 52, fm.height()};
}

int DialogUnits::toPixelsX(int units) const { return mulDiv(units, baseWidth, 4); }
int DialogUnits::toPixelsY(int units) const { return mulDiv(units, baseHeight, 8); }

// Each value is rounded by itself, so edges can drift by a pixel: with a base width of 6, x 1 and
// width 1 give 2 + 2, while 2 units together give 3.
QRect DialogUnits::toPixels(int x, int y, int width, int height) const {
    return QRect(toPixelsX(x), toPixelsY(y), toPixelsX(width), toPixelsY(height));
}

}  // namespace vyr::platform
