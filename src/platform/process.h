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
    // An open descriptor of the program file: when set, the child runs what
    // it holds (through /proc/self/fd), whatever the program's name leads
    // to by then, and the name serves only as the child's argv[0]. A script
    // then finds itself at "/proc/self/fd/" + the descriptor; it starts in
    // `workingFolder`.
    int programFile = -1;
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
// this process (a session of its own; reaped by later starts and polls).
// With `programFile` (an open descriptor of the program file) the child runs
// what that descriptor holds, as ProcessOptions::programFile. True when it
// started.
bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder = {}, int programFile = -1);

// The system's text for an errno, in Windows-1252 ("" for 0).
std::string systemErrorText(int error);

// A program started without waiting for it, which this process asks about
// when it likes (a wait window's timer, a polling loop). It is started by an
// absolute path with an argument vector, never through a shell, and is
// reaped as soon as a poll finds it ended. A child still running when its
// object goes is reaped by later starts and polls of any ChildProcess, so
// it never stays a zombie past them.
class ChildProcess {
public:
    enum class State {
        NotStarted,  // never started, or the start failed (startError())
        Running,
        Exited,     // exitCode() holds the exit status
        Signalled,  // signal() holds the signal that ended it
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts `program` (an absolute path; a relative one fails with EINVAL)
    // with `arguments`, in `workingFolder` (this process's folder when empty)
    // and this process's environment; with `programFile` (an open descriptor
    // of the program file) the child runs what that descriptor holds, as
    // ProcessOptions::programFile. A child started earlier by this object is
    // let go first (reaped later). False when the start failed: startError()
    // then holds the errno.
    bool start(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const std::filesystem::path& workingFolder = {}, int programFile = -1);
    // Asks the system, without waiting, whether the child still runs.
    State poll();
    State state() const { return state_; }
    int exitCode() const { return exitCode_; }
    int signal() const { return signal_; }
    int startError() const { return startError_; }
    // The child's process id (0 before a successful start).
    long pid() const { return pid_; }

private:
    void release();

    long pid_ = 0;
    State state_ = State::NotStarted;
    int exitCode_ = 0;
    int signal_ = 0;
    int startError_ = 0;
};

}  // namespace vyr::platform
