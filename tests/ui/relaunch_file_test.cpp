#include "ui/relaunch_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/clusuario.h"
#include "platform/directory.h"
#include "runtime/codepage.h"
#include "support/scratch_tmp.h"

namespace fs = std::filesystem;

namespace {

std::string contents(const std::string& path) {
    std::ifstream in(vyr::platform::nativePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The profile travels as its text on the second line, its password field
// empty: the stored form of a password is no more written to a file than
// the password itself.
TEST(RelaunchFile, CommandProfileUserAndCompanyWithoutThePassword) {
    vyr::test::useScratchTmp();
    vyr::core::CLUSUARIO user;
    user.CNOMBRE = " ANA ";
    user.LADMINISTRADOR = true;
    user.CBANDAS = "Mi barra";
    user.LEDITAR = true;
    user.LIEMPRESAS = {1, 3};
    user.CCLAVE = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";
    user.LAVISOS = true;
    user.CALT9 = "B1";
    user.LCAMBIARCLAVE = true;
    const std::string first = vyr::ui::writeRelaunchFile(7120, user, 3, 12);
    const std::string second = vyr::ui::writeRelaunchFile(7120, user, 3, 12);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(vyr::platform::nativePath(first)).extension(), ".rll");
    EXPECT_EQ(contents(first),
              vyr::runtime::w1252("7120\r\nANA·N·S·N·N·Mi barra·N·N·S·N·N·N·1,3··N·S·N·B1·S·\r\n"
                                  "3\r\n12"));
    const auto perms = fs::status(vyr::platform::nativePath(first)).permissions();
    EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

}  // namespace
