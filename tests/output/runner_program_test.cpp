/*
 * Runs the suite's real runner as a separate process and checks which scripts it accepts, what it
 * passes to them and how it reports a refusal. The runner gets the path of a parameter table whose
 * ORIGEN row names the script; the tests write that table with XFUSION and either start the runner
 * themselves or let XFUSION do it. Scripts prove that they ran by leaving a file. Refusals are
 * read from the exit code, the output and the error log in the runner's folder.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/fichtemporal.h"
#include "output/xfusion.h"
#include "output_fixture.h"
#include "platform/paths.h"
#include "runtime/codepage.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::output::test {
namespace {

namespace fs = std::filesystem;
using vyr::test::ScriptedUserInterface;

// Read in binary so that the bytes compare as written. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A program folder holding the suite's own runner, and the files a test
// names in the instance's temporary folder, removed at its end.
class SuiteRunner : public ::testing::Test {
protected:
    void SetUp() override { runner = folder.installSuiteRunner(); }
    void TearDown() override {
        // remove_all accepts a path that is already gone, so a test may delete its files earlier.
        for (const fs::path& file : made_) fs::remove_all(file);
    }

    // A new file of the instance's temporary folder (where the program
    // writes its scripts and the runner's table) holding `text`.
    fs::path sessionFile(const std::string& extension, const std::string& text) {
        const fs::path file = *platform::localPath(common::FICHTEMPORAL(extension));
        // Noted before it is written, so that it is removed even when the test stops right after.
        made_.push_back(file);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }
    void removeAfterwards(const fs::path& file) { made_.push_back(file); }

    // A parameter table whose one row ORIGEN names `script`.
    std::unique_ptr<XFUSION> tableNaming(const std::string& script) {
        // The caller has to hold the returned object while the runner works. The table is closed
        // here, before another process reads it.
        auto table = std::make_unique<XFUSION>();
        EXPECT_TRUE(table->CREAFICHERO());
        table->GRABA("C", "ORIGEN", "C", runtime::Value(script));
        table->CIERRA();
        return table;
    }

    // Runs the runner with `arguments`; `output` gets what it wrote.
    int runWith(const std::vector<std::string>& arguments, std::string& output) {
        // The runner's own path comes first, as argv[0].
        std::vector<std::string> argv{runner.string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return vyr::test::runProgram(argv, output);
    }

    fs::path errorLog() const { return folder.runnerFolder() / "error.log"; }

    ProgramFolder folder;
    ScriptedUserInterface ui;
    fs::path runner;

private:
    std::vector<fs::path> made_;
};

// A script that leaves `marker` behind when it runs.
std::string marking(const fs::path& marker) {
    // The path goes into a raw triple-quoted Python string, so a backslash in it is not read as an
    // escape.
    return "open(r'''" + marker.string() + "''', 'w').write('corrido')\n";
}

// Each refusal exits non-zero, says why on standard error and in the error
// log the program shows, and runs nothing.
TEST_F(SuiteRunner, RefusesWithItsReasonAndRunsNothing) {
    vyr::test::TempDir elsewhere;
    const fs::path marker = elsewhere / "corrido";
    struct Case {
        const char* what;
        // The runner's arguments; the table it is given stays alive in
        // `keep` until the run is over.
        std::function<std::vector<std::string>(std::unique_ptr<XFUSION>& keep)> arguments;
        // 2 when the table or the script cannot be had, 3 when the script is there but may not
        // run.
        int code;
        std::vector<std::string> reasons;  // as the runner writes them, UTF-8
    };
    // The reasons are worked out while this array is built, the arguments later, one case at a
    // time. The empty session file made for one reason exists because fs::canonical needs a real
    // path to find the session's folder.
    const Case cases[] = {
        {"without its table",
         [](auto&) { return std::vector<std::string>{}; },
         2,
         {"Falta la tabla de parámetros"}},
        {"a table that is not there",
         [&](auto&) { return std::vector<std::string>{(elsewhere / "parametros.dbf").string()}; },
         2,
         {"No se encuentra la tabla de parámetros " + (elsewhere / "parametros.dbf").string()}},
        {"a table that is no table",
         [&](auto&) {
             std::ofstream(elsewhere / "roto.dbf") << "no es una tabla";
             return std::vector<std::string>{(elsewhere / "roto.dbf").string()};
         },
         2,
         {"No se puede leer la tabla de parámetros"}},
        {"a table without ORIGEN",
         [&](auto& keep) {
             keep = std::make_unique<XFUSION>();
             EXPECT_TRUE(keep->CREAFICHERO());
             keep->GRABA("C", "FICHCSV", "C", runtime::Value(std::string("datos.csv")));
             keep->CIERRA();
             return std::vector<std::string>{keep->table().string()};
         },
         2,
         {"no tiene la fila ORIGEN"}},
        {"ORIGEN naming no file",
         [&](auto& keep) {
             keep = tableNaming((elsewhere / "no_esta.py").string());
             return std::vector<std::string>{keep->table().string()};
         },
         2,
         {"No se encuentra el script " + (elsewhere / "no_esta.py").string()}},
        {"a script from another folder",
         [&](auto& keep) {
             // The script exists and would run, so its folder is the one ground for refusing it.
             std::ofstream(elsewhere / "ajeno.py") << marking(marker);
             keep = tableNaming((elsewhere / "ajeno.py").string());
             return std::vector<std::string>{keep->table().string()};
         },
         3,
         {"El script " + (elsewhere / "ajeno.py").string() + " no se ejecuta",
          "carpeta del programa (" + fs::canonical(folder.bin()).string() + ")",
          "carpeta temporal de la sesión del programa que lo pide (" +
              fs::canonical(sessionFile("txt", "")).parent_path().string() + ")"}},
        {"a link in the session's folder to a script elsewhere",
         [&](auto& keep) {
             std::ofstream(elsewhere / "ajeno.py") << marking(marker);
             const fs::path link = *platform::localPath(common::FICHTEMPORAL("lnk"));
             removeAfterwards(link);
             // create_symlink fails when the name is taken, so whatever stands there goes first.
             // The link lies in an allowed folder but its target does not, and the target has to
             // decide.
             fs::remove(link);
             fs::create_symlink(elsewhere / "ajeno.py", link);
             keep = tableNaming(link.string());
             return std::vector<std::string>{keep->table().string()};
         },
         3,
         {"no se ejecuta"}},
        {"a table and script in the folder of another instance",
         [&](auto&) {
             // Named for process 1, which did not start the runner.
             const fs::path other = elsewhere / "vyr1_ABC123";
             fs::create_directories(other);
             // Open to its owner alone, so that the refusal rests on whose folder it is and not on
             // its permissions.
             fs::permissions(other, fs::perms::owner_all, fs::perm_options::replace);
             std::ofstream(other / "s.py") << marking(marker);
             XFUSION table;
             EXPECT_TRUE(table.CREAFICHERO());
             table.GRABA("C", "ORIGEN", "C", runtime::Value((other / "s.py").string()));
             table.CIERRA();
             // The table is made in the usual place and copied once closed, so that table and
             // script lie together in the foreign folder.
             fs::copy_file(table.table(), other / "p.dbf");
             return std::vector<std::string>{(other / "p.dbf").string()};
         },
         3,
         {"no se ejecuta", "(ninguna: la tabla " + (elsewhere / "vyr1_ABC123" / "p.dbf").string()}},
        {"a script of the session others may change",
         [&](auto& keep) {
             const fs::path script = sessionFile("py", marking(marker));
             // The same kind of script in the same folder runs in the next test. The added write
             // permission for others is what makes the difference.
             fs::permissions(script, fs::perms::others_write, fs::perm_options::add);
             keep = tableNaming(script.string());
             return std::vector<std::string>{keep->table().string()};
         },
         3,
         {"lo pueden cambiar otros"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is removed before each run, so a reason found in it comes from this case and not
        // from an earlier one.
        fs::remove(errorLog());
        std::unique_ptr<XFUSION> keep;
        const std::vector<std::string> arguments = c.arguments(keep);
        std::string output;
        EXPECT_EQ(runWith(arguments, output), c.code) << output;
        const std::string log = contents(errorLog());
        for (const std::string& reason : c.reasons) {
            EXPECT_NE(output.find(reason), std::string::npos) << output;
            // The same reason is expected in two encodings: UTF-8 on the output, Windows-1252 in
            // the log.
            EXPECT_NE(log.find(runtime::w1252(reason)), std::string::npos) << log;
        }
        // The cases with a runnable script share this marker, so it must be missing after each of
        // them.
        EXPECT_FALSE(fs::exists(marker));
    }
    fs::remove(errorLog());
}

TEST_F(SuiteRunner, RunsASessionScriptInItsFolderWithTheTableAndEndsWithItsCode) {
    // Made empty beforehand, so if the script never ran the comparison fails on an empty text.
    const fs::path report = sessionFile("txt", "");
    const fs::path script =
        sessionFile("py", "import os, sys\nopen(r'''" + report.string() +
                              "''', 'w').write('|'.join(sys.argv) + '|' + os.getcwd())\n"
                              "sys.exit(7)\n");
    // The table holds the path in the program's stored spelling, while the script must see the
    // local path as its argv[0].
    const auto table = tableNaming(platform::storedPath(script));
    std::string output;
    EXPECT_EQ(runWith({table->table().string()}, output), 7) << output;
    // The script writes its argv and working folder joined by "|": its own path, the table's path,
    // the folder it lies in. getcwd gives a path with links resolved, so the expected folder is
    // made canonical.
    EXPECT_EQ(contents(report), script.string() + "|" + table->table().string() + "|" +
                                    fs::canonical(script.parent_path()).string());
    // A script's own non-zero exit is no refusal, so nothing is logged although the code is 7.
    EXPECT_FALSE(fs::exists(errorLog()));
}

// The scripts the program ships lie in its folder and are named in the
// program's spelling ("\" separators, any case).
TEST_F(SuiteRunner, RunsAScriptOfTheProgramFolder) {
    const fs::path scripts = folder.bin() / "exten" / "internas" / "varios";
    fs::create_directories(scripts);
    const fs::path marker = scripts / "corrido";
    std::ofstream(scripts / "Prueba.py") << marking(marker);
    // The folder "exten" and the file "Prueba.py" are both asked for in another case, so a direct
    // lookup on a case-sensitive disk would fail.
    const auto table =
        tableNaming(platform::storedPath(folder.bin()) + "\\EXTEN\\internas\\varios\\prueba.py");
    std::string output;
    EXPECT_EQ(runWith({table->table().string()}, output), 0) << output;
    EXPECT_EQ(contents(marker), "corrido");
}

// The program shows the runner's reason for refusing after a direct run.
TEST_F(SuiteRunner, TheProgramShowsWhyTheRunnerRanNothing) {
    vyr::test::TempDir elsewhere;
    std::ofstream(elsewhere / "ajeno.py") << "pass\n";
    XFUSION x;
    ASSERT_TRUE(x.CREAFICHERO());
    x.GRABA("C", "ORIGEN", "C", runtime::Value((elsewhere / "ajeno.py").string()));
    EXPECT_FALSE(x.LANZADIRECTO());
    const auto shown = ui.texts(ScriptedUserInterface::What::Message);
    // The general text and the runner's own reason must arrive in one message, not in two.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(runtime::w1252("Se ha producido un error en la operación externa")),
              std::string::npos)
        << shown[0];
    EXPECT_NE(shown[0].find("El script " + (elsewhere / "ajeno.py").string() + " no se ejecuta"),
              std::string::npos)
        << shown[0];
    fs::remove(errorLog());
}

// The wait window that cancels once the script has started (it names its
// process in `started`).
class CancelOnceStarted : public ScriptedUserInterface {
public:
    explicit CancelOnceStarted(fs::path started) : started_(std::move(started)) {}
    // Cancels as soon as the file holds the process number. Cancelling earlier could end the run
    // before the script has set its SIGTERM handler, and then nothing about the handler would be
    // tested.
    bool waitCancelled() override {
        ScriptedUserInterface::waitCancelled();
        return !contents(started_).empty();
    }

private:
    fs::path started_;
};

// True while the process runs (a zombie no longer does).
bool running(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat file means that the process is gone.
    if (!std::getline(stat, line)) return false;
    // The second field is the program's name in parentheses and may itself hold spaces or ")", so
    // the last ")" is searched for. The state letter stands two places on: "812 (python3) S 1"
    // gives 'S'.
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// A cancel of the wait window ends the script: the termination reaches it,
// and one that ignores it goes with the runner when the runner is killed.
TEST_F(SuiteRunner, ACancelledWaitEndsTheScript) {
    struct Case {
        const char* what;
        const char* onTerm;   // the script's SIGTERM handler
        const char* stopped;  // what it leaves behind
    };
    // The first script notes the signal and exits by itself. The second ignores SIGTERM, so it
    // ends only when it is killed, and it leaves nothing written.
    const Case cases[] = {
        {"asked to stop", "lambda s, f: (open(STOPPED, 'w').write('TERM'), sys.exit(5))", "TERM"},
        {"deaf to the request", "signal.SIG_IGN", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path started = sessionFile("pid", "");
        const fs::path stopped = sessionFile("end", "");
        // The order inside the script matters: the handler is set first, then the process number
        // is written to a ".new" file and renamed over `started`. So the number appears there
        // complete, and not before the script is ready for the signal.
        const fs::path script =
            sessionFile("py", "import os, signal, sys, time\nSTOPPED = r'''" + stopped.string() +
                                  "'''\nsignal.signal(signal.SIGTERM, " + c.onTerm +
                                  ")\nwith open(r'''" + started.string() +
                                  ".new''', 'w') as f:\n"
                                  "    f.write(str(os.getpid()))\nos.rename(r'''" +
                                  started.string() + ".new''', r'''" + started.string() +
                                  "''')\ntime.sleep(120)\n");
        CancelOnceStarted wait(started);
        XFUSION x;
        ASSERT_TRUE(x.CREAFICHERO());
        x.GRABA("C", "ORIGEN", "C", runtime::Value(script.string()));
        const auto begun = std::chrono::steady_clock::now();
        EXPECT_FALSE(x.LANZAW("Trabajando"));
        // The script sleeps for 120 seconds, so returning within 60 shows that the cancel cut the
        // wait short and not that the script came to its end.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(60));
        const long pid = std::stol(contents(started));
        // The script may outlive LANZAW's return for a moment, hence the polling for up to 20
        // seconds.
        EXPECT_TRUE(vyr::test::waitFor([&] { return !running(pid); }, std::chrono::seconds(20)))
            << "the script still runs";
        EXPECT_EQ(contents(stopped), c.stopped);
        // Cleans up after a failed check, so that the script does not sleep on beyond the test.
        if (running(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
}

}  // namespace
}  // namespace vyr::output::test
