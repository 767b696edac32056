#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "dbf/os_file.h"
#include "forked_child.h"
#include "support/write_crash.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;

// The files of the folder besides the table's own three.
std::vector<std::string> strayFiles(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name != "people.dbf" && name != "people.fpt" && name != "people.cdx")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A PACK or rebuild killed while it builds its copies leaves them behind;
// the next open removes them, and never the copy of a run still at work
// nor a file of the user's that only looks alike.
TEST(AbandonedCopies, AreRemovedByTheNextOpenUnlessTheirRunLives) {
    const std::vector<std::pair<const char*, std::function<void(DBSERVER&)>>> runs{
        {"PACK", [](DBSERVER& t) { t.PACK(); }},
        {"REINDEX", [](DBSERVER& t) { t.REINDEX(); }},
        {"REBUILDINDEX",
         [](DBSERVER& t) { t.REBUILDINDEX([&] { t.CREATEORDER("NAME", "", "NAME"); }); }},
    };
    for (const auto& [what, run] : runs) {
        TableFixture fx;
        {
            auto t = fx.open();
            TableFixture::fill(*t, {{"b", 2}, {"a", 1}});
            t->CREATEORDER("NAME", "", "NAME");
        }
        pid_t pid = child([&, run = run] {
            DBSERVER t(fx.path(), false);
            vyr::test::crashBeforeWrite(1);
            run(t);
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << what;
        ASSERT_FALSE(strayFiles(fx.dir_.path()).empty()) << what << " left nothing to remove";

        OsFile live = OsFile::createBeside(fx.dir_ / "people.cdx");
        std::ofstream(fx.dir_ / "people.dbf.backup") << "the user's";
        {
            DBSERVER t(fx.path(), true);
            t.SETORDER(1);
            EXPECT_EQ(TableFixture::walk(t), (std::vector<std::uint32_t>{2, 1})) << what;
        }
        EXPECT_EQ(strayFiles(fx.dir_.path()),
                  (std::vector<std::string>{live.path().filename().string(), "people.dbf.backup"}))
            << what;
    }
}

}  // namespace
}  // namespace vyr::dbf::test
