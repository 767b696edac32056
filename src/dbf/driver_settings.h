#pragma once

#include <filesystem>
#include <functional>
#include <string>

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

// What the driver tells the user, each once a process, through the handler
// the program installs (none installed: nothing is said).
enum class Notice {
    // The file system of `file` keeps no whole-file locks (they fail, or
    // another open of the file does not see them): there, other engines'
    // exclusive opens of a table are not seen, nor are this driver's by them.
    NoWholeFileLocks,
};
// The handler gets the notice, the file it arose on and the text to show
// (Windows-1252).
using NoticeHandler =
    std::function<void(Notice notice, const std::filesystem::path& file, const std::string& text)>;
void setNoticeHandler(NoticeHandler handler);
// Hands the notice to the handler, if any.
void notify(Notice notice, const std::filesystem::path& file);

}  // namespace vyr::dbf
