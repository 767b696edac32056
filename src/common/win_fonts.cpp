/*
 * Turns Windows-style font requests into QFonts and answers which font families are installed.
 * Both loaders pick a family through platform::substituteFontFamily and then pass the font to
 * applyEffects, which sets weight, effects and size. The installed names sit in one static list,
 * filled on the first query and read by the membership test and the fallback choice. The last
 * functions go the other way and reduce a QFont to a plain FontChoice.
 */
#include "common/win_fonts.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/system_text.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {

std::vector<std::string>& installedList() {
    static std::vector<std::string> list;
    return list;
}

// A negative Windows height is the character height, Qt's pixel size; a
// positive one is the cell height (ascent plus descent), so the character
// height is the share of it the family gives its characters, measured at a
// large size where hinting does not round it.
void applyEffects(QFont& f, int height, bool bold, bool italic, bool underline) {
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    f.setUnderline(underline);
    f.setStrikeOut(false);
    // Height 0 meets neither condition, so the font keeps the size it came with.
    if (height < 0) f.setPixelSize(-height);
    if (height > 0) {
        constexpr int kMeasured = 256;
        f.setPixelSize(kMeasured);
        // The metrics take the font as it is now, so weight, italics and the measuring size must
        // be set before this line.
        const QFontMetricsF metrics(f);
        const double cell = metrics.ascent() + metrics.descent();
        // With a cell of 294.4 at size 256, height 16 gives 16 * 256 / 294.4 = 13.9, so 14 pixels.
        // The lower bound of 1 matters because Qt refuses a pixel size of 0.
        f.setPixelSize(cell > 0 ? std::max(1, int(std::lround(height * kMeasured / cell)))
                                : height);
    }
}

}  // namespace

QFont LOADWINFONT(std::string_view face, int height, bool bold, bool italic, bool underline) {
    face = face.substr(0, 31);
    QFont f(platform::toQString(platform::substituteFontFamily(face)));
    applyEffects(f, height, bold, italic, underline);
    return f;
}

int standardFontPitchAndFamily(int index) {
    if (index >= 0 && index <= 2) return 0x21;
    if (index >= 3 && index <= 8) return 0x12;
    if (index >= 9 && index <= 14) return 0x22;
    return 0;
}

QFont LOADWINFONTSTD(int index, int height, bool bold, bool italic, bool underline) {
    QFont f;
    // Index 4 gives 0x12 and so the serif family; an index outside 0 to 14 gives 0 and keeps Qt's
    // default font. The style hint guides Qt's matching when the family itself is not found.
    switch (standardFontPitchAndFamily(index)) {
        case 0x21:
            f = QFont(platform::toQString(platform::substituteFontFamily("Courier New")));
            f.setStyleHint(QFont::TypeWriter);
            f.setFixedPitch(true);
            break;
        case 0x12:
            f = QFont(platform::toQString(platform::substituteFontFamily("Times New Roman")));
            f.setStyleHint(QFont::Serif);
            break;
        case 0x22:
            f = QFont(platform::toQString(platform::substituteFontFamily("Arial")));
            f.setStyleHint(QFont::SansSerif);
            break;
        default:
            break;
    }
    // Comes last because the assignments above replace the whole font and would discard effects
    // set earlier.
    applyEffects(f, height, bold, italic, underline);
    return f;
}

const std::vector<std::string>& NOMBREFUENTESSTANDARD() {
    // The position is the standard font index, so the order must agree with the ranges in
    // standardFontPitchAndFamily. The sizes are display text only; LOADWINFONTSTD takes its height
    // from the caller.
    static const std::vector<std::string> names = {
        "Courier 8 pts",      "Courier 10 pts",     "Courier 12 pts",     "Times Roman 8 pts",
        "Times Roman 10 pts", "Times Roman 12 pts", "Times Roman 14 pts", "Times Roman 18 pts",
        "Times Roman 24 pts", "Helvetica 8 pts",    "Helvetica 10 pts",   "Helvetica 12 pts",
        "Helvetica 14 pts",   "Helvetica 18 pts",   "Helvetica 24 pts",   "Sistema 8 pts",
    };
    return names;
}

void CREALISTAFUENTES() {
    auto& list = installedList();
    // Emptiness marks the list as not yet filled, so if no family was reported the next call asks
    // the platform again.
    if (!list.empty()) return;
    for (const auto& name : platform::installedFontFamilies()) {
        list.push_back(runtime::upper(runtime::alltrim(name)));
    }
}

const std::vector<std::string>& AFUENTESINSTALADAS() {
    CREALISTAFUENTES();
    return installedList();
}

bool SIEXISTEFUENTE(std::string_view face) {
    const auto& list = AFUENTESINSTALADAS();
    // The name gets the same trimming and upper-casing as the list entries; without it the exact
    // comparison would miss.
    return std::find(list.begin(), list.end(), runtime::upper(runtime::alltrim(face))) !=
           list.end();
}

std::string fallbackFontAmong(const std::vector<std::string>& installedUpper) {
    for (const char* name : {"Arial", "Courier New", "Courier"}) {
        if (std::find(installedUpper.begin(), installedUpper.end(), runtime::upper(name)) !=
            installedUpper.end()) {
            // Answers the mixed-case spelling, whereas the last resort below answers the
            // upper-case spelling of the list.
            return name;
        }
    }
    return installedUpper.empty() ? std::string() : installedUpper.front();
}

std::string DAMEUNAFUENTECUALQUIERA() { return fallbackFontAmong(AFUENTESINSTALADAS()); }

FontChoice fontChoice(const QFont& font) {
    FontChoice c;
    c.face = platform::fromQString(font.family());
    // Qt reports -1 points for a font sized in pixels, so one from LOADWINFONT with a nonzero
    // height comes out as 0 points.
    c.points = std::max(0, font.pointSize());
    c.bold = font.weight() >= QFont::Bold;
    c.italic = font.italic();
    c.underline = font.underline();
    return c;
}

std::optional<FontChoice> printFontChoice(const QFont& font) {
    // Calls the overload that takes a FontChoice, where the test for face and size is made.
    return printFontChoice(fontChoice(font));
}

std::optional<FontChoice> printFontChoice(FontChoice choice) {
    if (choice.face.empty() || choice.points == 0) return std::nullopt;
    return choice;
}

}  // namespace vyr::common
