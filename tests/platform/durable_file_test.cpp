/*
 * Checks replaceFileDurably: new content takes the place of a file whole, or an error is thrown
 * and the folder holds nothing extra. Counting the folder's entries afterwards shows whether a
 * working file was left behind.
 */
#include "platform/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "runtime/error.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace vyr::platform {
namespace {

namespace fs = std::filesystem;

mode_t permissions(const fs::path& file) {
    struct stat st {};
    ::stat(file.c_str(), &st);
    return st.st_mode & 0777;
}

TEST(DurableFile, PrivateContentIsOwnerOnlyAndReplacesTheOldFile) {
    test::TempDir dir;
    test::writeFile(dir / "registry.ini", "old");
    ::chmod((dir / "registry.ini").c_str(), 0644);
    // The old file was 0644, so the 0600 seen afterwards shows that its mode is not carried over
    // to the private one.
    replaceFileDurably(dir / "registry.ini", "[K]\nV=sz:x\n", true);
    EXPECT_EQ(test::readFile(dir / "registry.ini"), "[K]\nV=sz:x\n");
    EXPECT_EQ(permissions(dir / "registry.ini"), 0600u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(DurableFile, AFailedSwapThrowsNamingTheFileAndLeavesNothingBeside) {
    test::TempDir dir;
    // A file cannot be renamed over a folder, which forces the failure. The count below is 1
    // although there is a subfolder, as the iterator does not go into folders.
    fs::create_directories(dir / "marker.cambio" / "sub");
    try {
        replaceFileDurably(dir / "marker.cambio", "CAMBIA\n", false);
        FAIL() << "a folder in the file's place takes no rename";
    } catch (const runtime::Error& e) {
        EXPECT_NE(e.fileName().find("marker.cambio"), std::string::npos) << e.fileName();
        EXPECT_NE(e.osCode(), 0);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    EXPECT_THROW(replaceFileDurably(dir / "nofolder" / "x", "x", false), runtime::Error);
}

}  // namespace
}  // namespace vyr::platform
