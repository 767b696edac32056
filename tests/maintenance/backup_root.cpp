#include "backup_root.h"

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
    settings::loadProgramSettings(root());
    std::filesystem::create_directories(destination());
    setDestination(destinationSetting());
}

BackupRoot::~BackupRoot() { settings::programSettings() = savedSettings_; }

void BackupRoot::setDestination(const std::string& folder) const {
    settings::programSettings().DESTINOCS = folder;
}

}  // namespace vyr::test

namespace vyr::maintenance {

std::filesystem::path work(const std::string& name) {
    return platform::nativePath(workFolder() + name);
}

}  // namespace vyr::maintenance
