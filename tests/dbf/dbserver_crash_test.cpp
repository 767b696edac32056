#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dbf/dbserver.h"
#include "forked_child.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "support/size_counted.h"
#include "support/table_trial.h"
#include "support/temp_dir.h"
#include "support/write_crash.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;

// Runs session on a trial table of 12 records once to count its writes
// (at least minWrites, so that the trial cuts it in many places), then in a
// child killed before its first write, then before its second, and so on to
// the end, each time on a fresh copy; after each death the table must come
// back with every memo beside its record and every order true, and then
// passes check(table, n). firstLook(table, n), when given, runs before
// anything opens the table after the death.
template <typename Session, typename Check>
void killAtEveryWrite(Session session, Check check,
                      const std::function<void(const fs::path&, std::uint64_t)>& firstLook = {},
                      std::uint64_t minWrites = 11) {
    vyr::test::TempDir dir;
    const fs::path pristine = dir / "pristine";
    const fs::path work = dir / "work";
    const fs::path table = work / "people.dbf";
    fs::create_directories(pristine);
    vyr::test::createTrialTable(pristine / "people.dbf", 12);
    auto reset = [&] {
        fs::remove_all(work);
        fs::copy(pristine, work);
    };

    reset();
    const std::uint64_t before = vyr::test::writesSoFar();
    session(table);
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    ASSERT_GE(writes, minWrites);

    int killed = 0;
    for (std::uint64_t n = 1; n <= writes; ++n) {
        reset();
        pid_t pid = child([&] {
            vyr::test::crashBeforeWrite(n);
            session(table);
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
        if (firstLook) firstLook(table, n);
        for (const std::string& f : vyr::test::checkTrialTable(table))
            ADD_FAILURE() << "killed before write " << n << " of " << writes << ": " << f;
        check(table, n);
    }
    // The session writes the same way each time, so every run was cut short.
    EXPECT_EQ(killed, int(writes));
}

class CrashAtEveryWrite : public ::testing::TestWithParam<bool> {};

TEST_P(CrashAtEveryWrite, LeavesMemosAndOrdersTrue) {
    const bool shared = GetParam();
    killAtEveryWrite([&](const fs::path& table) { vyr::test::trialSession(table, shared, 2); },
                     [](const fs::path&, std::uint64_t) {});
}

INSTANTIATE_TEST_SUITE_P(Modes, CrashAtEveryWrite, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shared" : "Exclusive"; });

// A bulk writer in a batch publishing every four records: wherever it dies,
// the records it appended are a whole prefix of those it made.
TEST(CrashAtEveryWrite, BatchLeavesWholeSteps) {
    constexpr int kRounds = 3;
    const std::vector<std::string> names = vyr::test::batchNames(kRounds);
    killAtEveryWrite([](const fs::path& table) { vyr::test::batchSession(table, kRounds, 4 * 24); },
                     [&](const fs::path& table, std::uint64_t n) {
                         DBSERVER t(table, false);
                         ASSERT_GE(t.RECCOUNT(), 12u);
                         ASSERT_LE(t.RECCOUNT(), 12u + names.size());
                         for (std::uint32_t r = 13; r <= t.RECCOUNT(); ++r) {
                             t.GOTO(r);
                             EXPECT_EQ(runtime::rtrim(t.FIELDGET("NAME").asString()), names[r - 13])
                                 << "killed before write " << n;
                         }
                     });
}

// The sessions whose view by other engines is checked: every kind of writer
// that appends.
struct AppendingSession {
    const char* name;
    std::function<void(const fs::path&)> run;
    bool shared;  // others can open the table while it runs
};

std::vector<AppendingSession> appendingSessions() {
    using vyr::test::Growth;
    return {
        {"exclusive", [](const fs::path& t) { vyr::test::trialSession(t, false, 2); }, false},
        {"shared", [](const fs::path& t) { vyr::test::trialSession(t, true, 2); }, true},
        {"batch", [](const fs::path& t) { vyr::test::batchSession(t, 3, 4 * 24); }, true},
        {"batch locking what it changes",
         [](const fs::path& t) { vyr::test::batchSession(t, 3, 4 * 24, true); }, true},
        {"exclusive growth",
         [](const fs::path& t) { vyr::test::growthSession(t, Growth::Exclusive, 60); }, false},
        {"batch growth", [](const fs::path& t) { vyr::test::growthSession(t, Growth::Batch, 60); },
         true},
    };
}

// What an engine that counts the records by the file's size reads of the
// table is what this driver reads (looking through a read-only open without
// the index, which writes nothing and waits for no writer).
void expectSizeCountersAgree(const fs::path& table, const std::string& where) {
    const vyr::test::SizeCountedTable bySize = vyr::test::readBySize(table, "NAME");
    DBSERVER t(table, true, true, {}, IndexUse::Skip);
    EXPECT_EQ(vyr::test::driverRows(t, "NAME"), bySize.rows)
        << where << ": the header counts " << bySize.headerCount << ", the size " << bySize.records;
}

// Killed at any write, a writer leaves the table as both kinds of engine
// read it alike, before anything opens it again and after the next writable
// open, which leaves nothing past the count.
TEST(CrashAtEveryWrite, SizeCountingEnginesSeeWhatTheDriverSees) {
    for (const AppendingSession& session : appendingSessions()) {
        SCOPED_TRACE(session.name);
        killAtEveryWrite(
            session.run,
            [&](const fs::path& table, std::uint64_t n) {
                const std::string where = "killed before write " + std::to_string(n);
                expectSizeCountersAgree(table, where + ", reopened");
                const vyr::test::SizeCountedTable bySize = vyr::test::readBySize(table, "NAME");
                EXPECT_EQ(bySize.headerCount, bySize.records) << where;
            },
            [&](const fs::path& table, std::uint64_t n) {
                expectSizeCountersAgree(table, "killed before write " + std::to_string(n));
            },
            5);
    }
}

// Stopped between any two of its writes (a batch between its records and
// its count among them), a shared writer shows other engines what it shows
// this driver's openers.
TEST(StoppedWriters, SizeCountingEnginesSeeWhatTheDriverSees) {
    for (const AppendingSession& session : appendingSessions()) {
        if (!session.shared) continue;
        SCOPED_TRACE(session.name);
        vyr::test::TempDir dir;
        const fs::path table = dir / "people.dbf";
        vyr::test::createTrialTable(table, 12);
        const pid_t pid = child([&] {
            vyr::test::stopBeforeEveryWrite();
            session.run(table);
            return true;
        });
        int stops = 0, status = 0;
        while (waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
            ++stops;
            expectSizeCountersAgree(table, "stopped before write " + std::to_string(stops));
            kill(pid, SIGCONT);
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_GT(stops, 10);
    }
}

// A table growing (its trees splitting and taking new roots) killed before
// any write: the next opener finds the index as the dead writer left it,
// marked unfinished, and rebuilds it (shared, in place), a read-only
// opener too: a report never fails waiting for a writer.
class GrowthKilled : public ::testing::TestWithParam<vyr::test::Growth> {};

TEST_P(GrowthKilled, TheNextOpenWorks) {
    constexpr int kAppends = 150;
    const vyr::test::Growth growth = GetParam();
    auto look = [](const fs::path& table, std::uint64_t n) {
        try {
            DBSERVER reader(table, true, true);
            reader.SETORDER(1);
            std::uint32_t walked = 0;
            for (reader.GOTOP(); !reader.EOF_(); reader.SKIP(1)) ++walked;
            EXPECT_EQ(walked, reader.RECCOUNT()) << "read-only, killed before write " << n;
        } catch (const runtime::Error& e) {
            ADD_FAILURE() << "killed before write " << n
                          << ", a read-only open failed: " << e.what();
        }
        try {
            DBSERVER writer(table, true);
            writer.SETORDER(1);
            std::uint32_t walked = 0;
            for (writer.GOTOP(); !writer.EOF_(); writer.SKIP(1)) ++walked;
            EXPECT_EQ(walked, writer.RECCOUNT()) << "killed before write " << n;
        } catch (const runtime::Error& e) {
            ADD_FAILURE() << "killed before write " << n << ", a shared open failed: " << e.what();
        }
    };
    killAtEveryWrite(
        [&](const fs::path& table) { vyr::test::growthSession(table, growth, kAppends); },
        [](const fs::path& table, std::uint64_t n) {
            DBSERVER t(table, false);
            EXPECT_GE(t.RECCOUNT(), 12u) << "killed before write " << n;
            EXPECT_LE(t.RECCOUNT(), 12u + kAppends) << "killed before write " << n;
            // Whatever was appended came with its fields: no blank record.
            for (std::uint32_t r = 13; r <= t.RECCOUNT(); ++r) {
                t.GOTO(r);
                EXPECT_FALSE(runtime::rtrim(t.FIELDGET("NAME").asString()).empty())
                    << "killed before write " << n << ": record " << r << " is blank";
            }
        },
        look,
        // An exclusive table sends its records, memos and index pages out in
        // a few large writes at COMMIT.
        growth == vyr::test::Growth::Exclusive ? 5 : 11);
}

INSTANTIATE_TEST_SUITE_P(Modes, GrowthKilled,
                         ::testing::Values(vyr::test::Growth::Exclusive, vyr::test::Growth::Shared,
                                           vyr::test::Growth::Batch),
                         [](const auto& info) {
                             switch (info.param) {
                                 case vyr::test::Growth::Exclusive:
                                     return "Exclusive";
                                 case vyr::test::Growth::Shared:
                                     return "Shared";
                                 default:
                                     return "Batch";
                             }
                         });

}  // namespace
}  // namespace vyr::dbf::test
