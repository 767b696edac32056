#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>

namespace vyr::dbf::test {

// Runs body in a child process; answers its pid. The child exits 0 when body
// returns true, 1 otherwise or on an exception (printed).
template <typename F>
pid_t child(F body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body() ? 0 : 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child %d: %s\n", int(getpid()), e.what());
        } catch (...) {
            std::fprintf(stderr, "child %d: unknown exception\n", int(getpid()));
        }
        _exit(code);
    }
    return pid;
}

// Waits for the child; true when it exited with 0.
inline bool succeeded(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A pipe for telling a child or the parent that a step is done.
class Signal {
public:
    Signal() {
        if (::pipe(fd_) != 0) fd_[0] = fd_[1] = -1;
    }
    ~Signal() {
        ::close(fd_[0]);
        ::close(fd_[1]);
    }
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    bool send() { return ::write(fd_[1], "s", 1) == 1; }
    // Blocks until a send, or answers false when every writer has gone.
    bool wait() {
        char c;
        return ::read(fd_[0], &c, 1) == 1;
    }

private:
    int fd_[2];
};

}  // namespace vyr::dbf::test
