/*
 * Runs a program through fork and execv with pipes on its standard streams, feeding it the input
 * first and then collecting its output until it closes. The other two functions build on this one.
 */
#include "support/run_program.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

namespace vyr::test {

int runProgram(const std::vector<std::string>& argv, std::string& output,
               const std::string& input) {
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // Both output streams share one pipe, so error text lands in `output` among the rest.
        dup2(out[1], 2);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    std::size_t done = 0;
    while (done < input.size()) {
        ssize_t w = write(in[1], input.data() + done, input.size() - done);
        if (w <= 0) break;
        done += static_cast<std::size_t>(w);
    }
    // Ends the child's input; Python, started with "-", reads its script up to this point.
    close(in[1]);
    output.clear();
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) output.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string outputOf(const std::vector<std::string>& argv) {
    std::string out;
    EXPECT_EQ(runProgram(argv, out), 0) << out;
    return out;
}

int runPython(const std::string& script, const std::vector<std::string>& args,
              std::string& output) {
    std::vector<std::string> argv{"/usr/bin/python3", "-"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, output, script);
}

}  // namespace vyr::test
