/*
 * Starts a program with posix_spawn, its error output going to a file and its standard output
 * discarded, and collects its exit status. status_ stays at -1 until running() reaps the process;
 * signal, wait and the destructor rely on that to tell a live child from a finished one.
 */
#include "support/child.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace vyr::test {

Child::Child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
             const std::map<std::string, std::string>& env,
             const std::filesystem::path& errorFile) {
    std::vector<std::string> args{program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers refer into args, which must not change from here until the spawn; the null ends
    // the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> all;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        auto eq = entry.find('=');
        if (eq != std::string::npos) all[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    // Values given by the caller replace inherited ones of the same name.
    for (const auto& [k, v] : env) all[k] = v;
    std::vector<std::string> entries;
    for (const auto& [k, v] : all) entries.push_back(k + "=" + v);
    std::vector<char*> envp;
    for (std::string& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() {
    // Waiting after the kill reaps the process, so no zombie is left behind.
    if (pid_ > 0 && status_ == -1) {
        ::kill(pid_, SIGKILL);
        wait(std::chrono::seconds(5));
    }
}

void Child::signal(int number) {
    if (pid_ > 0 && status_ == -1) ::kill(pid_, number);
}

bool Child::running() {
    if (pid_ <= 0 || status_ != -1) return false;
    int raw = 0;
    pid_t r = ::waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
        // A child ended by a signal gives 128 plus its number: SIGKILL, 9, gives 137.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return false;
    }
    return true;
}

int Child::wait(std::chrono::milliseconds limit) {
    // The result is still -1 when the limit passes first.
    waitFor([this] { return !running(); }, limit);
    return status_;
}

}  // namespace vyr::test
