// The start as the built program runs it, in a child process.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "support/child.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vyr::core {
namespace {

namespace fs = std::filesystem;
using test::Child;

// A data root with the program in "bin/", company 1 listed and present,
// company 2 present but not listed, company 3 listed but without a folder.
class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = dir_.path() / "datos";
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "Comun");
        // The company folders hold their settings table, so that opening one
        // has nothing to restore from the models (which the root lacks).
        for (const char* company : {"VYR001", "VYR002"}) {
            fs::create_directories(root_ / company);
            dbf::DBSERVER::DBCREATE(
                root_ / company / "Param.dbf",
                {{"ETIQUETA", 'C', 20, 0}, {"TEXTO", 'C', 64, 0}, {"MAS", 'L', 1, 0}});
        }
        fs::copy_file(VYR_TRASVASE, root_ / "bin" / "trasvase");
        fs::path list = root_ / "Comun" / "Empresas.dbf";
        dbf::DBSERVER::DBCREATE(list, {{"NUMERO", 'N', 3, 0},
                                       {"NOMBRE", 'C', 64, 0},
                                       {"MONEDA", 'C', 1, 0},
                                       {"HISTORICO", 'L', 1, 0}});
        dbf::DBSERVER table(list, false);
        for (int n : {1, 3}) {
            ASSERT_TRUE(table.APPEND());
            table.FIELDPUT("NUMERO", n);
            table.FIELDPUT("NOMBRE", "EMPRESA " + std::to_string(n));
        }
        table.CLOSE();
    }

    std::unique_ptr<Child> start(const std::vector<std::string>& args) {
        return std::make_unique<Child>(
            root_ / "bin" / "trasvase", args,
            std::map<std::string, std::string>{{"QT_QPA_PLATFORM", "offscreen"},
                                               {"XDG_RUNTIME_DIR", dir_.path().string()}},
            dir_.path() / "stderr.txt");
    }
    std::string errors() const { return test::readFile(dir_.path() / "stderr.txt"); }

    test::TempDir dir_;
    fs::path root_;
};

TEST_F(StartTest, WithoutACompanyNumberNothingIsTouched) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{}, {"0"}, {"abc"}, {"  0"}, {""}}) {
        auto child = start(args);
        ASSERT_TRUE(child->started());
        EXPECT_EQ(child->wait(), 0) << (args.empty() ? "(none)" : args[0]);
        EXPECT_FALSE(fs::exists(root_ / "tmp"));
        EXPECT_FALSE(fs::exists(root_ / "exp"));
        EXPECT_FALSE(fs::exists(root_ / "bin" / "__VERSION.dat"));
    }
}

// Company 1 is listed; company 2 has its folder but is not in the company
// list, and opens all the same.
class CompanyOpens : public StartTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CompanyOpens, AndRunsUntilAskedToStop) {
    auto child = start({GetParam()});
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(root_ / "exp"); }));
    // Only a check that the open company is not left by itself: a short bound.
    ASSERT_FALSE(test::waitFor([&] { return !child->running(); }, std::chrono::milliseconds(300)))
        << errors();
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "tmp"));
    EXPECT_EQ(test::readFile(root_ / "bin" / "__VERSION.dat"), "3A");
    // The window-layout store was created on the shared folder.
    EXPECT_TRUE(fs::exists(root_ / "Comun" / "Video.dbf"));
    EXPECT_EQ(errors().find("empresa"), std::string::npos) << errors();
}

INSTANTIATE_TEST_SUITE_P(ListedOrNot, CompanyOpens, ::testing::Values("1", "2"));

// The program holds a slot of the network control table on its company
// while it runs, so that the company write lock of its imports marks it for
// the other copies of the suite; the slot is free once it has ended.
TEST_F(StartTest, TheRunHoldsASlotOfTheNetworkControlOnItsCompany) {
    const fs::path control = root_ / "Comun" / "ControlRed.dbf";
    auto child = start({"1"});
    // The slot (record 2) is written and locked while the program runs.
    const auto slotOnCompany = [&] {
        if (!fs::exists(control)) return false;
        dbf::DBSERVER table(control, true);
        if (table.RECCOUNT() < 2) return false;
        table.GOTO(2);
        return table.FIELDGET("EMPRESA_TR").asNumber() == 1 && !table.RLOCK(2);
    };
    ASSERT_TRUE(test::waitFor(slotOnCompany, std::chrono::seconds(30))) << errors();
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 0);
    dbf::DBSERVER table(control, true);
    ASSERT_EQ(table.RECCOUNT(), 2u);
    table.GOTO(2);
    EXPECT_EQ(table.FIELDGET("USUARIO").asString().find_first_not_of(' '), std::string::npos);
    EXPECT_TRUE(table.RLOCK(2));
}

TEST_F(StartTest, WrongCompanyNumbersAreAClearMessage) {
    struct Case {
        std::string argument;
        std::string message;
    };
    const Case cases[] = {
        {"7", "No existe la carpeta de la empresa 7"},
        {"3", "No existe la carpeta de la empresa 3"},
        {"1000", "El n\xC3\xBAmero de empresa 1000 no es v\xC3\xA1lido"},
        {"-4", "El n\xC3\xBAmero de empresa -4 no es v\xC3\xA1lido"},
    };
    for (const Case& c : cases) {
        auto child = start({c.argument});
        // The message is also on the screen; stopping the program closes it.
        ASSERT_TRUE(test::waitFor([&] { return !errors().empty() || !child->running(); }))
            << c.argument;
        child->signal(SIGTERM);
        EXPECT_EQ(child->wait(), 2) << c.argument;
        EXPECT_NE(errors().find(c.message), std::string::npos) << errors();
    }
    EXPECT_FALSE(fs::exists(root_ / "VYR007"));
    EXPECT_FALSE(fs::exists(root_ / "VYR003"));
}

TEST_F(StartTest, TheStartSpeaksTheActiveLanguage) {
    fs::create_directories(root_ / "bin" / "traduccion" / "activos");
    std::ofstream(root_ / "bin" / "traduccion" / "activos" / "english.vyro", std::ios::binary)
        << "No existe la carpeta de la empresa %1:%n%2\xB7"
           "Company %1 has no folder:%n%2\r\n";
    auto child = start({"3"});
    ASSERT_TRUE(test::waitFor([&] { return !errors().empty() || !child->running(); }));
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 2);
    EXPECT_NE(errors().find("Company 3 has no folder:"), std::string::npos) << errors();
}

TEST_F(StartTest, FirstRunUnpacksTheKitAndEndsBeforeTheCompany) {
    fs::create_directories(root_ / "bin" / "utils");
    std::string output;
    ASSERT_EQ(test::runPython("import sys, zipfile\n"
                              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                              "    z.writestr('leeme.txt', 'kit')\n",
                              {(root_ / "bin" / "utils" / "ActCopSeg.zip").string()}, output),
              0)
        << output;
    std::ofstream(root_ / "bin" / "PrimeraVez.txt") << "x";
    auto child = start({"1"});
    // The program waits on its message; stopping it closes the message.
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(root_ / "actualizar" / "leeme.txt"); }));
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 0);
    EXPECT_FALSE(fs::exists(root_ / "bin" / "PrimeraVez.txt"));
    // Nothing after the first-run branch was created.
    EXPECT_FALSE(fs::exists(root_ / "Comun" / "Video.dbf"));
}

}  // namespace
}  // namespace vyr::core
