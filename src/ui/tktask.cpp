/*
 * Starts an external program through a ChildProcess and turns each poll of it into two stored
 * values, a status and an end state. STILLRUNNING and RETURNCODE both go through ISTASK, so the
 * stored values are as old as the last such question. Waiting is a loop around that question, run
 * by the installed waiter or, without one, behind the user interface's wait window.
 */
#include "ui/tktask.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/user_interface.h"
#include "runtime/service_hook.h"

namespace vyr::ui {

namespace {

runtime::ServiceHook<TaskWaiter> installedWaiter;

// Without a wait window of the program: the user interface's own wait
// window, whose cancel button stops the waiting (not the program).
void waitBehindUserInterface(TKTASK& task, int periodMs) {
    platform::UserInterface& ui = platform::ui();
    ui.waitOpen("", task.TASKNAME(), true);
    // The task is asked before the first sleep, so one that is not running ends the wait at once.
    while (task.STILLRUNNING() && !ui.waitCancelled())
        std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
    ui.waitClose();
}

}  // namespace

TaskWaiter installTaskWaiter(TaskWaiter waiter) {
    return installedWaiter.install(std::move(waiter));
}

void TKTASK::COMMANDLINE(const std::filesystem::path& program, std::vector<std::string> arguments) {
    if (program.empty()) return;
    program_ = program;
    arguments_ = std::move(arguments);
    // Replaces a name given earlier, so TASKNAME has to be called after this.
    name_ = COMMANDLINE();
}

std::string TKTASK::COMMANDLINE() const {
    std::string line = program_.string();
    // The arguments "x" and "a b" give: program x "a b". The start uses the vector, not this line.
    for (const std::string& a : arguments_)
        line += a.find(' ') == std::string::npos ? ' ' + a : " \"" + a + '"';
    return line;
}

void TKTASK::startIn(const std::filesystem::path& workingFolder, int programFile) {
    workingFolder_ = workingFolder;
    programFile_ = programFile;
}

void TKTASK::TASKNAME(const std::string& name) {
    if (!name.empty()) name_ = name;
}

TKTASK& TKTASK::LAUNCHFREE() {
    if (program_.empty()) return *this;
    lastError_.clear();
    status_ = 0;
    if (process_.start(program_, arguments_, workingFolder_, programFile_)) {
        end_ = End::Running;
    } else {
        end_ = End::NotStarted;
        lastError_ = platform::systemErrorText(process_.startError());
    }
    return *this;
}

TKTASK& TKTASK::LAUNCHWHILE(int periodMs) {
    LAUNCHFREE();
    // The waiter is called after a failed start too.
    if (installedWaiter.get())
        installedWaiter.get()(*this, periodMs);
    else
        waitBehindUserInterface(*this, periodMs);
    return *this;
}

bool TKTASK::ISTASK() {
    switch (process_.poll()) {
        case platform::ChildProcess::State::Running:
            status_ = kStillActive;
            end_ = End::Running;
            return true;
        case platform::ChildProcess::State::Exited:
            status_ = static_cast<std::uint32_t>(process_.exitCode());
            end_ = End::Exited;
            return false;
        case platform::ChildProcess::State::Signalled:
            // Signal 9 gives 137.
            status_ = 128u + static_cast<std::uint32_t>(process_.signal());
            end_ = End::Killed;
            return false;
        case platform::ChildProcess::State::NotStarted:
            break;
    }
    // An exit status may be 0 too; ENDED tells the two cases apart.
    status_ = 0;
    end_ = End::NotStarted;
    return false;
}

std::uint32_t TKTASK::RETURNCODE() {
    ISTASK();
    return status_;
}

}  // namespace vyr::ui
