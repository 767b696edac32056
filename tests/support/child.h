#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/files.h"

namespace vyr::test {

// A child process started for a test, with its standard error captured in a
// file. It is killed and reaped when the object goes, if still running.
class Child {
public:
    // Starts `program` with `arguments`, the current environment plus `env`.
    Child(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          const std::map<std::string, std::string>& env, const std::filesystem::path& errorFile);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // Sends a signal.
    void signal(int number);
    // Waits for the end; the exit status, 128 + signal for a signal, -1 when
    // it did not end in time.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(20));
    bool running();

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

}  // namespace vyr::test
