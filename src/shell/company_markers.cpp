/*
 * Carries out the work that marker files in a company folder ask for. Commands register a function
 * per marker name in one shared map, and runCompanyMarkers walks the fixed list of names, looks
 * for each file and calls its function. Reindexing does not use the map: it goes straight to the
 * table registry and can run without a marker file.
 */
#include "shell/company_markers.h"

#include <filesystem>
#include <map>
#include <system_error>

#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "data/servidores.h"
#include "platform/paths.h"
#include "shell/data_versions.h"

namespace vyr::shell {

namespace {

std::map<std::string, MarkerWork>& works() {
    // Built at first use, so a command can install its work at any point of the start-up.
    static std::map<std::string, MarkerWork> installed;
    return installed;
}

void closeTables() {
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
}

}  // namespace

const std::vector<std::string>& companyMarkerFiles() {
    static const std::vector<std::string> files = {"retodo.dat", "reindex.dat", "reInt.dat",
                                                   "vtos.dat",   "regen.dat",   "rsb.dat",
                                                   "mda.dat",    "recstock.dat"};
    return files;
}

void installMarkerWork(const std::string& marker, MarkerWork work) {
    // A second installation under the same name replaces the first.
    works()[marker] = std::move(work);
}

const MarkerWork* markerWork(const std::string& marker) {
    const auto found = works().find(marker);
    // An empty function counts as no work, so callers may call whatever a non-null pointer refers
    // to.
    return found == works().end() || !found->second ? nullptr : &found->second;
}

std::vector<std::string> runCompanyMarkers(const std::string& folder,
                                           platform::WindowHandle owner) {
    std::vector<std::string> ran;
    const std::filesystem::path dir(folder);
    for (const std::string& marker : companyMarkerFiles()) {
        const auto file = platform::findPath(dir, marker);
        if (marker == "reindex.dat") {
            if (!file && !SINECESITAORDENARDIR(folder, "ANALITICA.CDX")) continue;
            data::SERVIDORES* registry = data::OSERVIDORES();
            if (!registry) continue;
            closeTables();
            registry->REORDENATODOS();
            // A path ending in "/" has an empty last part: for "data/VYR012/" the name comes from
            // the parent path, for "data/VYR012" from the path itself. Both give "VYR012".
            common::PONVERSIONDIR(dir.filename().empty() ? dir.parent_path().filename().string()
                                                         : dir.filename().string());
            ran.push_back(marker);
            continue;
        }
        if (!file) continue;
        const MarkerWork* work = markerWork(marker);
        if (!work) continue;
        closeTables();
        // A refusal leaves the data as they were: the marker goes all the
        // same, as after work done.
        WorkEnd end = WorkEnd::NothingChanged;
        {
            common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
            if (guard.admitted()) end = (*work)(owner);
        }
        // Closes what the work opened, so the next marker starts with closed tables.
        closeTables();
        ran.push_back(marker);
        std::error_code error;
        // Deleted only after the work, so an interruption keeps the request. A failed deletion is
        // ignored, and the work then runs again at the next opening.
        if (end != WorkEnd::Unfinished) std::filesystem::remove(*file, error);
    }
    return ran;
}

}  // namespace vyr::shell
