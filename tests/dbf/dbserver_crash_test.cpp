#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "forked_child.h"
#include "support/table_trial.h"
#include "support/temp_dir.h"
#include "support/write_crash.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;

void copyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to);
}

class CrashAtEveryWrite : public ::testing::TestWithParam<bool> {};

// A child runs a session and is killed before its first write, then before
// its second, and so on to the end: wherever it dies, the table must come
// back with every memo beside its record and every order true.
TEST_P(CrashAtEveryWrite, LeavesMemosAndOrdersTrue) {
    const bool shared = GetParam();
    constexpr int kRounds = 2;
    vyr::test::TempDir dir;
    const fs::path pristine = dir / "pristine";
    const fs::path work = dir / "work";
    const fs::path table = work / "people.dbf";
    fs::create_directories(pristine);
    vyr::test::createTrialTable(pristine / "people.dbf", 12);

    copyFolder(pristine, work);
    const std::uint64_t before = vyr::test::writesSoFar();
    vyr::test::trialSession(table, shared, kRounds);
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    ASSERT_GT(writes, 10u);

    int killed = 0;
    for (std::uint64_t n = 1; n <= writes; ++n) {
        copyFolder(pristine, work);
        pid_t pid = child([&] {
            vyr::test::crashBeforeWrite(n);
            vyr::test::trialSession(table, shared, kRounds);
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
        for (const std::string& f : vyr::test::checkTrialTable(table))
            ADD_FAILURE() << "killed before write " << n << " of " << writes << ": " << f;
    }
    // The session writes the same way each time, so every run was cut short.
    EXPECT_EQ(killed, int(writes));
}

INSTANTIATE_TEST_SUITE_P(Modes, CrashAtEveryWrite, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Shared" : "Exclusive"; });

}  // namespace
}  // namespace vyr::dbf::test
