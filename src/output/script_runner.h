#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"

namespace vyr::output {

// The gate every external script passes before it runs. The script is
// opened once, and every check looks at the file opened; a script runs only
// when all of these hold:
//  - it is a regular file inside the installed program folder (CARPETABIN),
//    links resolved, so no path can lead it out of that folder;
//  - it belongs to the owner of the program folder and neither its group nor
//    others may write it;
//  - the allow-list file kAllowListName in the script's own folder lists its
//    file name with the SHA-256 of the contents opened, one entry a line in
//    the form sha256sum writes ("<64 hex digits>  <name>", an optional "*"
//    before the name; lines starting with "#" and blank lines are skipped).
// What runs is the file opened and hashed (through /proc/self/fd), never the
// name looked up again, so swapping a link or the file between the check and
// the start runs nothing else. It is started in its own folder with an
// argument vector, never through a shell; a script finds that folder as its
// working folder ($0 names the descriptor, not the folder).

inline constexpr const char* kAllowListName = "permitidos.sha256";

// The lower-case hex SHA-256 of a file's contents; nothing when it cannot be
// read.
std::optional<std::string> fileSha256(const std::filesystem::path& file);

// Why `script` may not run, as the translated message shown to the user (it
// names the script); nothing when it may. `programFolder` is the installed
// program folder.
std::optional<std::string> scriptRefusal(const std::filesystem::path& script,
                                         const std::filesystem::path& programFolder);

struct ScriptRun {
    bool started = false;             // false: refused or could not start
    std::string refusal;              // the message when refused
    platform::ProcessResult process;  // how it ended when it started
    bool succeeded() const { return started && process.succeeded(); }
};

// Checks `script` against the program folder and its allow-list and, when it
// may run, runs it with `arguments` and waits; `cancel` is asked between
// polls (every `pollInterval`) and ends the script when it answers true. A
// refusal is returned, not shown: the caller tells the user.
ScriptRun runAllowedScript(const std::filesystem::path& script,
                           const std::filesystem::path& programFolder,
                           const std::vector<std::string>& arguments,
                           std::function<bool()> cancel = {},
                           std::chrono::milliseconds pollInterval = std::chrono::milliseconds(200));

// Checks `script` as runAllowedScript does and, when it may run, starts it
// with `arguments` in its own folder and leaves it running on its own.
struct ScriptStart {
    bool started = false;  // false: refused or could not start
    std::string refusal;   // the message when refused
};
ScriptStart startAllowedScript(const std::filesystem::path& script,
                               const std::filesystem::path& programFolder,
                               const std::vector<std::string>& arguments);

// Checks `script` as runAllowedScript does and, when it may run, starts it
// with `arguments` in its own folder and waits behind the wait window of
// ui::TKTASK::LAUNCHWHILE, which asks every `periodMs` whether it still runs.
// The wait ends when the script ends or when the user cancels it; a
// cancelled script is not stopped and goes on running on its own.
ScriptStart waitForAllowedScript(const std::filesystem::path& script,
                                 const std::filesystem::path& programFolder,
                                 const std::vector<std::string>& arguments, int periodMs = 200);

}  // namespace vyr::output
