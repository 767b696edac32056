/*
 * Gives the maintenance commands their common access to folders, files, the company list and the
 * administrator check. Paths are first resolved to the name really on disk, so callers can write
 * them in any letter case.
 */
#include "shell/installation.h"

#include <filesystem>
#include <optional>

#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace fs = std::filesystem;

namespace vyr::shell {

std::string dataFolder(std::string_view relative) {
    const std::string root = platform::withTrailingSeparator(core::CARPETARAIZ);
    // A folder that is not found still yields a usable path, so callers can test or build file
    // names in it without checking first.
    std::optional<fs::path> found = platform::findPath(fs::path(root), relative);
    std::string folder =
        found ? platform::storedPath(*found) : platform::joinPath(root, std::string(relative));
    // Program folders end in "/", as the table layer joins names to them.
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool present(std::string_view path) { return platform::findPath(path).has_value(); }

// A missing file is silently ignored, so callers need not test for it.
void removeFile(std::string_view path) {
    if (std::optional<fs::path> found = platform::findPath(path))
        platform::BORRAFICHERO(platform::storedPath(*found));
}

std::vector<ListedCompany> listedCompanies() {
    std::vector<ListedCompany> companies;
    try {
        data::FEMPRESAS list;
        for (list.GOTOP(); !list.EOF_(); list.SKIP()) {
            companies.push_back({list.RECNO(), static_cast<int>(list.NUMERO()),
                                 std::string(runtime::alltrim(list.NOMBRE()))});
        }
        list.CLOSE();
    } catch (const runtime::Error&) {
        // Records read before the error are dropped too: callers get the whole list or an empty
        // one, never a part.
        companies.clear();
    }
    return companies;
}

bool exclusiveAdministrator() {
    if (core::CLRED* net = core::clred()) return net->SIEXCLUSIVOTOTAL();
    core::MUESTRAERROR(
        core::TRADUCE_("No puede acceder a esta opción porque se necesita que se "
                       "haya entrado como Administrador Exclusivo"));
    return false;
}

}  // namespace vyr::shell
