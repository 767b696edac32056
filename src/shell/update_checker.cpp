/*
 * Looks on the web page for newer levels of the program and its add-ons, and installs the one the
 * user accepts. The constructor downloads the control file and reads its blocks into LIBLOQUES,
 * which the other methods walk. COMPRUEBA offers updates one by one and CONSULTAR shows them as a
 * list; both go through install, which downloads an archive and its signature and verifies them
 * before applying it. An add-on's installed level and follow flag live in a small .ins file, the
 * program's level in VERSIONMENOR. Downloader and dialogs can be replaced.
 */
#include "shell/update_checker.h"

#include <chrono>
#include <filesystem>

#include "core/ayuda.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/user_interface.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "shell/program_update.h"

namespace fs = std::filesystem;

namespace vyr::shell {

namespace {

// --fail turns an HTTP error into a failed run instead of saving the error page as the file.
// Redirects are followed, but only to https, and "--" keeps an address that starts with a dash
// from being read as an option. The ten minutes cover the whole transfer.
bool curlFetch(const std::string& url, const std::string& target) {
    platform::ProcessOptions options;
    options.timeout = std::chrono::minutes(10);
    const platform::ProcessResult result = platform::runProcess(
        "curl",
        {"--fail", "--silent", "--show-error", "--location", "--proto", "=https", "--proto-redir",
         "=https", "--output", platform::nativePath(target), "--", url},
        options);
    return result.succeeded();
}

// Empty until something is installed; LEERURL then uses curl.
UpdateFetcher& fetcher() {
    static UpdateFetcher installed;
    return installed;
}

// Tells the program's own blocks from add-ons, ignoring case. The program has no .ins record, so
// GRABAR and CONSULTAR treat it apart.
bool programBlock(std::string_view name) { return runtime::upper(name).rfind("VYR", 0) == 0; }

// A missing value and text without leading digits both count as level 0. The copy gives strtol the
// terminating null that a string view may lack.
int number(const std::optional<std::string>& text) {
    return text ? static_cast<int>(
                      std::strtol(std::string(runtime::alltrim(*text)).c_str(), nullptr, 10))
                : 0;
}

std::string value(const common::CLLL_BLOQUE& block, std::string_view key) {
    return block.V(key).value_or("");
}

// CARPETABIN is joined without a separator, so it has to end in one.
std::string recordFile(const std::string& name) {
    return core::CARPETABIN + "ins/" + name + ".ins";
}

// A fresh name in the temporary folder.
std::string temporary(std::string_view extension) {
    return platform::FICHEROTEMPORALBASE(core::CARPETATMP, extension);
}

UpdateNoticeAnswer askNotice(platform::WindowHandle, const common::CLLL_BLOQUE& block,
                             bool followed) {
    UpdateNoticeAnswer answer;
    // This question offers no way to stop following, so the flag goes back as it came.
    answer.SICOMPROBAR = followed;
    answer.SIACTUALIZAR =
        core::PREGUNTA(core::TRADUCE_("Nueva actualización disponible en la web") + "\r\n" +
                       value(block, "NOMBRE") + "\r\n\r\n" + core::TRADUCE_("¿ Actualizamos ?"));
    // Yes also clears SISEGUIR, so when the installation then fails COMPRUEBA does not go on to
    // the next add-on.
    answer.SISEGUIR = !answer.SIACTUALIZAR;
    return answer;
}

std::optional<std::string> chooseRow(platform::WindowHandle, std::vector<UpdateRow>& rows) {
    std::vector<std::string> names;
    for (const UpdateRow& row : rows) names.push_back(row.NOMBRE);
    std::optional<int> chosen =
        platform::ui().askChoice(core::TRADUCE_("Actualizaciones disponibles"),
                                 core::TRADUCE_("Actualizaciones disponibles"), names, 0);
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(rows.size())) return std::nullopt;
    return rows[*chosen].CLAVE;
}

// The local path of a removal entry when it lies inside the program folder.
std::optional<fs::path> removable(std::string_view relative) {
    if (relative.empty() || platform::namesDriveOrNetwork(relative)) return std::nullopt;
    std::optional<fs::path> path = platform::localPath(core::CARPETARAIZ + std::string(relative));
    std::optional<fs::path> bin = platform::localPath(core::CARPETABIN);
    if (!path || !bin) return std::nullopt;
    const fs::path inside = path->lexically_normal();
    const fs::path folder = bin->lexically_normal();
    // Compares folder by folder, not as text, so "binario" does not pass for being inside "bin". A
    // folder path that ends in a separator has an empty last part, which need not match.
    auto [end, ignored] = std::mismatch(folder.begin(), folder.end(), inside.begin(), inside.end());
    if (end != folder.end() && !end->empty()) return std::nullopt;
    // Looks at the entry as written, since normalizing has already resolved any ".." in the joined
    // path.
    for (const fs::path& part : fs::path(platform::joinPath("", relative)))
        if (part == "..") return std::nullopt;
    return inside == folder ? std::nullopt : std::optional<fs::path>(inside);
}

}  // namespace

