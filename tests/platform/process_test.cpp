/*
 * Runs real system programs through runProcess and checks what reaches the child, how its end is
 * reported and what stops it early. Output is sent to a file in a temporary folder and read back
 * from there. The meaning of the result's code depends on its status: an exit code, a signal
 * number, or an errno value when the child never started.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include "support/files.h"
#include "support/temp_dir.h"

using vyr::test::readFile;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using vyr::platform::ProcessOptions;
using vyr::platform::ProcessResult;
using vyr::platform::runProcess;
using Status = ProcessResult::Status;

TEST(Process, ArgumentsReachTheChildUnchanged) {
    vyr::test::TempDir dir;
    ProcessOptions options;
    options.standardOutput = dir / "out.txt";
    // printf repeats the format "%s|" for each argument after it, so a bar closes each one and the
    // empty argument shows up as a second bar in a row. The byte D1 arrives as UTF-8, C3 91.
    const std::vector<std::string> args = {
        "%s|",    "two words", "it's \"quoted\"", "$(touch " + (dir / "pwned").string() + ") ; *",
        "",
        "A\xD1O",  // Windows-1252 "AÑO"
    };
    ProcessResult r = runProcess("/usr/bin/printf", args, options);
    EXPECT_EQ(r.status, Status::Exited);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(readFile(dir / "out.txt"), "two words|it's \"quoted\"|$(touch " +
                                             (dir / "pwned").string() + ") ; *||A\xC3\x91O|");
    // The file would exist if a shell had expanded the $(touch ...) argument.
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(Process, ExitStatusSignalAndFailedStart) {
    struct Case {
        std::vector<std::string> args;
        Status status;
        int code;
    };
    // In the last case $$ is the shell's own process id, so it kills itself and the code is the
    // signal, 9.
    const Case cases[] = {
        {{"-c", "exit 0"}, Status::Exited, 0},
        {{"-c", "exit 3"}, Status::Exited, 3},
        {{"-c", "kill -9 $$"}, Status::Signalled, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        ProcessResult r = runProcess("/bin/sh", c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.succeeded(), c.status == Status::Exited && c.code == 0);
    }
    ProcessResult missing = runProcess("/nonexistent/program", {});
    EXPECT_EQ(missing.status, Status::NotStarted);
    EXPECT_EQ(missing.code, ENOENT);
    EXPECT_FALSE(missing.succeeded());
    EXPECT_EQ(runProcess("no-such-program-anywhere", {}).status, Status::NotStarted);
}

TEST(Process, SearchesPathForBareNamesAndStartsInTheWorkingFolder) {
    vyr::test::TempDir dir;
    ProcessOptions options;
    options.workingFolder = dir.path();
    options.standardOutput = dir / "pwd.txt";
    EXPECT_TRUE(runProcess("pwd", {}, options).succeeded());
    // The temporary folder may be reached through a link, so the resolved path is compared.
    EXPECT_EQ(readFile(dir / "pwd.txt"), fs::canonical(dir.path()).string() + "\n");
}

TEST(Process, OutputIsNeverWrittenThroughALink) {
    vyr::test::TempDir dir;
    vyr::test::writeFile(dir / "victim.txt", "keep");
    fs::create_symlink(dir / "victim.txt", dir / "out.txt");
    ProcessOptions options;
    options.standardOutput = dir / "out.txt";
    ProcessResult r = runProcess("/usr/bin/printf", {"written"}, options);
    EXPECT_EQ(r.status, Status::NotStarted);
    // ELOOP is the error open gives for a link under O_NOFOLLOW.
    EXPECT_EQ(r.code, ELOOP);
    EXPECT_EQ(readFile(dir / "victim.txt"), "keep");
}

TEST(Process, TimeoutAndCancelEndTheChild) {
    ProcessOptions timed;
    timed.timeout = 100ms;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(runProcess("/bin/sleep", {"30"}, timed).status, Status::TimedOut);

    int polls = 0;
    ProcessOptions cancelled;
    cancelled.pollInterval = 10ms;
    // True at the third poll; the count checked below shows that it is not asked again after that.
    cancelled.cancel = [&polls] { return ++polls == 3; };
    EXPECT_EQ(runProcess("/bin/sleep", {"30"}, cancelled).status, Status::Cancelled);
    EXPECT_EQ(polls, 3);
    // Covers both runs: each child would sleep for 30 seconds, so staying under 20 proves that
    // neither was waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}
