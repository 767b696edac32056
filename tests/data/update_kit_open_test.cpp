#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/globals.h"
#include "core/inicio.h"
#include "core/table_registry.h"
#include "data/jserver.h"
#include "dbf/dbserver.h"
#include "registry_fixture.h"
#include "runtime/error.h"
#include "support/dbfread.h"
#include "support/run_program.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;
using What = test::ScriptedUserInterface::What;

// A registry under which another program takes the table exclusively the
// moment before the program opens it, and keeps it until told.
class HeldOnOpen : public test::TestRegistry {
public:
    std::unique_ptr<dbf::DBSERVER> holder;
    std::vector<bool> opens;  // the share mode of each open asked for

    std::unique_ptr<dbf::DBSERVER> openTable(const fs::path& file, bool shared) override {
        opens.push_back(shared);
        holder = std::make_unique<dbf::DBSERVER>(file, false);
        return test::TestRegistry::openTable(file, shared);
    }
};

// The first run of a data root with its update kit, the ZIP service's control
// table opened as every table of the program is.
class UpdateKitOpen : public ::testing::Test, protected test::CompanyFixture {
protected:
    void SetUp() override {
        saved_ = {core::CARPETARAIZ, core::CARPETABIN, core::CARPETATMP, core::CARPETACOMUN};
        fs::create_directories(root() / "bin" / "utils");
        fs::create_directories(root() / "tmp");
        core::setFolders(root().string(), (root() / "bin").string());
        data::JSERVER::setRetryPause(std::chrono::milliseconds(20));
        previousRegistry_ = core::installTableRegistry(&registry);
        std::string output;
        ASSERT_EQ(test::runPython("import sys, zipfile\n"
                                  "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                  "    z.writestr('leeme.txt', 'kit')\n",
                                  {(root() / "bin" / "utils" / "ActCopSeg.zip").string()}, output),
                  0)
            << output;
        std::ofstream(root() / "bin" / "PrimeraVez.txt") << "x";
    }
    void TearDown() override {
        registry.holder.reset();
        core::installTableRegistry(previousRegistry_);
        data::JSERVER::setRetryPause(std::chrono::milliseconds(1000));
        core::CARPETARAIZ = saved_[0];
        core::CARPETABIN = saved_[1];
        core::CARPETATMP = saved_[2];
        core::CARPETACOMUN = saved_[3];
    }

    fs::path control() const { return root() / "tmp" / "control.dbf"; }
    bool toldUnpacked() const {
        for (const std::string& text : ui.texts(What::Message))
            if (text.find("se ha descomprimido") != std::string::npos) return true;
        return false;
    }

    HeldOnOpen registry;

private:
    std::array<std::string, 4> saved_;
    core::TableRegistry* previousRegistry_ = nullptr;
};

TEST_F(UpdateKitOpen, AControlTableAnotherProgramHoldsIsAskedForUntilItIsFree) {
    int asked = 0;
    ui.onAsk([&](const std::string&) {
        if (++asked == 2) registry.holder.reset();
    });
    ui.answerYes().answerYes();
    EXPECT_TRUE(core::PRIMERAVEZ());
    EXPECT_EQ(registry.opens, std::vector<bool>{false});
    const std::vector<std::string> questions = ui.texts(What::Ask);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].find(control().string()), std::string::npos);
    EXPECT_NE(questions[0].find("REINTENTAMOS"), std::string::npos);
    EXPECT_EQ(test::readWithDbfread(control(), "for r in table: print(repr(r['FICHEROS']))\n"),
              "''\n'*.*'\n");
    EXPECT_TRUE(toldUnpacked());
}

// No to the question raises the open's error for the error report; the run
// does not go on to say the kit was unpacked.
TEST_F(UpdateKitOpen, NoToTheQuestionIsRaisedAndNothingSaysTheKitIsReady) {
    ui.answerNo();
    try {
        core::PRIMERAVEZ();
        FAIL() << "the open should be raised";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(e.osCode(), runtime::kSharingViolation);
    }
    EXPECT_EQ(ui.texts(What::Ask).size(), 1u);
    EXPECT_FALSE(toldUnpacked());
}

}  // namespace
}  // namespace vyr
