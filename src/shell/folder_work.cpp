/*
 * Guards that change shared state of the table layer in their constructors and put it back in
 * their destructors. Since each restores what it found, nested ones must end in reverse order of
 * creation.
 */
#include "shell/folder_work.h"

#include "data/servidores.h"
#include "dbf/driver_settings.h"
#include "platform/paths.h"

namespace vyr::shell {

FolderWork::FolderWork(std::string folder, std::string name)
    : folder_(std::move(folder)), name_(std::move(name)) {
    previous_ = data::installCompanyContext(this);
    previousFolder_ = dbf::defaultFolder();
    // A folder without a local path leaves the default folder unchanged.
    if (std::optional<std::filesystem::path> local = platform::localPath(folder_))
        dbf::setDefaultFolder(*local);
}

FolderWork::~FolderWork() {
    dbf::setDefaultFolder(previousFolder_);
    data::installCompanyContext(previous_);
}

RegistryInUse::RegistryInUse() : registry_(data::OSERVIDORES()) {
    if (!registry_) {
        own_ = std::make_unique<data::SERVIDORES>();
        registry_ = own_.get();
    }
}

// Defined here because destroying own_ needs the complete SERVIDORES type, which the header only
// declares.
RegistryInUse::~RegistryInUse() = default;

ExclusiveOpening::ExclusiveOpening() : previous_(dbf::exclusiveDefault()) {
    dbf::setExclusiveDefault(true);
}

ExclusiveOpening::~ExclusiveOpening() { dbf::setExclusiveDefault(previous_); }

}  // namespace vyr::shell
