/*
 * Checks what an error carries: the chain of active routines, its descriptive fields, the summary
 * text from what() and the retry hint derived from errno. Two small routines raise an error at
 * known lines, and the first test turns the captured addresses into names and compares them. The
 * line constants are computed from __LINE__, so each constant and the call or throw it describes
 * must keep their distance.
 */
#include "runtime/error.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace vyr::runtime {
namespace {

// Two routines that keep their own frames (neither inlined nor a tail call),
// with the lines of their calls.
volatile int calls = 0;
// The throw stands three lines below this constant; a line added between them makes the expected
// chain wrong.
constexpr int kRaiseLine = __LINE__ + 3;
[[gnu::noinline]] void raiseAWriteError() {
    calls = calls + 1;
    throw Error::of(GenCode::Write, "DBFCDX", "FIELDPUT", "no cabe");
}
// Counts two lines down to the call of raiseAWriteError(), the line at which this routine has to
// appear.
constexpr int kWriteLine = __LINE__ + 2;
[[gnu::noinline]] void writeTheJournal() {
    raiseAWriteError();
    // Work left after the call keeps this frame on the stack. As a tail call it could be replaced
    // by the callee's frame and vanish from the chain.
    calls = calls + 1;
}

TEST(Error, KeepsTheRoutinesActiveWhereItWasMadeInnermostFirstWithTheirLines) {
    std::vector<std::string> chain;
    int testLine = 0;
    try {
        // Has to stay directly above the call, since it records the number of the next line.
        testLine = __LINE__ + 1;
        writeTheJournal();
    } catch (const Error& e) {
        const Error copy = e;  // the chain goes with the error
        // Names and lines are looked up from the copy, which shows that copying an error keeps its
        // chain.
        chain = callChainRoutines(copy.callChain());
    }
    // An assertion, because the checks below index the first three levels.
    ASSERT_GE(chain.size(), 3u);
    // The error's own making (its builders, its constructor) is left out;
    // each routine of this program stands at the line of its call.
    EXPECT_EQ(chain[0], "vyr::runtime::(anonymous namespace)::raiseAWriteError()(" +
                            std::to_string(kRaiseLine) + ")");
    EXPECT_EQ(chain[1], "vyr::runtime::(anonymous namespace)::writeTheJournal()(" +
                            std::to_string(kWriteLine) + ")");
    EXPECT_NE(chain[2].find("KeepsTheRoutinesActiveWhereItWasMadeInnermostFirstWithTheirLines"),
              std::string::npos)
        << chain[2];
    // The test macro generates this routine's full name, so its title and its line are compared
    // separately.
    EXPECT_TRUE(chain[2].ends_with("(" + std::to_string(testLine) + ")")) << chain[2];
    for (const std::string& level : chain) EXPECT_TRUE(level.ends_with(")")) << level;
    EXPECT_TRUE(callChainRoutines(nullptr).empty());
}

// The C library carries no debug information of its own: its routine keeps
// the offset of the return address.
TEST(Error, ARoutineWithoutSourceLinesKeepsItsOffset) {
    // One byte past the start of qsort is inside the routine, so the lookup names qsort and leaves
    // an offset of 0x1.
    void* inside = reinterpret_cast<char*>(&::qsort) + 1;
    const CallChain chain = std::make_shared<const std::vector<void*>>(1, inside);
    EXPECT_EQ(callChainRoutines(chain), std::vector<std::string>{"qsort(+0x1)"});
}

TEST(Error, CarriesThePlatformFieldsAndSummarisesThem) {
    Error::Fields f;
    f.genCode = GenCode::Open;
    f.severity = Severity::Catastrophic;
    f.subsystem = "DBFCDX";
    f.operation = "open";
    f.description = "in use";
    f.fileName = "DIARIO.DBF";
    f.osCode = kSharingViolation;
    f.canRetry = true;
    f.canDefault = true;
    f.args = {Value("x"), Value(3)};
    const Error e(f);
    EXPECT_EQ(e.genCode(), GenCode::Open);
    EXPECT_EQ(e.fields().severity, Severity::Catastrophic);
    EXPECT_EQ(e.osCode(), 32);
    EXPECT_TRUE(e.canRetry());
    EXPECT_TRUE(e.canDefault());
    EXPECT_EQ(e.fields().args.size(), 2u);
    // The summary reads subsystem/code operation: description (file) [os code]. Here Open shows as
    // 21 and the sharing violation as 32.
    EXPECT_STREQ(e.what(), "DBFCDX/21 open: in use (DIARIO.DBF) [os 32]");
}

TEST(Error, SummaryLeavesOutWhatIsMissing) {
    // With no fields set, the subsystem falls back to BASE and the code to 0; operation, file and
    // system code drop out with their punctuation.
    EXPECT_STREQ(Error(Error::Fields{}).what(), "BASE/0");
    EXPECT_STREQ(Error::of(GenCode::Syntax, "", "", "bad").what(), "BASE/16: bad");
}

TEST(Error, IsCaughtAsAStandardException) {
    try {
        throw Error::argument("SUBSTR", "argument error", {Value("abc"), Value("x")});
    } catch (const std::runtime_error& e) {
        const auto* error = dynamic_cast<const Error*>(&e);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->genCode(), GenCode::Arg);
        EXPECT_EQ(error->operation(), "SUBSTR");
        EXPECT_EQ(error->fields().subsystem, "BASE");
        ASSERT_EQ(error->fields().args.size(), 2u);
        EXPECT_EQ(error->fields().args[1], Value("x"));
        EXPECT_FALSE(error->canRetry());
    }
}

TEST(Error, FromErrno) {
    struct Case {
        int err;
        bool retry;
    } cases[] = {{ENOENT, false}, {EACCES, true}, {EAGAIN, true},
                 {EBUSY, true},   {EINTR, true},  {ENOSPC, false}};
    // Causes that may pass by themselves, such as a busy file or an interrupted call, offer a
    // retry; a missing file or a full disk does not.
    for (const auto& c : cases) {
        const Error e = Error::fromErrno(GenCode::Write, "DBFCDX", "write", "a.dbf", c.err);
        EXPECT_EQ(e.osCode(), c.err);
        EXPECT_EQ(e.canRetry(), c.retry) << c.err;
        EXPECT_EQ(e.fileName(), "a.dbf");
        EXPECT_FALSE(e.description().empty());
    }
    EXPECT_EQ(Error::fromErrno(GenCode::Open, "DBFCDX", "open", "b.dbf", ENOENT).description(),
              "No such file or directory");
}

}  // namespace
}  // namespace vyr::runtime
