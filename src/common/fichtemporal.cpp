/*
 * Makes names for temporary files and reserves them by creating the files. FICHTEMPORAL chooses
 * the folder and user number, and temporaryFileIn counts up until a name is free.
 */
#include "common/fichtemporal.h"

#include "core/clred.h"
#include "core/globals.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "runtime/error.h"

namespace vyr::common {

// User 3 might get "T3_17.dbf"; if that name is taken, createExclusive answers false and 18 is
// tried.
std::string temporaryFileIn(std::string_view folder, std::string_view extension, int userNumber) {
    // Shared by all folders and extensions and not locked, so calls must not run at the same time.
    static long long counter = 0;
    const std::string prefix =
        platform::withTrailingSeparator(folder) + "T" + std::to_string(userNumber) + "_";
    for (;;) {
        const std::string name = prefix + std::to_string(++counter) + "." + std::string(extension);
        const std::string local = platform::nativePath(name);
        try {
            if (local.empty() || platform::createExclusive(local, true)) return name;
        } catch (const runtime::Error&) {
            // Another number would not help in a folder that refuses files, and the loop would not
            // end.
            return name;
        }
    }
}

std::string FICHTEMPORAL(std::string_view extension) {
    const core::CLRED* net = core::clred();
    const int userNumber = net ? net->NUMUSUARIO : 0;
    std::string folder = core::CARPETATMP;
    // If CARPETATMP is not found on disk, its name is used unchanged.
    if (const auto local = platform::findPath(folder)) {
        try {
            folder = platform::storedPath(platform::instanceTempFolder(*local));
        } catch (const runtime::Error&) {
            // Without a private folder the shared one still gives unique
            // names, since every name is created exclusively.
        }
    }
    return temporaryFileIn(folder, extension, userNumber);
}

std::string DBFTEMPORAL() { return FICHTEMPORAL("dbf"); }

void BORRATMP() {
    // An unset folder must never turn into the root folder.
    if (!core::CARPETATMP.empty()) platform::BORRADIREXT(core::CARPETATMP, "*");
}

}  // namespace vyr::common