// Returns the previous fetcher so that the caller can put it back; installing an empty one brings
// curl back.
UpdateFetcher installUpdateFetcher(UpdateFetcher installed) {
    UpdateFetcher previous = std::move(fetcher());
    fetcher() = std::move(installed);
    return previous;
}

UpdateDialogs& updateDialogs() {
    static UpdateDialogs dialogs{askNotice, chooseRow};
    return dialogs;
}

// With no web page set, the address is just "control.ini", which LEERURL refuses for lack of
// https, so SIERROR is set and no file is read.
CLACTUALIZAR::CLACTUALIZAR(const ShellHost& shell, bool automatic) : shell_(shell) {
    (void)automatic;
    INIT();
    const std::string control = temporary("INI");
    std::string base = core::webPage();
    if (!base.empty() && base.back() != '/') base += '/';
    SIERROR = !LEERURL(base + "control.ini", control, "", "");
    if (!SIERROR) LEEFICHERO_(control, true);
}

bool CLACTUALIZAR::LEERURL(const std::string& url, const std::string& target,
                           const std::string& title, const std::string& message) {
    (void)title;
    if (runtime::lower(url).rfind("https://", 0) != 0) return false;
    core::MENSESPERA(message.empty()
                         ? core::TRADUCE_("Comprobando si hay actualizaciones del programa")
                         : message);
    // One branch is a temporary, so the result is a new object whose life the reference extends to
    // the end of the method.
    const UpdateFetcher& fetch = fetcher() ? fetcher() : UpdateFetcher(curlFetch);
    const bool fetched = fetch(url, target);
    core::FINMENSESPERA();
    return fetched;
}

// Without a block for this major version no add-on is offered either. The program comes first; if
// it is not updated the add-ons follow, until one is installed or the answer is to stop.
bool CLACTUALIZAR::COMPRUEBA() {
    const common::CLLL_BLOQUE* program = nullptr;
    for (const common::CLLL_BLOQUE& block : LIBLOQUES) {
        if (block.NOMBRE.rfind("VYR" + core::VERSIONMAYOR, 0) == 0) {
            program = &block;
            break;
        }
    }
    if (!program) return false;
    if (COMPRUEBABASE(*program, number(core::VERSIONMENOR), true).first) return true;
    for (const common::CLLL_BLOQUE& block : LIBLOQUES) {
        if (programBlock(block.NOMBRE)) continue;
        const auto [installed, go] = COMPRUEBAUNO(block);
        if (installed) return true;
        if (!go) return false;
    }
    return false;
}

// An add-on without a record reads as level 0 and not followed, so it is passed over without a
// question.
std::pair<bool, bool> CLACTUALIZAR::COMPRUEBAUNO(const common::CLLL_BLOQUE& block) {
    const auto [level, follow] = LEEINS(block);
    if (follow == 0) return {false, true};
    return COMPRUEBABASE(block, level, follow == 1);
}

// Answers whether the update was installed and whether to go on to the next block. With level 5
// installed, a block at 5 is passed over and one at 7 is offered. SIHAYACTUALIZACIONES is set
// before the question, so it stays true after a refusal.
std::pair<bool, bool> CLACTUALIZAR::COMPRUEBABASE(const common::CLLL_BLOQUE& block, int level,
                                                  bool followed) {
    if (number(block.V("ACTUALIZACION")) <= level) return {false, true};
    SIHAYACTUALIZACIONES = true;
    const UpdateNoticeAnswer answer = updateDialogs().notice(shell_.owner, block, followed);
    if (!answer.SICOMPROBAR) GRABAR(block.NOMBRE, level, 0);
    if (answer.SIACTUALIZAR && install(block)) {
        // Replaces any record written just above, now with the new level and followed.
        GRABAR(block.NOMBRE, number(block.V("ACTUALIZACION")), 1);
        return {true, false};
    }
    return {false, answer.SISEGUIR};
}

void CLACTUALIZAR::GRABAR(const std::string& name, int level, int follow) {
    if (programBlock(name)) return;
    platform::makeFolders(fs::path(core::CARPETABIN), "ins");
    platform::REEMPLAZAFICHERO(recordFile(name), "ACTUALIZACION=" + std::to_string(level) +
                                                     "\r\nSICOMPROBAR=" + std::to_string(follow));
}

