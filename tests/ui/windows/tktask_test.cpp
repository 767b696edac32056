/*
 * Starts real child programs through TKTASK and checks how their end, exit code and start errors
 * are reported, then how the wait window follows them. A test sets the command line, launches, and
 * asks the task until it has ended before reading its result. LAUNCHFREE returns at once, while
 * LAUNCHWHILE returns when the program has ended or the user cancels the wait. The waiter is a
 * global hook, so the test that installs one also removes it.
 */
#include "ui/tktask.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/procesando.h"

namespace ui = vyr::ui;
namespace fs = std::filesystem;

namespace {

// Asks the task until it has ended; false when it still runs after a long
// bound (a hung child, not a slow machine).
bool waitForEnd(ui::TKTASK& task) {
    return vyr::test::waitFor([&] { return !task.STILLRUNNING(); });
}

struct EndCase {
    const char* name;
    std::vector<std::string> arguments;
    ui::TKTASK::End end;
    std::uint32_t code;
};

// The way a program ended and its code are separate answers. In the last case the shell kills
// itself ($$ is its own process id), and the code follows the shells' habit of 128 plus the
// signal: 128 + 9 = 137.
TEST(Launcher, EndsWhateverTheExitStatusAndReportsItApart) {
    for (const EndCase& c : std::vector<EndCase>{
             {"zero", {"-c", "exit 0"}, ui::TKTASK::End::Exited, 0},
             {"one", {"-c", "exit 1"}, ui::TKTASK::End::Exited, 1},
             {"three", {"-c", "exit 3"}, ui::TKTASK::End::Exited, 3},
             {"killed", {"-c", "kill -KILL $$"}, ui::TKTASK::End::Killed, 128 + SIGKILL},
         }) {
        ui::TKTASK task;
        task.COMMANDLINE("/bin/sh", c.arguments);
        task.LAUNCHFREE();
        EXPECT_TRUE(task.LASTERROR().empty()) << c.name;
        EXPECT_NE(task.TASKID(), 0u) << c.name;
        // The codes below are final once the program has ended; before that RETURNCODE() answers
        // kStillActive.
        ASSERT_TRUE(waitForEnd(task)) << c.name;
        EXPECT_EQ(task.ENDED(), c.end) << c.name;
        EXPECT_EQ(task.RETURNCODE(), c.code) << c.name;
        EXPECT_EQ(task.NRETURNCODE(), c.code) << c.name;
        EXPECT_FALSE(task.RUNNING()) << c.name;
    }
}

TEST(Launcher, RunningProgramAnswersStillActiveUntilKilledFromOutside) {
    ui::TKTASK task;
    task.COMMANDLINE("/bin/sleep", {"60"});
    task.LAUNCHFREE();
    EXPECT_TRUE(task.STILLRUNNING());
    EXPECT_EQ(task.RETURNCODE(), ui::TKTASK::kStillActive);
    // TASKID() is the system's process id, so the signal comes from outside the task, which must
    // notice it by itself.
    ASSERT_EQ(::kill(static_cast<pid_t>(task.TASKID()), SIGTERM), 0);
    ASSERT_TRUE(waitForEnd(task));
    EXPECT_EQ(task.ENDED(), ui::TKTASK::End::Killed);
    EXPECT_EQ(task.killSignal(), SIGTERM);
}

TEST(Launcher, FailedStartsKeepTheSystemsTextAndCountAsEnded) {
    struct Case {
        fs::path program;
        std::string error;
    };
    // A missing file, a bare name and a directory. "sh" fails although the shell exists, because a
    // name without a path is refused and not searched for.
    for (const Case& c : std::vector<Case>{{"/no/such/program", "No such file or directory"},
                                           {"sh", "Invalid argument"},
                                           {"/etc", "Permission denied"}}) {
        ui::TKTASK task;
        task.COMMANDLINE(c.program);
        task.LAUNCHFREE();
        EXPECT_EQ(task.LASTERROR(), c.error) << c.program;
        EXPECT_EQ(task.TASKID(), 0u);
        EXPECT_FALSE(task.STILLRUNNING());
        // The code is 0, as after a successful run; ENDED() is what tells a failed start from one.
        EXPECT_EQ(task.RETURNCODE(), 0u);
        EXPECT_EQ(task.ENDED(), ui::TKTASK::End::NotStarted);
    }
}

TEST(Launcher, ArgumentsReachTheProgramWholeAndInTheirCase) {
    vyr::test::TempDir dir;
    const fs::path script = dir / "MiEco.sh";
    const fs::path out = dir / "Salida.txt";
    {
        // The inner block closes the script before it is launched; Linux refuses to execute a file
        // still open for writing.
        std::ofstream f(script);
        f << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$1\"\n";
    }
    fs::permissions(script, fs::perms::owner_all);
    ui::TKTASK task;
    // No shell stands between the task and the program, so "$HOME;Rm *" must arrive unexpanded and
    // as one argument.
    task.COMMANDLINE(script, {out.string(), "Hola Mundo", "$HOME;Rm *", "'\"x"});
    // In the displayed name, arguments with a blank get double quotes; the last one has none and
    // stays bare, quotes and all.
    EXPECT_EQ(task.TASKNAME(),
              script.string() + ' ' + out.string() + " \"Hola Mundo\" \"$HOME;Rm *\" '\"x");
    // An empty program name makes the call do nothing: the four arguments set before are still
    // there.
    task.COMMANDLINE("", {"lost"});
    EXPECT_EQ(task.ARGUMENTS().size(), 4u);
    task.LAUNCHFREE();
    ASSERT_TRUE(waitForEnd(task));
    EXPECT_EQ(task.RETURNCODE(), 0u);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    // The script also prints its first argument, which is the output file's own path.
    EXPECT_EQ(text.str(), out.string() + "\nHola Mundo\n$HOME;Rm *\n'\"x\n");
}

TEST(Launcher, FreshTaskAnswersZeroWithoutStarting) {
    ui::TKTASK task;
    EXPECT_EQ(task.NRETURNCODE(), 0u);
    task.LAUNCHFREE();
    EXPECT_EQ(task.TASKID(), 0u);
    EXPECT_TRUE(task.LASTERROR().empty());
    EXPECT_FALSE(task.STILLRUNNING());
}

class WaitWindow : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
};

