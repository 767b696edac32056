/*
 * Sets up the data root and the process-wide settings the backup tests run on, puts the old
 * settings back at the end, and helps tests date files and name work files.
 */
#include "backup_root.h"

#include <chrono>
#include <ctime>

#include "data/fempresas.h"
#include "maintenance/zip_job.h"
#include "platform/directory.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::test {

BackupRoot::BackupRoot() : savedSettings_(settings::programSettings()) {
    addCompany(1, "Uno");
    addCompany(2, "Antigua");
    {
        data::FEMPRESAS list;
        list.GOTO(2);
        list.HISTORICO(true);
        list.CLOSE();
    }
    mark("VYR001", "3A");
    mark("Comun", "3A");
    // Loading comes before setDestination, which writes into the settings just loaded; the other
    // way round the load could replace the destination.
    settings::loadProgramSettings(root());
    std::filesystem::create_directories(destination());
    setDestination(destinationSetting());
}

BackupRoot::~BackupRoot() { settings::programSettings() = savedSettings_; }

void setLocalWriteTime(const std::filesystem::path& file, int year, int month, int day, int hour,
                       int minute, int second) {
    std::tm local{};
    // tm counts years from 1900 and months from 0, so 2024 and 3 become 124 and 2.
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value leaves it to mktime to work out whether daylight saving applies.
    local.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&local));
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::from_sys(when));
}

void BackupRoot::setDestination(const std::string& folder) const {
    settings::programSettings().DESTINOCS = folder;
}

}  // namespace vyr::test

namespace vyr::maintenance {

std::filesystem::path work(const std::string& name) {
    return platform::nativePath(workFolder() + name);
}

}  // namespace vyr::maintenance
