/*
 * Exercises the path of a program error from its report text, through a numbered private file in
 * the program folder, to a mail link. The tests feed errors to errorReportText, writeErrorReport
 * or reportProgramError and inspect the resulting text, file or link. The fixture points the
 * folders at a temporary directory and swaps in a desktop opener that only records its targets, so
 * no mail program starts. Folders, opener, table registry and expression settings are
 * process-wide, so they are reset or put back after use.
 */
#include "core/error_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/ayuda.h"
#include "core/globals.h"
#include "core/shell_open.h"
#include "core/table_registry.h"
#include "runtime/expression.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

using vyr::test::readFile;

namespace vyr::core {
namespace {

namespace fs = std::filesystem;
using runtime::Error;
using runtime::Value;

// The arguments carry a distinctive string and a distinctive number, so that a leak into a report
// can be found by a plain search. Fields not set here keep their defaults, and the report test
// counts on such a field giving no line.
Error sampleError() {
    Error::Fields f;
    f.genCode = runtime::GenCode::Open;
    f.subsystem = "DBFCDX";
    f.operation = "DBUSEAREA";
    f.description = "Open error";
    f.fileName = "/data/VYR001/Diario.dbf";
    f.osCode = 2;
    f.canRetry = true;
    f.args = {Value("SECRETO99"), Value(1234.56), Value::array({"a", "b"})};
    return Error(f);
}

// Counts how often the tables are closed and ignores the other calls. An instance lives on a
// test's stack, so the previous registry must be installed again before that test returns.
class RecordingRegistry : public TableRegistry {
public:
    void CERRAR() override { ++closes; }
    void LOCK() override {}
    void UNLOCK() override {}
    bool SISEHAGRABADO() override { return false; }
    std::string L64() override { return {}; }
    int closes = 0;
};

class ErrorReportTest : public ::testing::Test {
protected:
    // The bin folder has to exist before a report can be stored in it. The version is fixed here
    // because the tests compare the report's version line with it.
    void SetUp() override {
        fs::create_directories(dir_.path() / "bin");
        setFolders(dir_.path().string(), (dir_.path() / "bin").string());
        VERSIONPROGRAMA = "4.0.3";
        // The lambda captures this, so it must not stay installed once the fixture is gone;
        // TearDown puts the previous opener back.
        previousOpener_ = installDesktopOpener([this](const std::string& target) {
            opened_.push_back(target);
            return true;
        });
    }
    // The folders are emptied, not restored to earlier values: a later test starts with no folder
    // known unless it sets one.
    void TearDown() override {
        installDesktopOpener(previousOpener_);
        setFolders("", "");
    }
    fs::path bin() const { return dir_.path() / "bin"; }

