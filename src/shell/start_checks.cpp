#include "shell/start_checks.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "core/globals.h"
#include "platform/directory.h"
#include "platform/paths.h"
#include "shell/data_versions.h"
#include "shell/reindex_all.h"
#include "shell/structure_check.h"

namespace vyr::shell {

namespace {

namespace fs = std::filesystem;

// Copies the files of `from` matching `pattern` into `to`, one by one, over
// any file of the same name (in any capitals); a failed copy is passed over.
void copyMatching(const fs::path& from, const std::string& pattern, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    for (const platform::DirEntry& entry : platform::listDirectory((from / pattern).string())) {
        const fs::path target = platform::findPath(to, entry.name).value_or(to / entry.name);
        fs::copy_file(from / entry.name, target, fs::copy_options::overwrite_existing, error);
    }
}

// Runs `work` when the marker `name` of `folder` (in any capitals) is
// present; the marker goes once the work ran. False without the marker.
template <typename Work>
bool markedWork(const fs::path& folder, const std::string& name, Work work) {
    const std::optional<fs::path> marker = platform::findPath(folder, name);
    if (!marker) return false;
    std::error_code error;
    if (work()) fs::remove(*marker, error);
    return true;
}

}  // namespace

void COMPROBACIONESPREVIAS(const ShellHost& shell) {
    const fs::path root(core::CARPETARAIZ);
    const fs::path shared(core::CARPETACOMUN);
    const fs::path models = platform::findPath(root, "modelos").value_or(root / "modelos");
    if (!platform::findPath(root, "base/emi.dbf")) copyMatching(models, "*.*", root / "base");
    if (!platform::findPath(shared, "informes.dbf")) copyMatching(models, "inf*.*", shared);
    if (!platform::findPath(shared, "formHoja.dbf")) copyMatching(models, "form*.*", shared);
    markedWork(root, "reindex.dat", [&shell] { return REORDENARTODO(shell, false); });
    markedWork(shared, "comprob.dat", [&shell] { return COMPRUEBAFDTODO(shell, false); });
    const bool sharedAsked = platform::findPath(shared, "reindex.dat").has_value();
    // A models folder without its tables has nothing to reindex.
    const bool modelsAsked =
        platform::findPath(models, "reindex.dat").has_value() ||
        (platform::findPath(models, "informes.dbf") && !platform::findPath(models, "informes.cdx"));
    if (sharedAsked || modelsAsked) REORDENARPEDIDOS(sharedAsked, modelsAsked);
    if (!markedWork(shared, "actualiza.dat", [] { return ACTUALIZARDATOS(false); }))
        SINECESITAACTUALIZARDIR("comun", true);
}

}  // namespace vyr::shell
