#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vyr::platform {

// Starting other programs. A program is always started with an argument
// vector, never through a shell: each argument reaches the child as one
// argument, spaces, quotes and shell signs included. Arguments are
// Windows-1252 texts and reach the child in UTF-8; `program` is a local path,
// or a bare name looked up in PATH.

struct ProcessOptions {
    // Folder the child starts in; empty for the current one.
    std::filesystem::path workingFolder;
    // The child's standard output goes to this file (created or emptied,
    // permissions 0600); empty to share this process's. A symbolic link there
    // is never followed: the child is not started (NotStarted, ELOOP).
    std::filesystem::path standardOutput;
    // Longest wait; the child is ended when it is over.
    std::optional<std::chrono::milliseconds> timeout;
    // Asked between waits (it may let a wait window handle its events); true
    // ends the child.
    std::function<bool()> cancel;
    std::chrono::milliseconds pollInterval{50};
};

struct ProcessResult {
    enum class Status {
        Exited,      // `code` is the exit status
        Signalled,   // `code` is the signal that ended it
        NotStarted,  // `code` is the errno of the failed start
        TimedOut,    // ended by this process after the timeout
        Cancelled,   // ended by this process because `cancel` said so
    };
    Status status = Status::NotStarted;
    int code = 0;
    bool succeeded() const { return status == Status::Exited && code == 0; }
};

// Starts `program` with `arguments` and waits for it to end. A child ended for
// a timeout or a cancel is asked to stop (SIGTERM), then killed after two
// seconds; it is always reaped before this returns.
ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

// Starts `program` without waiting for it and without leaving it attached to
// this process. True when it started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder = {});

}  // namespace vyr::platform