// Reads back what GRABAR writes: "ACTUALIZACION=7" and "SICOMPROBAR=1" give {7, 1}. A line without
// exactly one "=" is ignored, and of repeated keys the last counts.
std::pair<int, int> CLACTUALIZAR::LEEINS(const common::CLLL_BLOQUE& block) const {
    std::pair<int, int> record{0, 0};
    const std::optional<std::string> text = platform::readWholeFile(recordFile(block.NOMBRE));
    if (!text) return record;
    std::size_t start = 0;
    while (start <= text->size()) {
        std::size_t end = text->find("\r\n", start);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && line.find('=', equals + 1) == std::string::npos) {
            const std::string key = runtime::upper(line.substr(0, equals));
            const int n = number(line.substr(equals + 1));
            if (key == "ACTUALIZACION") record.first = n;
            if (key == "SICOMPROBAR") record.second = n;
        }
        // After the last line `end` is the text's size, so this step passes it and ends the loop.
        start = end + 2;
    }
    return record;
}

bool CLACTUALIZAR::CONSULTAR() {
    std::vector<UpdateRow> rows;
    for (const common::CLLL_BLOQUE& block : LIBLOQUES) {
        UpdateRow row;
        row.CLAVE = block.NOMBRE;
        row.ACTUALIZ0 = value(block, "ACTUALIZACION");
        row.NOMBRE = value(block, "NOMBRE");
        row.FECHA = value(block, "FECHA");
        row.BYTES = value(block, runtime::w1252("TAMAÑO"));
        const int local =
            programBlock(block.NOMBRE) ? number(core::VERSIONMENOR) : LEEINS(block).first;
        row.ACTUALIZ1 = local ? std::to_string(local) : "";
        row.INSTALADO = std::to_string(local) == row.ACTUALIZ0;
        row.CAD_ELIM = value(block, "ELIMINAR");
        // The label appears only for a block installed at the offered level that also lists what
        // to remove; ELIMINARACTUALIZACION does nothing while this cell is blank.
        row.ELIMINAR = row.INSTALADO && !row.CAD_ELIM.empty() ? core::TRADUCE_("Eliminar") : "";
        rows.push_back(std::move(row));
    }
    const std::optional<std::string> chosen = updateDialogs().list(shell_.owner, rows);
    if (!chosen) return false;
    const common::CLLL_BLOQUE* block = DAMEBLOQUE_(*chosen);
    return block && install(*block);
}

bool CLACTUALIZAR::install(const common::CLLL_BLOQUE& block) {
    const std::string url = value(block, "FICHERO");
    const std::string archive = temporary("zip");
    const std::string message =
        core::_1(core::TRADUCE_("Descargando el fichero de la web"), value(block, "NOMBRE"));
    if (!LEERURL(url, archive, value(block, "NOMBRE"), message) ||
        !LEERURL(url + ".sig", archive + ".sig", value(block, "NOMBRE"), message))
        return false;
    // An archive whose signature does not verify is refused, with its reason.
    std::string why;
    if (!verifiedArchive(archive, &why)) {
        core::MUESTRAERROR(why);
        return false;
    }
    ACTUALIZAR(archive);
    return true;
}

// Returns the new text of the row's cell: unchanged when it is blank or the user declines, empty
// after the removal. In "-a.dll·*plantillas" the dash names a file and the asterisk a whole
// folder; parts with another first character are skipped.
std::string ELIMINARACTUALIZACION(const UpdateRow& row) {
    const std::string cell(runtime::alltrim(row.ELIMINAR));
    if (cell.empty()) return cell;
    if (!core::PREGUNTA(core::_1(core::TRADUCE_("¿ Desinstalamos %1 ?"),
                                 std::string(runtime::alltrim(row.NOMBRE)))))
        return cell;
    std::size_t start = 0;
    while (start <= row.CAD_ELIM.size()) {
        std::size_t end = row.CAD_ELIM.find('\xB7', start);
        if (end == std::string::npos) end = row.CAD_ELIM.size();
        const std::string part = row.CAD_ELIM.substr(start, end - start);
        start = end + 1;
        if (part.empty() || (part[0] != '-' && part[0] != '*')) continue;
        const std::optional<fs::path> path = removable(std::string_view(part).substr(1));
        if (!path) continue;
        std::error_code ec;
        // The kind on disk must match the mark, so a dash never removes a folder. The error-code
        // overloads let the loop go on past an entry that cannot be removed.
        if (part[0] == '-' && fs::is_regular_file(*path, ec)) fs::remove(*path, ec);
        if (part[0] == '*' && fs::is_directory(*path, ec)) fs::remove_all(*path, ec);
    }
    core::MENSAJE(
        core::TRADUCE_("Eliminado, deberá salir de VYR y volver a entrar para que tenga efecto."));
    return "";
}

}  // namespace vyr::shell