TEST_F(WaitWindow, ClosesOnceTheProgramHasEndedWithAnyStatus) {
    for (const char* exit : {"exit 2", "exit 0"}) {
        ui::TKTASK task;
        task.COMMANDLINE("/bin/sh", {"-c", exit});
        // Returns after the wait window has closed, which must happen for status 2 as well as for
        // 0.
        ui::LAUNCHWHILE(task, nullptr, 20);
        EXPECT_FALSE(task.STILLRUNNING());
        EXPECT_EQ(task.ENDED(), ui::TKTASK::End::Exited);
    }
}

TEST_F(WaitWindow, MissingProgramClosesAtTheFirstTick) {
    ui::TKTASK task;
    task.COMMANDLINE("/no/such/program");
    // With no program to wait for, the window must still close by itself, or this call would never
    // return.
    ui::LAUNCHWHILE(task, nullptr, 20);
    EXPECT_EQ(task.RETURNCODE(), 0u);
    EXPECT_FALSE(task.LASTERROR().empty());
}

TEST_F(WaitWindow, CancelLeavesTheProgramRunning) {
    ui::TKTASK task;
    task.COMMANDLINE("/bin/sleep", {"60"});
    bool flat = false;
    vyr::test::whenModalShows([&flat](QWidget* w) {
        // Its one button is flat.
        if (auto* cancel = w->findChild<QPushButton*>(QStringLiteral("CANCELAR")))
            flat = cancel->isFlat();
        EXPECT_TRUE(vyr::test::grabToArtifact(w, QStringLiteral("procesando")));
        vyr::test::clickButton(w, "CANCELAR");
    });
    ui::installTaskWaitWindow();
    task.LAUNCHWHILE(20);
    // Removes the hook, so that later tests get the user interface's own wait again.
    ui::installTaskWaiter({});
    EXPECT_TRUE(flat);
    // Cancelling ends the waiting, not the program. The test then has to kill the sleep itself and
    // wait for its end, so that no child is left behind.
    EXPECT_TRUE(task.STILLRUNNING());
    ::kill(static_cast<pid_t>(task.TASKID()), SIGKILL);
    EXPECT_TRUE(waitForEnd(task));
}

TEST(Launcher, WithoutAWaitWindowTheUserInterfacesWaitIsCancellable) {
    vyr::test::ScriptedUserInterface scripted;
    // No window is installed here, so LAUNCHWHILE waits through the scripted interface, which
    // cancels; the sleep runs on as before.
    scripted.cancelWaitAt(1);
    ui::TKTASK task;
    task.COMMANDLINE("/bin/sleep", {"60"});
    task.LAUNCHWHILE(10);
    EXPECT_FALSE(scripted.waitIsOpen());
    EXPECT_TRUE(task.STILLRUNNING());
    ::kill(static_cast<pid_t>(task.TASKID()), SIGKILL);
    EXPECT_TRUE(waitForEnd(task));
}

}  // namespace
