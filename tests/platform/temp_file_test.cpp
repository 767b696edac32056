/*
 * Checks the creation of temporary files and folders on the real file system, with a TempDir per
 * test. Single names go to createExclusive, generated ones come from createTempFile, and the
 * results are read back through stat and directory listings. instanceTempFolder and
 * removeInstanceTempFolder work on one folder that the whole process shares, so their calls depend
 * on what earlier calls left.
 */
#include "platform/temp_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "runtime/error.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace vyr::platform;

namespace {
// Only the permission bits are kept, so files and folders compare alike. The zeroed struct makes a
// failed stat give 0, which matches none of the expected modes.
unsigned mode(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 0777;
}
// The runner tells the folder of the instance that started it by its name.
TEST(TempFile, AnInstanceFolderIsToldByItsName) {
    vyr::test::TempDir dir;
    EXPECT_EQ(instanceOfTempFolder(instanceTempFolder(dir.path())), long(::getpid()));
    struct Case {
        const char* name;
        std::optional<long> instance;
    };
    // A name counts only with a number without leading zero, an underscore and exactly six letters
    // or digits: "vyr12_AbC123" gives 12, five or seven characters give nothing.
    const Case cases[] = {
        {"vyr12_AbC123", 12},  {"vyr12_ABC12", {}},  {"vyr12_ABC1234", {}}, {"vyr_ABC123", {}},
        {"vyr012_ABC123", {}}, {"vyrx2_ABC123", {}}, {"vyr12-ABC123", {}},  {"vyr12_AB-123", {}},
        {"VYR12_ABC123", {}},  {"tmp", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(instanceOfTempFolder(dir / c.name), c.instance) << c.name;
}

}  // namespace

TEST(TempFile, CreatorsNeverShareAName) {
    vyr::test::TempDir dir;
    // Sized before the threads start: each thread fills its own list, so no lock is needed.
    std::vector<std::vector<fs::path>> made(4);
    std::vector<std::thread> threads;
    for (auto& list : made)
        threads.emplace_back([&list, &dir] {
            for (int i = 0; i < 300; ++i)
                list.push_back(createTempFile(dir.path(), "T_", "dbf", true));
        });
    for (auto& t : threads) t.join();
    std::set<fs::path> all;
    for (const auto& list : made)
        for (const auto& p : list) {
            EXPECT_EQ(p.parent_path(), dir.path());
            EXPECT_EQ(p.extension(), ".dbf");
            EXPECT_EQ(p.filename().string().rfind("T_", 0), 0u);
            all.insert(p);
        }
    // 4 threads of 300 files make 1200; a path given twice would shrink the set.
    EXPECT_EQ(all.size(), 1200u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1200);
}

TEST(TempFile, PermissionsArePrivateOnRequest) {
    vyr::test::TempDir dir;
    // The mask belongs to the process, so it is fixed for the two calls and put back: 0666 under
    // 022 leaves 0644.
    const mode_t old = ::umask(022);
    fs::path priv = createTempFile(dir.path(), "p", "", true);
    fs::path shared = createTempFile(dir.path(), "s", "txt", false);
    ::umask(old);
    EXPECT_EQ(mode(priv), 0600u);
    EXPECT_EQ(mode(shared), 0644u);
    EXPECT_EQ(priv.extension(), "");
}

TEST(TempFile, ExistingNamesAndPlantedLinksAreNeverOpened) {
    vyr::test::TempDir dir;
    std::ofstream(dir / "taken") << "keep";
    EXPECT_FALSE(createExclusive(dir / "taken", true));
    // The link's target does not exist, so an open that followed the link would create "victim".
    fs::create_symlink(dir / "victim", dir / "link");
    EXPECT_FALSE(createExclusive(dir / "link", true));
    EXPECT_FALSE(fs::exists(dir / "victim"));
    EXPECT_TRUE(createExclusive(dir / "fresh", true));
    EXPECT_FALSE(createExclusive(dir / "fresh", true));
    // A taken name gives false; a missing folder throws.
    EXPECT_THROW(createExclusive(dir / "missing" / "x", true), vyr::runtime::Error);
    EXPECT_THROW(createTempFile(dir / "missing", "T_", "tmp", true), vyr::runtime::Error);
}

TEST(TempFile, OnePrivateFolderPerInstance) {
    vyr::test::TempDir dir;
    const fs::path first = instanceTempFolder(dir.path());
    EXPECT_EQ(first.parent_path(), dir.path());
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_EQ(mode(first), 0700u);
    // While the folder exists the argument is not used.
    EXPECT_EQ(instanceTempFolder(dir / "elsewhere"), first);
    std::ofstream(first / "x") << "x";
    removeInstanceTempFolder();
    EXPECT_FALSE(fs::exists(first));
    const fs::path second = instanceTempFolder(dir.path());
    EXPECT_NE(second, first);
    // Removed by someone else: made again where asked.
    fs::create_directories(dir / "elsewhere");
    fs::remove_all(second);
    const fs::path third = instanceTempFolder(dir / "elsewhere");
    EXPECT_EQ(third.parent_path(), dir / "elsewhere");
    EXPECT_TRUE(fs::is_directory(third));
    EXPECT_EQ(mode(third), 0700u);
    removeInstanceTempFolder();
}
