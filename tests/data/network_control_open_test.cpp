#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/clred.h"
#include "core/globals.h"
#include "core/table_registry.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "registry_fixture.h"
#include "runtime/error.h"
#include "support/dbfread.h"
#include "support/files.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// The network control table opened through the program's table registry, as
// every table is.
class NetworkControlOpen : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        saved_ = {core::CARPETARAIZ, core::CARPETABIN, core::CARPETATMP, core::CARPETACOMUN};
        fs::create_directories(root() / "Comun");
        fs::create_directories(root() / "bin");
        core::setFolders(root().string(), (root() / "bin").string());
        data::JSERVER::setRetryPause(std::chrono::milliseconds(20));
        previousRegistry_ = core::installTableRegistry(&registry_);
        core::INIRED({}).USUARIO.CNOMBRE = "ANA";
    }
    void TearDown() override {
        core::endNetwork();
        core::installTableRegistry(previousRegistry_);
        data::JSERVER::setRetryPause(std::chrono::milliseconds(1000));
        core::CARPETARAIZ = saved_[0];
        core::CARPETABIN = saved_[1];
        core::CARPETATMP = saved_[2];
        core::CARPETACOMUN = saved_[3];
    }

    core::CLRED& net() { return *core::clred(); }
    fs::path control() const { return root() / "Comun" / "ControlRed.dbf"; }
    std::vector<std::string> questions() const { return ui.texts(What::Ask); }
    // A control table left by an earlier run, nobody in it.
    void leftTable() {
        net().ABRIR();
        net().CERRAR();
        ASSERT_TRUE(fs::exists(control()));
        core::INIRED({}).USUARIO.CNOMBRE = "ANA";
    }

private:
    std::array<std::string, 4> saved_;
    test::TestRegistry registry_;
    core::TableRegistry* previousRegistry_ = nullptr;
};

TEST_F(NetworkControlOpen, ATableAnotherProgramHoldsIsAskedForUntilItIsFree) {
    leftTable();
    auto holder = std::make_unique<dbf::DBSERVER>(control(), false);
    int asked = 0;
    ui.onAsk([&](const std::string&) {
        if (++asked == 2) holder.reset();
    });
    ui.answerYes().answerYes();
    net().ABRIR();
    ASSERT_EQ(questions().size(), 2u);
    EXPECT_NE(questions()[0].find(control().string()), std::string::npos);
    EXPECT_NE(questions()[0].find("\r\n\r\n          \xBF REINTENTAMOS ?"), std::string::npos);
    EXPECT_EQ(net().slot(), 2u);
    EXPECT_EQ(test::dbfreadFields(control(), "USUARIO"), (std::vector<std::string>{"", "ANA"}));
}

// No to the question raises the open's error: the joining ends there, the
// instance holds no slot and the table is left as it was.
TEST_F(NetworkControlOpen, NoToTheQuestionRaisesTheJoining) {
    leftTable();
    const std::string before = test::readFile(control());
    auto holder = std::make_unique<dbf::DBSERVER>(control(), false);
    ui.answerNo();
    try {
        net().ABRIR();
        FAIL() << "the joining should be raised";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.osCode(), runtime::kSharingViolation);
    }
    EXPECT_EQ(questions().size(), 1u);
    EXPECT_EQ(net().slot(), 0u);
    holder.reset();
    EXPECT_EQ(test::readFile(control()), before);
}

// A control table that is not a table is no sharing violation: three
// attempts without a question, then the joining raises the error, and the
// file is neither removed nor rewritten.
TEST_F(NetworkControlOpen, ADamagedTableIsTriedThreeTimesThenRaised) {
    const std::string damaged = "esto no es una tabla";
    std::ofstream(control(), std::ios::binary) << damaged;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(net().ABRIR(), runtime::Error);
    // Two pauses between three attempts.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(net().slot(), 0u);
    EXPECT_EQ(test::readFile(control()), damaged);
}

}  // namespace
}  // namespace vyr
