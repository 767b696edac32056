#pragma once

#include <filesystem>
#include <string>

#include "settings/rpargen.h"
#include "shell_root.h"

namespace vyr::test {

// An installed data root with companies 1 ("Uno") and 2 ("Antigua", marked
// historical), the program settings loaded and the backup destination set
// to the folder "copias" beside the root, written as the folder picker
// stores it (with a trailing "\").
struct BackupRoot : ShellRoot {
    BackupRoot();
    ~BackupRoot();

    std::filesystem::path destination() const { return dir.path() / "copias"; }
    std::string destinationSetting() const { return destination().string() + "\\"; }
    // Sets the destination setting to `folder` as typed.
    void setDestination(const std::string& folder) const;

private:
    // The program-wide settings as they were, put back when the root goes.
    settings::RPARGEN savedSettings_;
};

// Gives `file` the last-write time of that local date and time (how copies
// are dated in the questions that name them).
void setLocalWriteTime(const std::filesystem::path& file, int year, int month, int day, int hour,
                       int minute, int second);

}  // namespace vyr::test

namespace vyr::maintenance {

// A file of this instance's private work folder of the archive jobs.
std::filesystem::path work(const std::string& name);

}  // namespace vyr::maintenance
