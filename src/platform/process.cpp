#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <cerrno>
#include <system_error>
#include <thread>

#include "platform/system_text.h"

extern char** environ;

namespace vyr::platform {

namespace {

using Clock = std::chrono::steady_clock;

// Owns the posix_spawn file actions for the life of one start.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

ProcessResult statusOf(int status) {
    if (WIFEXITED(status)) return {ProcessResult::Status::Exited, WEXITSTATUS(status)};
    return {ProcessResult::Status::Signalled, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// The argv of a child: the program, then the arguments in the system's
// encoding, then the closing null.
class ArgumentVector {
public:
    ArgumentVector(const std::filesystem::path& program,
                   const std::vector<std::string>& arguments) {
        texts_.reserve(arguments.size() + 1);
        texts_.push_back(program.string());
        for (const std::string& a : arguments) texts_.push_back(toSystem(a));
        for (std::string& t : texts_) pointers_.push_back(t.data());
        pointers_.push_back(nullptr);
    }
    char* const* data() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<char*> pointers_;
};

enum class Reaped { Ended, Running, Lost };

// Waits up to `limit` for `pid` to end.
Reaped reapWithin(pid_t pid, Clock::duration limit, int& status) {
    const auto end = Clock::now() + limit;
    for (;;) {
        pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return Reaped::Ended;
        if (r < 0 && errno != EINTR) return Reaped::Lost;
        if (Clock::now() >= end) return Reaped::Running;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Children whose objects went while they ran, reaped whenever a child
// process starts or is polled.
std::vector<pid_t>& orphans() {
    static std::vector<pid_t> pids;
    return pids;
}

void reapOrphans() {
    std::vector<pid_t>& pids = orphans();
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

// The path by which a child runs the program held by `programFile`, and
// the file action that keeps that descriptor open across the child's exec.
std::string programPath(const std::filesystem::path& program, int programFile,
                        posix_spawn_file_actions_t& actions) {
    if (programFile < 0) return program.string();
    // The same number on both sides clears FD_CLOEXEC in the child only.
    posix_spawn_file_actions_adddup2(&actions, programFile, programFile);
    return "/proc/self/fd/" + std::to_string(programFile);
}

void endChild(pid_t pid) {
    int status = 0;
    ::kill(pid, SIGTERM);
    if (reapWithin(pid, std::chrono::seconds(2), status) != Reaped::Running) return;
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, const ProcessOptions& options) {
    ArgumentVector argv(program, arguments);

    FileActions fa;
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&fa.actions, options.workingFolder.c_str());
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(&fa.actions, STDOUT_FILENO, options.standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);

    pid_t pid = 0;
    const std::string path = programPath(program, options.programFile, fa.actions);
    const bool searchPath = options.programFile < 0 && !program.has_parent_path();
    const int rc =
        searchPath ? ::posix_spawnp(&pid, path.c_str(), &fa.actions, nullptr, argv.data(), environ)
                   : ::posix_spawn(&pid, path.c_str(), &fa.actions, nullptr, argv.data(), environ);
    if (rc != 0) return {ProcessResult::Status::NotStarted, rc};

    const auto started = Clock::now();
    for (;;) {
        int status = 0;
        switch (reapWithin(pid, options.pollInterval, status)) {
            case Reaped::Ended:
                return statusOf(status);
            case Reaped::Lost:
                // Someone else reaped the child: its status is unknown, so it
                // must not pass for a success.
                return {ProcessResult::Status::Signalled, 0};
            case Reaped::Running:
                break;
        }
        if (options.cancel && options.cancel()) {
            endChild(pid);
            return {ProcessResult::Status::Cancelled, 0};
        }
        if (options.timeout && Clock::now() - started >= *options.timeout) {
            endChild(pid);
            return {ProcessResult::Status::TimedOut, 0};
        }
    }
}

std::string systemErrorText(int error) {
    if (error == 0) return {};
    return fromSystem(std::generic_category().message(error));
}

ChildProcess::~ChildProcess() { release(); }

void ChildProcess::release() {
    if (state_ == State::Running && pid_ > 0) orphans().push_back(static_cast<pid_t>(pid_));
    reapOrphans();
    pid_ = 0;
    state_ = State::NotStarted;
    exitCode_ = signal_ = startError_ = 0;
}

bool ChildProcess::start(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder, int programFile) {
    release();
    if (!program.is_absolute()) {
        startError_ = EINVAL;
        return false;
    }
    ArgumentVector argv(program, arguments);
    FileActions fa;
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&fa.actions, workingFolder.c_str());
    const std::string path = programPath(program, programFile, fa.actions);
    pid_t pid = 0;
    const int rc = ::posix_spawn(&pid, path.c_str(), &fa.actions, nullptr, argv.data(), environ);
    if (rc != 0) {
        startError_ = rc;
        return false;
    }
    pid_ = pid;
    state_ = State::Running;
    return true;
}

ChildProcess::State ChildProcess::poll() {
    reapOrphans();
    if (state_ != State::Running) return state_;
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(static_cast<pid_t>(pid_), &status, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (r == 0) return state_;
    if (r < 0) {
        // Reaped by someone else: it ended, how is unknown.
        state_ = State::Signalled;
        return state_;
    }
    if (WIFEXITED(status)) {
        state_ = State::Exited;
        exitCode_ = WEXITSTATUS(status);
    } else {
        state_ = State::Signalled;
        signal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return state_;
}

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder, int programFile) {
    if (programFile >= 0) {
        ArgumentVector argv(program, arguments);
        FileActions fa;
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&fa.actions, workingFolder.c_str());
        const std::string path = programPath(program, programFile, fa.actions);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        pid_t pid = 0;
        const int rc =
            ::posix_spawn(&pid, path.c_str(), &fa.actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        if (rc != 0) return false;
        reapOrphans();
        orphans().push_back(pid);
        return true;
    }
    QStringList args;
    for (const std::string& a : arguments) args << toQString(a);
    return QProcess::startDetached(QString::fromStdString(program.string()), args,
                                   QString::fromStdString(workingFolder.string()));
}

}  // namespace vyr::platform
