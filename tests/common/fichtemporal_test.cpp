/*
 * Checks how temporary files are named and cleaned up. A name is the letter T, the user number, an
 * underscore and a counter shared by all extensions and users, and the file is created at once to
 * hold it. The tests compare counters relative to the first name obtained, because the counter's
 * starting value is not known. The others check the folder used, the cleaning by BORRATMP and the
 * user number of a connection.
 */
#include "common/fichtemporal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/clred.h"
#include "core/globals.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "support/scratch_tmp.h"
#include "support/temp_dir.h"

namespace vyr::common {
namespace {

namespace fs = std::filesystem;

// Cuts the prefix off the bare file name and reads the rest as the counter. With another prefix
// the expectation fails but the function goes on.
long long counterOf(const std::string& name, const std::string& prefix) {
    const std::string base = platform::CNOMFICHERO(name);
    EXPECT_EQ(base.rfind(prefix, 0), 0u) << name;
    return std::stoll(base.substr(prefix.size()));
}

TEST(TemporaryFiles, OneCounterForEveryExtensionAndTakenNamesSkipped) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    const std::string a = temporaryFileIn(folder, "resp", 3);
    const std::string b = temporaryFileIn(folder + "/", "dbf", 3);
    const long long n = counterOf(a, "T3_");
    EXPECT_EQ(counterOf(b, "T3_"), n + 1);
    EXPECT_EQ(platform::CNOMFICHERO(a, true), "T3_" + std::to_string(n) + ".resp");
    EXPECT_TRUE(fs::exists(platform::nativePath(a))) << "the name is taken by creating the file";
    // Numbers n and n + 1 went to the first two names. With n + 2 to n + 5 occupied here, the next
    // free one is n + 6.
    for (int i = 2; i <= 5; ++i) {
        std::ofstream(dir / ("T3_" + std::to_string(n + i) + ".dbf")) << "taken";
    }
    const std::string c = temporaryFileIn(folder, "dbf", 3);
    EXPECT_EQ(platform::CNOMFICHERO(c, true), "T3_" + std::to_string(n + 6) + ".dbf");
    std::ifstream in(
        platform::nativePath(dir.path().string() + "/T3_" + std::to_string(n + 2) + ".dbf"));
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "taken") << "an existing file is never touched";
    // Another user number and extension still continue the same count.
    EXPECT_EQ(counterOf(temporaryFileIn(folder, "txt", 0), "T0_"), n + 7);
}

TEST(TemporaryFiles, FichtemporalUsesThisInstancesFolderAndBorratmpSparesIt) {
    const fs::path tmp = test::useScratchTmp();
    const std::string name = DBFTEMPORAL();
    const fs::path local = platform::nativePath(name);
    EXPECT_TRUE(fs::exists(local));
    // The file lies in a folder directly below the scratch one. BORRATMP deletes the loose file
    // above it but leaves this folder's content.
    EXPECT_EQ(local.parent_path().parent_path(), tmp);
    EXPECT_EQ(local.extension(), ".dbf");
    std::ofstream(tmp / "loose.txt") << "x";
    BORRATMP();
    EXPECT_FALSE(fs::exists(tmp / "loose.txt"));
    EXPECT_TRUE(fs::exists(local));
}

TEST(TemporaryFiles, NamesCarryTheConnectionsUserNumber) {
    test::useScratchTmp();
    EXPECT_EQ(platform::CNOMFICHERO(FICHTEMPORAL("htm")).rfind("T0_", 0), 0u)
        << "no connection: the administrator";
    core::CLRED& net = core::INIRED(core::NetworkSettings{});
    net.NUMUSUARIO = 3;
    // The name must be asked for while the connection exists, since the user number comes from it.
    const std::string name = platform::CNOMFICHERO(FICHTEMPORAL("resp"));
    core::endNetwork();
    EXPECT_EQ(name.rfind("T3_", 0), 0u) << name;
}

}  // namespace
}  // namespace vyr::common
