#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <cerrno>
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
    std::vector<std::string> args;
    args.reserve(arguments.size() + 1);
    args.push_back(program.string());
    for (const std::string& a : arguments) args.push_back(toSystem(a));
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    FileActions fa;
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&fa.actions, options.workingFolder.c_str());
    if (!options.standardOutput.empty())
        posix_spawn_file_actions_addopen(&fa.actions, STDOUT_FILENO, options.standardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600);

    pid_t pid = 0;
    const bool searchPath = !program.has_parent_path();
    const int rc =
        searchPath
            ? ::posix_spawnp(&pid, program.c_str(), &fa.actions, nullptr, argv.data(), environ)
            : ::posix_spawn(&pid, program.c_str(), &fa.actions, nullptr, argv.data(), environ);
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

bool startDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingFolder) {
    QStringList args;
    for (const std::string& a : arguments) args << toQString(a);
    return QProcess::startDetached(QString::fromStdString(program.string()), args,
                                   QString::fromStdString(workingFolder.string()));
}

}  // namespace vyr::platform
