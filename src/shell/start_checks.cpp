#include "shell/start_checks.h"

#include <filesystem>
#include <system_error>

#include "core/globals.h"
#include "platform/directory.h"
#include "platform/paths.h"
#include "shell/company_markers.h"

namespace vyr::shell {

namespace {

namespace fs = std::filesystem;

// Copies the files of `from` matching `pattern` into `to`, one by one; a
// failed copy is passed over.
void copyMatching(const fs::path& from, const std::string& pattern, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    for (const platform::DirEntry& entry : platform::listDirectory((from / pattern).string())) {
        fs::copy_file(from / entry.name, to / entry.name, fs::copy_options::skip_existing, error);
    }
}

// Runs the work installed under `name` when `marker` asks for it; the marker
// goes once the work succeeded.
void markedWork(const fs::path& marker, const std::string& name, platform::WindowHandle owner,
                bool alsoWithoutMarker = false) {
    std::error_code error;
    const bool present = fs::exists(marker, error);
    if (!present && !alsoWithoutMarker) return;
    const MarkerWork* work = markerWork(name);
    if (!work) return;
    if ((*work)(owner) && present) fs::remove(marker, error);
}

}  // namespace

void COMPROBACIONESPREVIAS(platform::WindowHandle owner) {
    const fs::path root(core::CARPETARAIZ);
    const fs::path shared(core::CARPETACOMUN);
    const fs::path models = platform::findPath(root, "modelos").value_or(root / "modelos");
    if (!platform::findPath(root, "base/emi.dbf")) copyMatching(models, "*.*", root / "base");
    if (!platform::findPath(shared, "informes.dbf")) copyMatching(models, "inf*.*", shared);
    if (!platform::findPath(shared, "formHoja.dbf")) copyMatching(models, "form*.*", shared);
    markedWork(root / "reindex.dat", "REORDENARTODO", owner);
    markedWork(shared / "comprob.dat", "COMPRUEBAFDTODO", owner);
    markedWork(shared / "reindex.dat", "REORDENARCOMUNES", owner);
    markedWork(models / "reindex.dat", "REORDENARMODELOS", owner,
               !platform::findPath(models, "informes.cdx"));
    markedWork(shared / "actualiza.dat", "ACTUALIZARDATOS", owner);
}

}  // namespace vyr::shell
