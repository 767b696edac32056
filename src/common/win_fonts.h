#pragma once

#include <QFont>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// Fonts as the program asks for them: by Windows face name and height, or by
// one of 16 standard print fonts; whether a family is installed, a fallback
// family, and the font dialogs. Windows names resolve to their installed
// substitutes (platform fonts). All need a QGuiApplication.

// A font of the face (at most 31 characters are used) with the Windows
// height in pixels (negative: character height; positive: cell height; 0:
// the default size), weight 700 when bold, else 400.
QFont LOADWINFONT(std::string_view face, int height, bool bold, bool italic, bool underline);

// Pitch and family byte of a standard font index: 0-2 fixed pitch, Swiss
// (0x21); 3-8 variable, Roman (0x12); 9-14 variable, Swiss (0x22); 15 and
// above default pitch, no family (0).
int standardFontPitchAndFamily(int index);
// A font of the class of a standard font index (no face name of its own: the
// installed family of that class is taken) with the height and effects.
QFont LOADWINFONTSTD(int index, int height, bool bold, bool italic, bool underline);
// The 16 display names of the standard print fonts, index 0 to 15.
const std::vector<std::string>& NOMBREFUENTESSTANDARD();

// The installed families, trimmed and upper case, listed once on first use.
const std::vector<std::string>& AFUENTESINSTALADAS();
void CREALISTAFUENTES();
// True when the family is installed (case and surrounding blanks ignored).
bool SIEXISTEFUENTE(std::string_view face);
// "Arial" when installed, else "Courier New", else "Courier", else the first
// installed name; "" when none is installed.
std::string DAMEUNAFUENTECUALQUIERA();
// The same choice over a given list of upper-case installed names.
std::string fallbackFontAmong(const std::vector<std::string>& installedUpper);

// A font chosen in the font dialogs (common/windows/font_dialogs.h).
struct FontChoice {
    std::string face;
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};
// The face, size in points and effects of a font.
FontChoice fontChoice(const QFont& font);
// The choice ELIGEPRINTFONT answers for a font the dialog accepted: nothing
// without a face or a size.
std::optional<FontChoice> printFontChoice(const QFont& font);
std::optional<FontChoice> printFontChoice(FontChoice choice);

}  // namespace vyr::common
