/*
 * Redirects the data root to a server folder and keeps the local program folder equal to the one
 * published there. At start the redirection file is read, the two update markers are compared, and
 * either the program is copied and started again or the data root is switched. The marker ties the
 * steps together: it is deleted before the copy and copied back last, so its presence stands for a
 * complete copy. CARPETABIN and CARPETARAIZ must be set before the start check runs, and the check
 * must come before data is opened, as it may change the root.
 */
#include "core/carpeta_servidor.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/temp_file.h"
#include "platform/user_interface.h"
#include "runtime/date.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::core {

namespace {

constexpr const char* kMarker = "controlactualizacion.vyr";

// No value means the file could not be opened, which callers tell apart from an empty file. Binary
// mode keeps the marker's bytes exact for the comparison.
std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// An empty folder stays empty; a slash added to it would name the file system's root.
std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder.push_back('/');
    return folder;
}

// The files of `from` and its subfolders, as paths relative to it; links to
// folders are not followed.
void listFiles(const std::filesystem::path& from, const std::filesystem::path& under,
               std::vector<std::filesystem::path>& files) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(from / under, ec)) {
        const std::filesystem::path relative = under / entry.path().filename();
        // is_directory follows links, hence the extra test, which also keeps a link to a parent
        // folder from recursing without end. A link to a regular file is listed and its content
        // copied.
        if (entry.is_directory(ec) && !entry.is_symlink(ec))
            listFiles(from, relative, files);
        else if (entry.is_regular_file(ec))
            files.push_back(relative);
    }
}

// Copies one file to the very name it has in the server's folder (two names
// that differ only in case are two files, as the server has them), written
// beside it first and renamed into place.
bool copyOne(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    // The temporary file lies in the target's own folder so that the rename stays within one file
    // system, where it replaces the old file in one step.
    std::filesystem::path aside;
    try {
        aside =
            platform::createTempFile(to.parent_path(), to.filename().string() + ".", "tmp", false);
    } catch (const runtime::Error&) {
        return false;
    }
    if (std::filesystem::copy_file(from, aside, std::filesystem::copy_options::overwrite_existing,
                                   ec) &&
        !ec) {
        std::filesystem::rename(aside, to, ec);
        if (!ec) return true;
    }
    // Reached when either the copy or the rename failed: the partial file goes and the old target
    // stays as it was.
    std::filesystem::remove(aside, ec);
    return false;
}

// The local data root: the program folder less its "bin/".
std::string localRoot() {
    // CARPETABIN must end in "bin/", the four characters cut here: "/opt/vyr/bin/" (13) gives
    // "/opt/vyr/" (9). CARPETARAIZ would not do, since it names the server once redirected.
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
    // A share that is not mounted fails this test too, and the start then goes on with the local
    // data.
    if (!platform::findPath(*local, "Comun/Empresas.dbf")) return {};
    return server;
}

std::vector<std::string> copyProgramFolder(const std::filesystem::path& from,
                                           const std::filesystem::path& to, std::string_view last) {
    std::vector<std::filesystem::path> files;
    listFiles(from, {}, files);
    std::optional<std::filesystem::path> lastFile;
    std::erase_if(files, [&](const std::filesystem::path& file) {
        // Only a file directly in `from` can be the last one; the same name in a subfolder is
        // copied in its turn.
        if (file.has_parent_path() || runtime::upper(file.string()) != runtime::upper(last))
            return false;
        lastFile = file;
        return true;
    });
    std::vector<std::string> failed;
    MENSESPERA(TRADUCE_("Copiando el programa del servidor"), false,
               static_cast<std::int64_t>(files.size()));
    for (std::size_t i = 0; i < files.size(); ++i) {
        MENSESPERATEXTO(platform::storedPath(files[i]));
        if (!copyOne(from / files[i], to / files[i]))
            failed.push_back(platform::storedPath(from / files[i]));
        MENSESPERAPOSICION(static_cast<std::int64_t>(i + 1));
    }
    FINMENSESPERA();
    // After any failure the last file is neither copied nor listed as failed, so the target's
    // marker stays missing.
    if (lastFile && failed.empty() && !copyOne(from / *lastFile, to / *lastFile))
        failed.push_back(platform::storedPath(from / *lastFile));
    return failed;
}

bool COMPRUEBACARPETADATOS(const ProgramStart& again) {
    // Set first so that each early return leaves the installation local; only the redirection at
    // the end clears it.
    INSTALACIONLOCAL = true;
    std::string server = DAMECARPETASERVIDOR();
    if (server.empty()) return true;
    if (runtime::upper(server) == runtime::upper(CARPETARAIZ)) return true;

    const std::filesystem::path serverBin = std::filesystem::path(server) / "bin";
    const std::filesystem::path localBin = std::filesystem::path(CARPETARAIZ) / "bin";
    // "-" stands for a marker that cannot be read. Both missing compare equal and nothing is
    // copied; one missing against a written one differs and starts the copy.
    std::string published = readText(serverBin / kMarker).value_or("-");
    if (published != readText(localBin / kMarker).value_or("-")) {
        MENSAJE(TRADUCE_(
            "se va a actualizar el programa del pc, copiandolo del programa del servidor"));
        // Deleted before the first file is replaced: if the copy is cut short, the local side
        // reads "-", still differs from the server's text, and the next start copies again.
        platform::BORRAFICHERO((localBin / kMarker).string());
        const std::vector<std::string> failed = copyProgramFolder(serverBin, localBin, kMarker);
        if (failed.empty()) {
            if (!platform::startDetached(std::filesystem::path(CARPETABIN) / again.program,
                                         again.arguments))
                MUESTRAERROR(
                    _1(TRADUCE_("El programa se ha copiado del servidor, pero no se "
                                "ha podido iniciar de nuevo.%nInícielo otra vez: %1"),
                       platform::storedPath(std::filesystem::path(CARPETABIN) / again.program)));
            return false;
        }
        MUESTRAERROR(_2(TRADUCE_("No se ha podido copiar el programa del servidor: %1 "
                                 "ficheros sin copiar, el primero %2.%nSe intentará de nuevo "
                                 "la próxima vez que se inicie el programa."),
                        std::to_string(failed.size()), failed.front()));
        // The old program must not work on data the newer one published.
        return false;
    }
    // Done only after the markers were compared, because the local marker's path is built from
    // CARPETARAIZ, which changes here.
    setFolders(server, CARPETABIN);
    INSTALACIONLOCAL = false;
    return true;
}

void ASIGNACARPETASERVIDOR() {
    std::optional<std::string> chosen = platform::ui().askFolder(
        TRADUCE_("Carpeta del programa en el servidor"), DAMECARPETASERVIDOR());
    std::error_code ec;
    if (!chosen || chosen->empty()) {
        // The error code lets the removal pass quietly when there was no redirection file.
        std::filesystem::remove(FICHERODATOSSERVIDOR(), ec);
    } else {
        writeText(FICHERODATOSSERVIDOR(), *chosen);
    }
}

void GUARDANUEVAACTUALIZACION() {
    // CARPETARAIZ is the server's folder once redirected, so the marker lands where the other
    // computers compare it. The time of day tells apart two publications of one day.
    writeText(std::filesystem::path(CARPETARAIZ) / "bin" / kMarker,
              runtime::Date::today().text(true) + runtime::timeOfDay());
}

}  // namespace vyr::core
