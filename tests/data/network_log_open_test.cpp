#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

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

// The network connection's access log opened through the program's table
// registry, as every table is.
class NetworkLogOpen : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        saved_ = {core::CARPETARAIZ, core::CARPETABIN, core::CARPETATMP, core::CARPETACOMUN};
        fs::create_directories(root() / "Comun");
        fs::create_directories(root() / "bin");
        core::setFolders(root().string(), (root() / "bin").string());
        data::JSERVER::setRetryPause(std::chrono::milliseconds(20));
        previousRegistry_ = core::installTableRegistry(&registry_);
        core::NetworkSettings settings;
        settings.SILOGRED = true;
        core::INIRED(settings).USUARIO.CNOMBRE = "ANA";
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
    fs::path log() const { return root() / "Comun" / "RedLog.dbf"; }
    std::vector<std::string> actions() const { return test::dbfreadFields(log(), "ACCION"); }
    std::vector<std::string> questions() const { return ui.texts(What::Ask); }

private:
    std::array<std::string, 4> saved_;
    test::TestRegistry registry_;
    core::TableRegistry* previousRegistry_ = nullptr;
};

TEST_F(NetworkLogOpen, ALogAnotherProgramHoldsIsAskedForUntilItIsFree) {
    net().LOGABRIR(false);
    net().LOGSOLTAR();
    auto holder = std::make_unique<dbf::DBSERVER>(log(), false);
    int asked = 0;
    ui.onAsk([&](const std::string&) {
        if (++asked == 2) holder.reset();
    });
    ui.answerYes().answerYes();
    net().LOGABRIR(true);
    ASSERT_EQ(questions().size(), 2u);
    EXPECT_NE(questions()[0].find(log().string()), std::string::npos);
    EXPECT_NE(questions()[0].find("\r\n\r\n          \xBF REINTENTAMOS ?"), std::string::npos);
    EXPECT_EQ(actions(), std::vector<std::string>{"E"});
}

// No to the question raises the open's error; a record that then finds the
// log closed asks again, and on No it alone is lost: the work goes on and
// the next record, once the log is free, is written.
TEST_F(NetworkLogOpen, NoToTheQuestionRaisesTheOpenAndLaterRecordsTryAgain) {
    net().LOGABRIR(false);
    net().LOGSOLTAR();
    auto holder = std::make_unique<dbf::DBSERVER>(log(), false);
    ui.answerNo();
    try {
        net().LOGABRIR(true);
        FAIL() << "the open should be raised";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.osCode(), runtime::kSharingViolation);
    }
    ui.answerNo();
    EXPECT_NO_THROW(net().LOGGRABAR('I'));
    EXPECT_EQ(questions().size(), 2u);
    holder.reset();
    net().LOGGRABAR('F');
    EXPECT_EQ(questions().size(), 2u);
    EXPECT_EQ(actions(), std::vector<std::string>{"F"});
}

// A log that is not a table is no sharing violation: three attempts without
// a question, then the error is raised, and the file is left as it was.
TEST_F(NetworkLogOpen, ADamagedLogIsTriedThreeTimesThenRaised) {
    const std::string damaged = "esto no es una tabla";
    std::ofstream(log(), std::ios::binary) << damaged;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(net().LOGABRIR(true), runtime::Error);
    // Two pauses between three attempts.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_NO_THROW(net().LOGGRABAR('I'));
    EXPECT_TRUE(questions().empty());
    EXPECT_EQ(test::readFile(log()), damaged);
}

}  // namespace
}  // namespace vyr
