#pragma once

#include <filesystem>

namespace vyr::dbf {

// Process-wide switches of the table driver. The program runs on one thread;
// these are plain settings read by every table at the moment of use.

// Hiding of deleted records: when on, navigation, seeks, LOCATE, key counts
// and COPYDB skip records marked deleted (GOTO still reaches them).
void setDeletedHidden(bool hidden);
bool deletedHidden();

// The share mode of opens that give none: exclusive when on, shared when off
// (the default).
void setExclusiveDefault(bool exclusive);
bool exclusiveDefault();

// The folder where tables opened by a relative name are looked for (empty:
// the current folder).
void setDefaultFolder(std::filesystem::path folder);
const std::filesystem::path& defaultFolder();

}  // namespace vyr::dbf
