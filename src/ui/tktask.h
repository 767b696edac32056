#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/process.h"

namespace vyr::ui {

// One external program: started once, then left running on its own
// (LAUNCHFREE) or waited for behind the wait window (LAUNCHWHILE), and asked
// whether it still runs and how it ended.
//
// The program is named by an absolute path and given an argument vector: it
// never goes through a shell, and the path and the arguments keep their
// letter case. A failed start (no such program, not executable, a relative
// path) is a failure: the task keeps the system's error text in LASTERROR,
// counts as not running and has no process id. A started program counts as
// running until it ends, whatever its exit status; how it ended (the exit
// status, or the signal that killed it) is reported apart.
class TKTASK {
public:
    // While the program runs RETURNCODE answers this status.
    static constexpr std::uint32_t kStillActive = 259;

    enum class End {
        NotStarted,  // never started, or the start failed
        Running,
        Exited,  // RETURNCODE is the exit status
        Killed,  // killSignal() is the signal that ended it
    };

    TKTASK() = default;

    // The program and its arguments. An empty program is ignored (an earlier
    // one stays).
    void COMMANDLINE(const std::filesystem::path& program, std::vector<std::string> arguments = {});
    // The program and its arguments as one line, for showing (arguments
    // with blanks in double quotes).
    std::string COMMANDLINE() const;
    const std::filesystem::path& PROGRAM() const { return program_; }
    const std::vector<std::string>& ARGUMENTS() const { return arguments_; }
    // Where the program starts (this process's folder when empty) and, when
    // given, an open descriptor of the program file whose contents run in
    // the program's place, whatever its name leads to by the start (the
    // descriptor must stay open until then; see platform::ChildProcess).
    void startIn(const std::filesystem::path& workingFolder, int programFile = -1);
    // A name for the task; COMMANDLINE sets it to the line. An empty name is
    // ignored.
    void TASKNAME(const std::string& name);
    const std::string& TASKNAME() const { return name_; }

    // Starts the program (a second start starts a second process and
    // forgets the first). Nothing happens without a program.
    TKTASK& LAUNCHFREE();
    TKTASK& CREATE() { return LAUNCHFREE(); }
    // Starts the program and waits behind the installed wait window, which
    // asks STILLRUNNING every `periodMs` and closes when the program has
    // ended or the user cancels (the program then keeps running).
    TKTASK& LAUNCHWHILE(int periodMs = 200);

    // Asks the system; true while the started program runs.
    bool ISTASK();
    bool STILLRUNNING() { return ISTASK(); }
    bool RUNNING() { return ISTASK(); }
    // Asks the system, then answers the exit status: kStillActive while the
    // program runs, its exit status once it exited, 128 plus the signal when
    // a signal ended it, 0 when it never started. A caller waiting for the
    // end asks STILLRUNNING: an ended program's status may exceed 100 too
    // (a killed one always does), so "above 100" never means "running".
    std::uint32_t RETURNCODE();
    // The status stored by the last question, without asking again.
    std::uint32_t NRETURNCODE() const { return status_; }
    // How the program ended, as the last question found it.
    End ENDED() const { return end_; }
    int killSignal() const { return process_.signal(); }
    // The process id (0 before a successful start); on this system the main
    // thread's id is the process id.
    std::uint32_t TASKID() const { return static_cast<std::uint32_t>(process_.pid()); }
    std::uint32_t PROCESSID() const { return TASKID(); }
    std::uint32_t THREADID() const { return TASKID(); }
    // The system's text of the failed start; empty when none failed.
    const std::string& LASTERROR() const { return lastError_; }

private:
    std::filesystem::path program_;
    std::vector<std::string> arguments_;
    std::string name_;
    std::string lastError_;
    std::filesystem::path workingFolder_;
    int programFile_ = -1;
    platform::ChildProcess process_;
    std::uint32_t status_ = 0;
    End end_ = End::NotStarted;
};

// The wait window of LAUNCHWHILE: shows itself over the active window, asks
// the task's STILLRUNNING every `periodMs` and returns when it is false or
// the user cancels. The windows library installs the program's; without one
// the task is polled behind the user interface's cancellable wait window.
using TaskWaiter = std::function<void(TKTASK& task, int periodMs)>;
TaskWaiter installTaskWaiter(TaskWaiter waiter);

}  // namespace vyr::ui
