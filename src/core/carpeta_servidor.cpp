#include "core/carpeta_servidor.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/date.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

constexpr const char* kMarker = "controlactualizacion.vyr";

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

// The local data root: the program folder less its "bin/".
std::string localRoot() {
    std::string bin = CARPETABIN;
    return bin.size() >= 4 ? bin.substr(0, bin.size() - 4) : std::string();
}

}  // namespace

std::string FICHERODATOSSERVIDOR() { return localRoot() + "carpetadatos.vyr"; }

std::string DAMECARPETASERVIDOR() {
    std::optional<std::string> text = readText(FICHERODATOSSERVIDOR());
    if (!text) return {};
    std::string folder(runtime::rtrim(*text));
    std::erase_if(folder, [](char c) { return c == '\r' || c == '\n'; });
    std::optional<std::filesystem::path> local = platform::localPath(folder);
    if (folder.empty() || !local) return {};
    std::string server = withSlash(platform::storedPath(*local));
    if (!platform::findPath(*local, "Comun/Empresas.dbf")) return {};
    return server;
}

void COMPRUEBACARPETADATOS() {
    INSTALACIONLOCAL = true;
    std::string server = DAMECARPETASERVIDOR();
    if (server.empty()) return;
    if (runtime::upper(server) == runtime::upper(CARPETARAIZ)) return;

    std::filesystem::path serverMarker = std::filesystem::path(server) / "bin" / kMarker;
    std::filesystem::path localMarker = std::filesystem::path(CARPETARAIZ) / "bin" / kMarker;
    std::string published = readText(serverMarker).value_or("-");
    if (published != readText(localMarker).value_or("-")) {
        MENSAJE(TRADUCE_(
            "Se ha publicado una nueva versión del programa en el servidor.%n%nEl programa de "
            "este equipo se actualiza con el gestor de paquetes del sistema: pida al "
            "administrador que lo actualice."));
        writeText(localMarker, published);
    }
    setFolders(server, CARPETABIN);
    INSTALACIONLOCAL = false;
}

void ASIGNACARPETASERVIDOR() {
    std::optional<std::string> chosen = platform::ui().askFolder(
        TRADUCE_("Carpeta del programa en el servidor"), DAMECARPETASERVIDOR());
    std::error_code ec;
    if (!chosen || chosen->empty()) {
        std::filesystem::remove(FICHERODATOSSERVIDOR(), ec);
    } else {
        writeText(FICHERODATOSSERVIDOR(), *chosen);
    }
}

void GUARDANUEVAACTUALIZACION() {
    writeText(std::filesystem::path(CARPETARAIZ) / "bin" / kMarker,
              runtime::Date::today().text(true) + runtime::timeOfDay());
}

}  // namespace vyr::core
