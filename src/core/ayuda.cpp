/*
 * Turns help topics into pages under the program folder, opens them on the desktop, and gathers
 * the texts and links of the about box. A topic passes the name check before a path is built from
 * it, and a refused topic ends in the same notice as a missing page. The contact files are read
 * again on each call, and the about box and its buttons both use the trimmed addresses. CARPETABIN
 * must be set before any of this is called.
 */
#include "core/ayuda.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

constexpr const char* kProductName = "VYR";
// Installation defaults of the contact addresses, used when the program
// folder has no "eMail" or "url" file.
constexpr const char* kDefaultSupportMail = "soporte@vyr.es";
constexpr const char* kDefaultWebPage = "https://www.example.com/";

// The fallback replaces only a file that gives no value; an empty text that was read is kept.
std::string contactFile(const char* name, const char* fallback) {
    return platform::readWholeFile(platform::withTrailingSeparator(CARPETABIN) + name)
        .value_or(fallback);
}

bool isPlainName(const std::string& topic) {
    // all_of accepts an empty text, which would lead to the page ".htm", so emptiness is refused
    // first. "../x" fails on its first dot.
    return !topic.empty() && std::all_of(topic.begin(), topic.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// An address as the contact files hold it, without their line ends and
// surrounding blanks.
std::string address(std::string text) {
    // Line ends go first, so a blank before them becomes a trailing one: "a \r\n" turns into "a ",
    // then "a".
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return std::string(runtime::alltrim(text));
}

}  // namespace

std::string helpPage(const std::string& topic) {
    if (!isPlainName(topic)) return {};
    return (std::filesystem::path(CARPETABIN) / "utils" / "ayuda" / (topic + ".htm")).string();
}

bool LANZAAYUDA(const std::string& topic) {
    const std::string page = helpPage(topic);
    // Found whatever its case, as every file of the program folder.
    const std::optional<std::filesystem::path> found =
        page.empty() ? std::nullopt : platform::findPath(page);
    // With an error code, a page that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!found || !std::filesystem::is_regular_file(*found, ec)) {
        SINAYUDA();
        return false;
    }
    const std::string shown = platform::storedPath(*found);
    if (!desktopOpenWatched(shown)) {
        MUESTRAERROR(_1(TRADUCE_("No se ha podido abrir la página de ayuda %1"), shown));
        return false;
    }
    return true;
}

void SINAYUDA() { MENSAJE(TRADUCE_("No hay ayuda disponible para esta pantalla")); }

std::string EMAILVYR() { return contactFile("eMail", kDefaultSupportMail); }

std::string URLVYR() { return contactFile("url", kDefaultWebPage); }

std::string supportAddress() { return address(EMAILVYR()); }

std::string webPage() { return address(URLVYR()); }

AboutTexts aboutTexts() {
    AboutTexts t;
    t.product = kProductName;
    t.version = TRADUCE_("Versión : ") + VERSIONPROGRAMA;
    t.folder = TRADUCE_("Carpeta ") + CARPETARAIZ;
    t.web = TRADUCE_("Web : ") + webPage();
    t.mail = TRADUCE_("Dirección de correo : ") + supportAddress();
    t.close = TRADUCE_("SALIR");
    return t;
}

bool ACERCADE_WEB() { return desktopOpen(webPage()); }

bool ACERCADE_MAIL() { return desktopOpen("mailto:" + supportAddress()); }

}  // namespace vyr::core
