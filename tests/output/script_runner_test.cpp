/*
 * Writes small shell scripts into a temporary program folder and checks which of them the runner
 * starts, how their arguments arrive and what a refusal says. A test usually writes a script,
 * lists it with ProgramFolder::allow, calls runAllowedScript or waitForAllowedScript, and then
 * looks at the returned state and at the files the script left. Those files are the real proof,
 * because a refused script must leave none. The later tests swap the script while it is being run,
 * or replace the task waiter to see what happens during the wait.
 */
#include "output/script_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "output_fixture.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "ui/tktask.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;

TEST(ScriptRunner, HashIsTheSha256OfTheContents) {
    vyr::test::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, so the three bytes are on
    // disk before they are hashed.
    std::ofstream(dir / "abc") << "abc";
    EXPECT_EQ(fileSha256(dir / "abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // A file that cannot be found gives an empty result instead of a digest.
    EXPECT_FALSE(fileSha256(dir / "missing"));
}

TEST(ScriptRunner, AllowedScriptRunsWithItsArgumentsUnsplit) {
    ProgramFolder folder;
    const fs::path script = folder.runnerFolder() / "eco.sh";
    // The shell repeats the printf format for each argument, so every bar marks where one argument
    // ended. Three arguments must give three bars; splitting "a b" would add a fourth.
    ProgramFolder::writeScript(script, "printf '%s|' \"$@\" > \"$PWD/args\"; exit 0");
    ProgramFolder::allow(script);
    const ScriptRun run =
        runAllowedScript(script, folder.bin(), {"a b", "$(touch hacked)", "; rm -rf x"});
    ASSERT_TRUE(run.succeeded()) << run.refusal;
    EXPECT_EQ(vyr::test::readFile(folder.runnerFolder() / "args"),
              "a b|$(touch hacked)|; rm -rf x|");
    // A shell evaluating the second argument would have created this file, so its absence shows
    // that the text stayed plain data.
    EXPECT_FALSE(fs::exists(folder.runnerFolder() / "hacked"));
}

TEST(ScriptRunner, FailingScriptIsReportedAsFailed) {
    ProgramFolder folder;
    const fs::path script = folder.runnerFolder() / "falla.sh";
    ProgramFolder::writeScript(script, "exit 3");
    ProgramFolder::allow(script);
    const ScriptRun run = runAllowedScript(script, folder.bin(), {});
    // Starting and succeeding are separate answers: exit code 3 still counts as started, and the
    // code is kept for the caller.
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.succeeded());
    EXPECT_EQ(run.process.code, 3);
}

// Each case prepares one way a script must be refused; the script would
// leave a mark file if it ran.
struct RefusalCase {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // Prepares the script and answers its path.
    fs::path (*prepare)(ProgramFolder&, const fs::path& outside);
    // A piece of the expected message, in the encoding of this source; the test converts it with
    // w1252 before searching.
    const char* says;
};

// Found by GoogleTest through the argument's namespace; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const char* kMarkBody = "touch \"$PWD/ran\"";

const RefusalCase kRefusals[] = {
    {"Unlisted",
     [](ProgramFolder& f, const fs::path&) {
         const fs::path s = f.runnerFolder() / "nolistado.sh";
         ProgramFolder::writeScript(s, kMarkBody);
         return s;
     },
     "no está autorizado"},
    {"WrongHash",
     [](ProgramFolder& f, const fs::path&) {
         const fs::path s = f.runnerFolder() / "cambiado.sh";
         ProgramFolder::writeScript(s, kMarkBody);
         // Has the length of a SHA-256 in hexadecimal but does not match the contents, so the
         // comparison itself has to fail.
         ProgramFolder::allow(s, std::string(64, 'a'));
         return s;
     },
     "ha cambiado"},
    {"ChangedAfterListing",
     [](ProgramFolder& f, const fs::path&) {
         const fs::path s = f.runnerFolder() / "tocado.sh";
         ProgramFolder::writeScript(s, "exit 0");
         ProgramFolder::allow(s);
         // Rewritten after it was listed, so the digest on the list still belongs to "exit 0".
         ProgramFolder::writeScript(s, kMarkBody);
         return s;
     },
     "ha cambiado"},
    {"OutsideProgramFolder",
     [](ProgramFolder&, const fs::path& outside) {
         const fs::path s = outside / "fuera.sh";
         ProgramFolder::writeScript(s, kMarkBody);
         // Listed like a good script, which leaves its place on disk as the reason for refusal.
         ProgramFolder::allow(s);
         return s;
     },
     "no está en la carpeta del programa"},
    {"LinkLeadingOutside",
     [](ProgramFolder& f, const fs::path& outside) {
         const fs::path real = outside / "real.sh";
         ProgramFolder::writeScript(real, kMarkBody);
         const fs::path link = f.runnerFolder() / "enlace.sh";
         // The link's own path is inside the runner folder, so a check of the name alone would
         // accept it; the target has to be looked at.
         fs::create_symlink(real, link);
         ProgramFolder::allow(link);
         return link;
     },
     "no está en la carpeta del programa"},
    {"Missing", [](ProgramFolder& f, const fs::path&) { return f.runnerFolder() / "noexiste.sh"; },
     "No se encuentra"},
    {"WritableByOthers",
     [](ProgramFolder& f, const fs::path&) {
         const fs::path s = f.runnerFolder() / "abierto.sh";
         ProgramFolder::writeScript(s, kMarkBody);
         // Changes the mode and not the contents, so the digest still matches and the permissions
         // alone decide.
         fs::permissions(s, fs::perms::others_write, fs::perm_options::add);
         ProgramFolder::allow(s);
         return s;
     },
     "lo pueden cambiar otros"},
    {"APipe",
     [](ProgramFolder& f, const fs::path&) {
         const fs::path s = f.runnerFolder() / "tuberia.sh";
         ::mkfifo(s.c_str(), 0700);
         // The digest is given by hand because a pipe has no fixed contents to hash, and opening
         // one for reading normally blocks until a writer appears.
         ProgramFolder::allow(s, std::string(64, 'a'));
         return s;
     },
     "no es un fichero"},
    {"AFolder",
     [](ProgramFolder& f, const fs::path&) {
         const fs::path s = f.runnerFolder() / "carpeta.sh";
         fs::create_directories(s);
         ProgramFolder::allow(s, std::string(64, 'a'));
         return s;
     },
     "no es un fichero"},
};

class ScriptRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ScriptRefusal, IsRefusedWithAMessageNamingTheScript) {
    ProgramFolder folder;
    vyr::test::TempDir outside;
    const fs::path script = GetParam().prepare(folder, outside.path());
    const ScriptRun run = runAllowedScript(script, folder.bin(), {});
    EXPECT_FALSE(run.started);
    EXPECT_NE(run.refusal.find(script.filename().string()), std::string::npos) << run.refusal;
    EXPECT_NE(run.refusal.find(runtime::w1252(GetParam().says)), std::string::npos) << run.refusal;
    // The mark goes to the script's working folder. For the link case that could be the link's
    // folder or the target's, so both are checked.
    EXPECT_FALSE(fs::exists(script.parent_path() / "ran"));
    EXPECT_FALSE(fs::exists(outside / "ran"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Owned by another user than the program folder's: refused even when listed.
TEST(ScriptRunner, AScriptOwnedByAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    ProgramFolder folder;
    const fs::path script = folder.runnerFolder() / "ajeno.sh";
    ProgramFolder::writeScript(script, kMarkBody);
    ProgramFolder::allow(script);
    // Done after listing, so path and digest still match and only the owner differs.
    ASSERT_EQ(::chown(script.c_str(), 65534, 65534), 0);
    const ScriptRun run = runAllowedScript(script, folder.bin(), {});
    EXPECT_FALSE(run.started);
    EXPECT_NE(run.refusal.find(runtime::w1252("no pertenece al dueño")), std::string::npos)
        << run.refusal;
    EXPECT_FALSE(fs::exists(folder.runnerFolder() / "ran"));
}

// While a thread keeps turning the script's name between what was allowed
// and what was not (a link leading out of the program folder, or other
// contents renamed over it), every run runs the allowed script or nothing.
class ScriptSwap : public ::testing::TestWithParam<bool> {};

// One thread keeps replacing the name while this one runs it 300 times. A refusal is a valid
// outcome of a lost race; a "malo" file is not, whichever moment the swap fell on.
TEST_P(ScriptSwap, NeverRunsWhatWasNotChecked) {
    const bool swapContents = GetParam();
    ProgramFolder folder;
    vyr::test::TempDir outside;
    const fs::path runner = folder.runnerFolder();
    const fs::path good = runner / "bueno.sh";
    ProgramFolder::writeScript(good, "exit 0");
    ProgramFolder::allow(good);
    const fs::path bad = swapContents ? runner / "malo.sh" : outside / "bueno.sh";
    // This script also exits with 0, so success cannot tell it from the good one; only the file it
    // writes can.
    ProgramFolder::writeScript(bad, "echo x >> \"$PWD/malo\"; exit 0");
    // The name run, and the two things it is turned into.
    const fs::path name = swapContents ? good : runner / "enlace.sh";
    const fs::path turn = runner / "giro";
    // Prepares the new entry under a spare name and renames it over the real one. The rename
    // replaces it in one step, so the name is never absent between swaps. The spare is removed
    // first because creating a link fails if it exists, and renaming between two hard links to the
    // same file leaves it behind.
    const auto point = [&](const fs::path& at) {
        std::error_code ignored;
        fs::remove(turn, ignored);
        if (swapContents)
            fs::create_hard_link(at, turn, ignored);
        else
            fs::create_symlink(at, turn, ignored);
        fs::rename(turn, name, ignored);
    };
    // When contents are swapped, the first rename takes the name away from the original file. This
    // copy keeps the allowed bytes so they can be put back.
    const fs::path goodCopy = runner / "bueno.copia";
    fs::copy_file(good, goodCopy);
    // The link does not exist until now; in the other mode the name is the good script itself.
    if (!swapContents) point(good);

    std::atomic<bool> done{false};
    std::thread flipper([&] {
        for (bool toBad = true; !done; toBad = !toBad)
            point(toBad ? bad : (swapContents ? goodCopy : good));
    });
    int ran = 0;
    for (int i = 0; i < 300; ++i)
        if (runAllowedScript(name, folder.bin(), {}).succeeded()) ++ran;
    done = true;
    // The thread has to end before the next swap, since both would use the same spare name.
    flipper.join();
    // Once the name rests on the allowed script it runs: the refusals above
    // were the swaps, not a runner that refuses everything (under load the
    // flipper may have won every one of the 300 races).
    point(swapContents ? goodCopy : good);
    if (runAllowedScript(name, folder.bin(), {}).succeeded()) ++ran;
    EXPECT_GT(ran, 0) << "the allowed script ran at times";
    EXPECT_FALSE(fs::exists(runner / "malo"));
    EXPECT_FALSE(fs::exists(outside / "malo"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptSwap, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "ContentsRenamedOver" : "LinkTurnedOutside");
});

// The wait window of the program stands in for these tests: it is told the
// task and the period, and either waits for the end or is cancelled at once.
class WaitWindow {
public:
    // Installs a waiter that records what it was given and keeps the earlier one for the
    // destructor. The waiter holds this object's address, so the object must stay in place while
    // it is installed, which is why copying is disabled.
    explicit WaitWindow(bool cancelAtOnce) {
        previous_ = ui::installTaskWaiter([this, cancelAtOnce](ui::TKTASK& task, int periodMs) {
            ++shown;
            period = periodMs;
            // Sampled before any waiting, to show that the script was already under way when the
            // window appeared.
            runningWhenShown = task.STILLRUNNING();
            if (!cancelAtOnce) vyr::test::waitFor([&] { return !task.STILLRUNNING(); });
        });
    }
    ~WaitWindow() { ui::installTaskWaiter(previous_); }
    WaitWindow(const WaitWindow&) = delete;
    WaitWindow& operator=(const WaitWindow&) = delete;

    int shown = 0;
    int period = 0;
    bool runningWhenShown = false;

private:
    ui::TaskWaiter previous_;
};

TEST(WaitedScript, RunsTheCheckedFileInItsFolderBehindTheWaitWindow) {
    ProgramFolder folder;
    // Not cancelled, so the call returns after the script has finished or the wait helper has
    // given up.
    WaitWindow window(false);
    const fs::path script = folder.runnerFolder() / "espera.sh";
    ProgramFolder::writeScript(script,
                               "sleep 0.2; printf '%s|' \"$0\" \"$PWD\" \"$@\" > \"$PWD/args\"");
    ProgramFolder::allow(script);
    const ScriptStart start = waitForAllowedScript(script, folder.bin(), {"x", "a b"}, 200);
    ASSERT_TRUE(start.started) << start.refusal;
    EXPECT_EQ(window.shown, 1);
    EXPECT_EQ(window.period, 200);
    EXPECT_TRUE(window.runningWhenShown);
    // The script ran from the descriptor that was checked, not by its name.
    const std::string args = vyr::test::readFile(folder.runnerFolder() / "args");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test on
    // the script's $0.
    EXPECT_EQ(args.rfind("/proc/self/fd/", 0), 0u) << args;
    // The canonical path is used because the shell may report its folder with links resolved.
    EXPECT_NE(args.find("|" + fs::canonical(folder.runnerFolder()).string() + "|x|a b|"),
              std::string::npos)
        << args;
}

TEST(WaitedScript, ACancelledWaitLeavesTheScriptRunning) {
    ProgramFolder folder;
    WaitWindow window(true);
    const fs::path script = folder.runnerFolder() / "larga.sh";
    const fs::path mark = folder.runnerFolder() / "hecho";
    // It goes on only when told to (or after ten seconds), after the wait is
    // over.
    ProgramFolder::writeScript(script,
                               "i=0; while [ ! -e \"$PWD/sigue\" ] && [ $i -lt 200 ]; do sleep "
                               "0.05; i=$((i+1)); done; touch \"$PWD/hecho\"");
    ProgramFolder::allow(script);
    // Returns while the script is still looping, because the file it looks for has not been
    // created yet.
    const ScriptStart start = waitForAllowedScript(script, folder.bin(), {}, 200);
    ASSERT_TRUE(start.started) << start.refusal;
    EXPECT_EQ(window.shown, 1);
    EXPECT_TRUE(window.runningWhenShown);
    // Lets the script leave its loop and create "hecho", which it could not do if cancelling had
    // ended it.
    std::ofstream(folder.runnerFolder() / "sigue") << "";
    EXPECT_TRUE(vyr::test::waitFor([&] { return fs::exists(mark); }));
}

TEST(WaitedScript, ARefusedScriptShowsNoWaitWindowAndRunsNothing) {
    ProgramFolder folder;
    WaitWindow window(false);
    const fs::path script = folder.runnerFolder() / "nolistado.sh";
    ProgramFolder::writeScript(script, kMarkBody);
    const ScriptStart start = waitForAllowedScript(script, folder.bin(), {}, 200);
    EXPECT_FALSE(start.started);
    EXPECT_NE(start.refusal.find("nolistado.sh"), std::string::npos) << start.refusal;
    // The refusal has to come before the waiter is called, so no window appears for a script that
    // will not run.
    EXPECT_EQ(window.shown, 0);
    EXPECT_FALSE(fs::exists(folder.runnerFolder() / "ran"));
}

}  // namespace
}  // namespace vyr::output::test
