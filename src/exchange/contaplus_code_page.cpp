/*
 * Decides whether a file's texts are OEM or ANSI and brings them to Windows-1252. A file's
 * language byte may settle it through encodingOfLanguageByte(); for files without a known mark
 * there is a company setting, read and saved here as text. unmarkedFilesText() tells the user
 * which files were read by that setting, and toW1252() does the conversion for whichever encoding
 * was chosen.
 */
#include "exchange/contaplus_code_page.h"

#include <algorithm>
#include <iterator>

#include "core/traduce.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace {

// DOS 437 and 850: the generic marks and the national drivers of western
// Europe and America that use them.
constexpr std::uint8_t kOemMarks[] = {0x01, 0x02, 0x09, 0x0A, 0x0B, 0x0D, 0x0E,
                                      0x0F, 0x10, 0x11, 0x12, 0x14, 0x15, 0x16,
                                      0x18, 0x19, 0x1A, 0x1B, 0x1D, 0x25, 0x37};
// Windows ANSI 1252.
constexpr std::uint8_t kAnsiMarks[] = {0x03, 0x57, 0x58, 0x59};

}  // namespace

// A mark in neither list gives no value instead of a default, so the caller can tell "unknown"
// from ANSI.
std::optional<TextEncoding> encodingOfLanguageByte(std::uint8_t mark) {
    if (std::ranges::find(kOemMarks, mark) != std::end(kOemMarks)) return TextEncoding::Oem;
    if (std::ranges::find(kAnsiMarks, mark) != std::end(kAnsiMarks)) return TextEncoding::Ansi;
    return std::nullopt;
}

// Blanks around the value and its case do not matter, so " oem " is Oem. Anything else, an empty
// value included, falls back to Ansi.
TextEncoding encodingSetting(std::string_view value) {
    return runtime::upper(runtime::alltrim(value)) == "OEM" ? TextEncoding::Oem
                                                            : TextEncoding::Ansi;
}

TextEncoding companyEncodingSetting() {
    return encodingSetting(settings::companySettings().VALORCOMANDO(kCodePageSetting));
}

void setCompanyEncodingSetting(TextEncoding encoding) {
    settings::RPARAMETROS& company = settings::companySettings();
    // These two words must stay readable by encodingSetting(), which recognises only "OEM" by
    // name.
    company.ESCRIBIRCOMANDO(kCodePageSetting, encoding == TextEncoding::Oem ? "OEM" : "ANSI");
    company.GRABAR(false);
}

std::string encodingName(TextEncoding encoding) {
    return core::TRADUCE_(encoding == TextEncoding::Oem ? "DOS (OEM 850)" : "Windows (ANSI)");
}

std::string encodingSettingCaption() { return core::TRADUCE_("Ficheros sin página de códigos :"); }

std::string unmarkedFilesText(const std::vector<std::string>& files, TextEncoding encoding) {
    if (files.empty()) return {};
    std::string list;
    // Joins the names as a sentence would: "a", "a y b", "a, b y c", with the last joint
    // translated.
    for (std::size_t i = 0; i < files.size(); ++i)
        list += (i == 0 ? "" : i + 1 == files.size() ? core::TRADUCE_(" y ") : ", ") + files[i];
    // The caption is quoted inside a sentence, so its final colon goes. The blank before that
    // colon is then left at the end, which is why the text is trimmed again below.
    std::string caption(runtime::rtrim(encodingSettingCaption()));
    if (!caption.empty() && caption.back() == ':') caption.pop_back();
    return "\r\n" +
           core::_3(core::TRADUCE_(files.size() == 1
                                       ? "El fichero %1 no indica su página de códigos: sus "
                                         "textos se han leído en %2, como dice \"%3\" en la "
                                         "página Importar"
                                       : "Los ficheros %1 no indican su página de códigos: sus "
                                         "textos se han leído en %2, como dice \"%3\" en la "
                                         "página Importar"),
                    list, encodingName(encoding), std::string(runtime::rtrim(caption)));
}

std::string toW1252(std::string_view text, TextEncoding encoding) {
    // ANSI text is already Windows-1252 and is copied byte for byte.
    return encoding == TextEncoding::Oem ? runtime::oem850ToW1252(text) : std::string(text);
}

}  // namespace vyr::exchange
