#include "core/ayuda.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/shell_open.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

constexpr const char* kProductName = "VYR";
constexpr const char* kDefaultMail = "soporte@vyr.es";
constexpr const char* kDefaultWeb = "https://www.vyr.es";

bool isPlainName(const std::string& topic) {
    return !topic.empty() && std::all_of(topic.begin(), topic.end(), [](char ch) {
        auto c = static_cast<unsigned char>(ch);
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

// The first line of a file of the program folder, trimmed; "" when missing.
std::string programFile(const char* name) {
    std::ifstream in(std::filesystem::path(CARPETABIN) / name, std::ios::binary);
    if (!in) return {};
    std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return std::string(runtime::alltrim(text));
}

}  // namespace

std::string helpPage(const std::string& topic) {
    if (!isPlainName(topic)) return {};
    return (std::filesystem::path(CARPETABIN) / "utils" / "ayuda" / (topic + ".htm")).string();
}

bool LANZAAYUDA(const std::string& topic) {
    std::string page = helpPage(topic);
    return !page.empty() && desktopOpen(page);
}

void SINAYUDA() { MENSAJE(TRADUCE_("No hay ayuda disponible para esta pantalla")); }

std::string EMAILVYR() {
    std::string address = programFile("eMail");
    return address.empty() ? kDefaultMail : address;
}

std::string URLVYR() {
    std::string address = programFile("url");
    return address.empty() ? kDefaultWeb : address;
}

AboutTexts aboutTexts() {
    AboutTexts t;
    t.product = kProductName;
    t.version = TRADUCE_("Versión : ") + VERSIONPROGRAMA;
    t.folder = TRADUCE_("Carpeta ") + CARPETARAIZ;
    t.web = TRADUCE_("Web : ") + URLVYR();
    t.mail = TRADUCE_("Dirección de correo : ") + EMAILVYR();
    t.close = TRADUCE_("SALIR");
    return t;
}

bool ACERCADE_WEB() { return desktopOpen(URLVYR()); }

bool ACERCADE_MAIL() { return desktopOpen("mailto:" + EMAILVYR()); }

}  // namespace vyr::core
