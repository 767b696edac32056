#include "ui/relaunch_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/directory.h"
#include "support/scratch_tmp.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(vyr::platform::nativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(RelaunchFile, CommandUserAndCompanyButNoProfile) {
    vyr::test::useScratchTmp();
    const std::string first = vyr::ui::writeRelaunchFile(7120, 3, 12);
    const std::string second = vyr::ui::writeRelaunchFile(7120, 3, 12);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(vyr::platform::nativePath(first)).extension(), ".rll");
    EXPECT_EQ(contents(first), "7120\r\n\r\n3\r\n12");
    const auto perms = fs::status(vyr::platform::nativePath(first)).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

}  // namespace