    test::TempDir dir_;
    std::vector<std::string> opened_;
    DesktopOpener previousOpener_;
};

// A value that counts as empty gives no line at all, not a label with nothing behind it. That
// covers zero and false too, which is why a report shows a flag only when it is true and a code
// only when it is not 0.
TEST_F(ErrorReportTest, LineBuilderSkipsEmptyValues) {
    struct Case {
        Value value;
        std::string line;
    };
    // The last case shows the blanks treatment: outer ones are dropped and inner runs shrink to
    // one, so "  a   b  c " becomes "a b c".
    const Case cases[] = {
        {Value(), ""},
        {Value(""), ""},
        {Value("   "), ""},
        {Value(0), ""},
        {Value(false), ""},
        {Value::array({}), ""},
        {Value(true), "k : .T.\r\n"},
        {Value(21), "k : 21\r\n"},
        {Value(2.5), "k : 2.5\r\n"},
        {Value("  a   b  c "), "k : a b c\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(LEEARGERROR("k", c.value), c.line);
}

// The errors point at none of their arguments: no "b. Argum" line, and no
// argument's value anywhere.
TEST_F(ErrorReportTest, ReportNamesFieldsButNeverArgumentValues) {
    std::string text = errorReportText(3, sampleError());
    // The byte F3 is the accented letter in a single-byte encoding; report text is not UTF-8. The
    // number passed to errorReportText is printed as given.
    EXPECT_TRUE(text.starts_with("Error : 3\r\nVersi\xF3n : 4.0.3 ")) << text;
    EXPECT_NE(text.find("Path : " + CARPETARAIZ + " | S.O. :"), std::string::npos);
    EXPECT_EQ(text.find("b. Argum"), std::string::npos) << text;
    EXPECT_NE(text.find("g. CanRetry : .T.\r\n"), std::string::npos);
    // Only canRetry is set in the sample, and a false flag leaves no line.
    EXPECT_EQ(text.find("f. CanDefault"), std::string::npos);
    EXPECT_NE(text.find("k. FileName : /data/VYR001/Diario.dbf\r\n"), std::string::npos);
    // The generic code is written twice, in words and as its number in parentheses.
    EXPECT_NE(text.find("n. GenCode : Open error (21)\r\n"), std::string::npos);
    // The label and the closing "(2)" are checked apart, so the system's own wording for the code
    // between them is left open.
    EXPECT_NE(text.find("n. OsCode : "), std::string::npos);
    EXPECT_NE(text.find(" (2)\r\n"), std::string::npos);
    EXPECT_NE(text.find("v. Subsystem : DBFCDX\r\n"), std::string::npos);
    EXPECT_NE(text.find("MEMORY_SYSTEM_FREE "), std::string::npos);
    EXPECT_NE(text.find("MEMORY_DYNINFOUSED "), std::string::npos);
    EXPECT_EQ(text.find("SECRETO99"), std::string::npos);
    // The number argument however it is written; its digits alone may well
    // turn up in the memory figures or the folder's name.
    EXPECT_EQ(text.find("1234.56"), std::string::npos);
    EXPECT_EQ(text.find("1234,56"), std::string::npos);
    EXPECT_EQ(text.find("1.234,56"), std::string::npos);
    // The installation line depends on a file unins000.dat in the root folder, which this test
    // does not create; the date test does.
    EXPECT_EQ(text.find("Instalacion"), std::string::npos);
}

// Names the source line of the sampleError() call two lines below. This constant, the function's
// head and the call must stay on consecutive lines, or the routine test looks for the wrong
// number.
constexpr int kSampleLine = __LINE__ + 2;
[[gnu::noinline]] Error madeDeepInside() {
    Error e = sampleError();
    asm volatile("" ::: "memory");  // keeps the frame of its own
    return e;
}

// The routines are listed from the innermost outwards: first sampleError, which built the error,
// then madeDeepInside, and further out the test body itself.
TEST_F(ErrorReportTest, TheRoutinesActiveWhereTheErrorWasMadeComeBetweenTwoEmptyLines) {
    const std::string text = errorReportText(1, madeDeepInside());
    const std::string head = "v. Subsystem : DBFCDX\r\n\r\n";
    const std::size_t start = text.find(head);
    const std::size_t end = text.find("\r\n\r\nMEMORY_SYSTEM_FREE ");
    ASSERT_NE(start, std::string::npos) << text;
    ASSERT_NE(end, std::string::npos) << text;
    // Skipping the whole head and stopping at the line break before the memory figures leaves just
    // the routine lines, without the empty lines around them. The last one therefore has no line
    // break of its own.
    const std::string chain = text.substr(start + head.size(), end - start - head.size());
    // Each routine of this program with the line of its source it stands at.
    EXPECT_TRUE(chain.starts_with("vyr::core::(anonymous namespace)::sampleError()(")) << chain;
    // A hexadecimal offset in the parentheses instead of a source line is not accepted.
    EXPECT_FALSE(chain.starts_with("vyr::core::(anonymous namespace)::sampleError()(+0x")) << chain;
    // The line breaks on both sides make this match one complete line, neither the first nor the
    // last of the chain, with exactly the expected line number.
    const std::size_t caller =
        chain.find("\r\nvyr::core::(anonymous namespace)::madeDeepInside()(" +
                   std::to_string(kSampleLine) + ")\r\n");
    EXPECT_NE(caller, std::string::npos) << chain;
    EXPECT_NE(chain.find("TheRoutinesActiveWhereTheErrorWasMadeComeBetweenTwoEmptyLines"),
              std::string::npos)
        << chain;
    EXPECT_EQ(chain.find("\r\n\r\n"), std::string::npos) << "one line per level";
}

// An error with only a description keeps its codes at 0 and its arguments empty, and both count as
// nothing to report.
TEST_F(ErrorReportTest, CodesOfZeroAndNoArgumentsGiveNoLines) {
    Error::Fields f;
    f.description = "x";
    std::string text = errorReportText(1, Error(f));
    // The GenCode and OsCode lines share the prefix "n. ", so one search rules out both.
    EXPECT_EQ(text.find("n. "), std::string::npos);
    EXPECT_EQ(text.find("b. Argum"), std::string::npos);
    EXPECT_EQ(text.find("s. Subcode"), std::string::npos);
}

// With error.1 and error.3 present the lowest free number is 2, not 4. The existing files are left
// as they were.
TEST_F(ErrorReportTest, FilesFillTheFirstGapAndArePrivate) {
    std::ofstream(bin() / "error.1") << "old";
    std::ofstream(bin() / "error.3") << "old";
    auto report = writeErrorReport(bin(), sampleError());
    ASSERT_FALSE(report.path.empty());
    EXPECT_EQ(report.number, 2);
    EXPECT_EQ(report.path, bin() / "error.2");
    // The returned text and the bytes on disk must agree, since callers may use either.
    EXPECT_EQ(readFile(report.path), report.text);
    struct stat st {};
    ASSERT_EQ(::stat(report.path.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode; what remains is read and write for the owner
    // and nothing for anybody else.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(readFile(bin() / "error.3"), "old");
}

// A symbolic link occupies its number just as a plain file does. The report moves on to error.2,
// and the file the link points at keeps its content.
TEST_F(ErrorReportTest, ALinkInTheWayIsNeverFollowed) {
    fs::path outside = dir_.path() / "outside.txt";
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, bin() / "error.1");
    auto report = writeErrorReport(bin(), sampleError());
    ASSERT_FALSE(report.path.empty());
    EXPECT_EQ(report.number, 2);
    EXPECT_EQ(readFile(outside), "keep");
}

TEST_F(ErrorReportTest, DatesFollowTheFourDigitYearSetting) {
    // This file brings the "Instalacion" line into the report. It has just been made, so the date
    // expected there is today's.
    std::ofstream(dir_.path() / "unins000.dat") << "x";
    const runtime::ExpressionSettings saved = runtime::Expression::settings();
    for (bool century : {true, false}) {
        runtime::ExpressionSettings s = saved;
        s.century = century;
        runtime::Expression::setSettings(s);
        // The day is taken before and after the report is built, because midnight may pass in
        // between; either date is accepted.
        const runtime::Date before = runtime::Date::today();
        const std::string text = errorReportText(1, sampleError());
        const runtime::Date after = runtime::Date::today();
        // The shared settings are put back before anything is checked, so a failed check cannot
        // leave a changed year format to later tests.
        runtime::Expression::setSettings(saved);
        auto holds = [&](const std::string& head, const std::string& tail) {
            for (runtime::Date day : {before, after}) {
                const std::string dated = head + day.text(century) + tail;
                if (text.find(dated) != std::string::npos) return true;
            }
            return false;
        };
        // The version line's blanks come squeezed to one before the time.
        EXPECT_TRUE(holds("Versi\xF3n : 4.0.3 ", " ")) << century << "\n" << text;
        EXPECT_TRUE(holds("Instalacion: ", "\r\n")) << century << "\n" << text;
    }
}

TEST_F(ErrorReportTest, MailLinkEncodesTheBodyAndCutsIt) {
    // A blank becomes %20 and a line break %0D%0A. The single byte ED is first turned into its two
    // UTF-8 bytes, hence %C3%AD, and characters with a meaning in a link, such as & and =, are
    // escaped.
    std::string link = errorMailLink("soporte@vyr.es", "L\xEDnea 1\r\na&b=c?d");
    EXPECT_EQ(link,
              "mailto:soporte@vyr.es?Subject=Error%20detectado%20&body=%0D%0A"
              "L%C3%ADnea%201%0D%0Aa%26b%3Dc%3Fd");

    // The report is cut at 1024 characters, its line breaks counted as the
    // six of "%0D%0A", before the rest is encoded: a blank at the end of the
    // cut stays, and a line break that would pass it is left out.
    const auto bodyOf = [](const std::string& report) {
        const std::string link = errorMailLink("soporte@vyr.es", report);
        // The 12 is the length of "&body=%0D%0A": six characters for the field name with its signs
        // and six for the line break that opens the body.
        return link.substr(link.find("&body=%0D%0A") + 12);
    };
    std::string longReport(2000, 'x');
    // Index 1023 is the 1024th character, the last one inside the cut, so 1023 letters and the
    // blank survive.
    longReport[1023] = ' ';
    EXPECT_EQ(bodyOf(longReport), std::string(1023, 'x') + "%20");
    // 1017 letters and 6 for the line break make 1023, which leaves room for a single "y".
    std::string lines = std::string(1017, 'x') + "\r\n" + std::string(100, 'y');
    EXPECT_EQ(bodyOf(lines), std::string(1017, 'x') + "%0D%0A" + "y");
    // 1019 and 6 would make 1025, one over the limit. The line break is dropped whole, and nothing
    // behind it moves up into the free places.
    lines = std::string(1019, 'x') + "\r\n" + std::string(100, 'y');
    EXPECT_EQ(bodyOf(lines), std::string(1019, 'x'));
    // An accented letter is one character of the cut, whatever its escape.
    EXPECT_EQ(bodyOf(std::string(1023, 'x') + "\xED" + "zz"), std::string(1023, 'x') + "%C3%AD");

    // An address that would add fields to the link is not used.
    EXPECT_TRUE(errorMailLink("a@b.es?cc=x@y.z", "r").starts_with("mailto:soporte@"));
}

// Follows the whole handler for a Yes: the report is stored, the tables are closed once, the user
// is asked once, and then two targets are opened.
TEST_F(ErrorReportTest, HandlerWritesClosesAndMailsOnYes) {
    RecordingRegistry registry;
    TableRegistry* previous = installTableRegistry(&registry);
    test::ScriptedUserInterface ui;
    // The answer has to be queued before the handler runs, because the handler asks during the
    // call.
    ui.answerYes();
    auto report = reportProgramError(sampleError());
    // Done before the checks: a failing ASSERT leaves the test at once and would leave the global
    // pointing at a registry that no longer exists.
    installTableRegistry(previous);

    ASSERT_FALSE(report.path.empty());
    EXPECT_TRUE(fs::exists(bin() / "error.1"));
    EXPECT_EQ(registry.closes, 1);
    ASSERT_EQ(ui.events().size(), 1u);
    EXPECT_EQ(ui.events()[0].title, "Error detectado");
    EXPECT_EQ(ui.events()[0].icon, platform::UserInterface::Icon::Error);
    EXPECT_TRUE(ui.events()[0].defaultYes);
    EXPECT_NE(ui.events()[0].text.find("se cerrar\xE1.\r\n\r\n"), std::string::npos);
    // The mail link comes first and the help page second. The recording opener never looks at the
    // page, so it need not exist here.
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_TRUE(opened_[0].starts_with("mailto:" + supportAddress() + "?")) << opened_[0];
    EXPECT_NE(opened_[0].find("Error%20%3A%201%0D%0A"), std::string::npos);
    EXPECT_EQ(opened_[1], (bin() / "utils" / "MensError.htm").string());
}

// Answering No still stores the report but opens nothing, and the report can be sent afterwards.
TEST_F(ErrorReportTest, HandlerOnNoMailsNothing) {
    // An address in the file eMail of the program folder replaces the usual recipient; the line
    // break behind it does not reach the link.
    std::ofstream(bin() / "eMail") << "otro@vyr.es\r\n";
    test::ScriptedUserInterface ui;
    ui.answerNo();
    auto report = reportProgramError(sampleError());
    ASSERT_FALSE(report.path.empty());
    EXPECT_TRUE(opened_.empty());
    // Called with an empty argument after the No, this sends report 1, the one just made, and
    // opens two targets as a Yes does.
    ENVIAERRORES("");
    ASSERT_EQ(opened_.size(), 2u);
    EXPECT_TRUE(opened_[0].starts_with("mailto:otro@vyr.es?")) << opened_[0];
    EXPECT_NE(opened_[0].find("Error%20%3A%201"), std::string::npos);
}

// A report whose file cannot be written still goes by mail, and the mail
// carries this error's report, never an older one of the folder: with a
// program folder the user may not write (root writes everywhere, so the
// handler runs in a child process as another user) and before the program
// folder is known.
TEST_F(ErrorReportTest, AReportThatCannotBeWrittenIsStillMailed) {
    // The older report makes the two cases differ: with the folder known the new error gets number
    // 2, and without a folder there is nothing to count, so it gets 1.
    std::ofstream(bin() / "error.1") << "Error : 1\r\ninforme anterior\r\n";
    // The other user must be able to pass through the temporary directory to reach bin, while bin
    // itself loses the write right even for its owner.
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::permissions(bin(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
    struct Case {
        const char* what;
        bool folderKnown;
        const char* number;
    };
    const Case cases[] = {
        {"a program folder that may not be written", true, "Error%20%3A%202%0D%0A"},
        {"no program folder yet", false, "Error%20%3A%201%0D%0A"},
    };
    for (const Case& c : cases) {
        // User, folders and recorded targets changed in the child stay in its own copy of the
        // process. The parent learns the outcome only from the exit status.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has to leave through _exit. Returning would run the teardown and the remaining
        // tests a second time in the copy.
        if (child == 0) {
            // The group is changed first, because a process that has given up root may no longer
            // change it. A run that is not root to begin with skips this step.
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
            if (!c.folderKnown) setFolders(dir_.path().string(), "");
            test::ScriptedUserInterface ui;
            ui.answerYes();
            const ErrorReportFile report = reportProgramError(sampleError());
            const std::string mail = opened_.empty() ? std::string() : opened_[0];
            int code = 0;
            // The checks go from a file wrongly written to the content of the mail, and the first
            // that fails sets the code. error.2 is looked for because it is the first free number.
            if (!report.path.empty() || fs::exists(bin() / "error.2")) {
                code = 5;
            } else if (!mail.starts_with("mailto:")) {
                code = 1;
            } else if (mail.find("anterior") != std::string::npos) {
                code = 4;
            } else if (mail.find(c.number) == std::string::npos ||
                       mail.find("DBFCDX") == std::string::npos) {
                code = 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child killed by a signal has no exit status to read, so that is ruled out first.
        ASSERT_TRUE(WIFEXITED(status)) << c.what;
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << c.what
            << ": 1 no mail; 2 not this error's report; 3 no other user; 4 the older report "
               "mailed; 5 a file written";
    }
    // Files in bin cannot be deleted by an ordinary user while the folder lacks the write right,
    // so it is given back before the temporary directory is cleared.
    fs::permissions(bin(), fs::perms::owner_all);
    EXPECT_EQ(readFile(bin() / "error.1"), "Error : 1\r\ninforme anterior\r\n");
}

}  // namespace
}  // namespace vyr::core
