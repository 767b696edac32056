#include "core/inicio.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>

#include "child.h"
#include "core/globals.h"
#include "dbf/dbserver.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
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
        fs::create_directories(root_ / "VYR001");
        fs::create_directories(root_ / "VYR002");
        fs::copy_file(VYR_TRASVASE, root_ / "bin" / "trasvase");
        fs::path list = root_ / "Comun" / "Empresas.dbf";
        dbf::DBSERVER::DBCREATE(list, {{"NUMERO", 'N', 3, 0},
                                       {"NOMBRE", 'C', 64, 0},
                                       {"MONEDA", 'C', 1, 0},
                                       {"HISTORICO", 'L', 1, 0}});
        dbf::DBSERVER table(list, false);
        for (int n : {1, 3}) {
            table.APPEND();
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

TEST_F(StartTest, ValidCompanyOpensAndRunsUntilAskedToStop) {
    auto child = start({"1"});
    ASSERT_TRUE(test::waitFor([&] { return fs::exists(root_ / "exp"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    ASSERT_TRUE(child->running()) << errors();
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 0);
    EXPECT_TRUE(fs::is_directory(root_ / "tmp"));
    EXPECT_EQ(test::readFile(root_ / "bin" / "__VERSION.dat"), "3A");
    // The window-layout store was created on the shared folder.
    EXPECT_TRUE(fs::exists(root_ / "Comun" / "Video.dbf"));
    EXPECT_EQ(errors().find("empresa"), std::string::npos) << errors();
}

TEST_F(StartTest, WrongCompanyNumbersAreAClearMessage) {
    struct Case {
        std::string argument;
        std::string message;
    };
    const Case cases[] = {
        {"7", "No existe la carpeta de la empresa 7"},
        {"2", "La empresa 2 no est\xC3\xA1 en la lista de empresas."},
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
        << "La empresa %1 no est\xE1 en la lista de empresas.\xB7"
           "Company %1 is not in the company list.\r\n";
    auto child = start({"2"});
    ASSERT_TRUE(test::waitFor([&] { return !errors().empty() || !child->running(); }));
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 2);
    EXPECT_NE(errors().find("Company 2 is not in the company list."), std::string::npos)
        << errors();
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
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    child->signal(SIGTERM);
    EXPECT_EQ(child->wait(), 0);
    EXPECT_FALSE(fs::exists(root_ / "bin" / "PrimeraVez.txt"));
    // Nothing after the first-run branch was created.
    EXPECT_FALSE(fs::exists(root_ / "Comun" / "Video.dbf"));
}

TEST(StartRoutinesTest, CompanyNumberOfTheArgument) {
    struct Case {
        const char* argument;
        int number;
    };
    const Case cases[] = {{"", 0},       {"0", 0},   {"7", 7},   {"  12", 12},
                          {"12abc", 12}, {"abc", 0}, {"007", 7}, {"-3", -3}};
    for (const Case& c : cases) EXPECT_EQ(companyNumber(c.argument), c.number) << c.argument;
}

TEST(StartRoutinesTest, FoldersOfTheProgram) {
    EXPECT_EQ(programFolderOf("/srv/vyr/bin/trasvase"), fs::path("/srv/vyr/bin"));
    EXPECT_EQ(dataRootOf("/srv/vyr/bin"), fs::path("/srv/vyr"));
    EXPECT_EQ(dataRootOf("/srv/vyr/bin/"), fs::path("/srv/vyr"));
}

TEST(StartRoutinesTest, CompanyFolders) {
    test::TempDir dir;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "vyr012");
    setFolders(dir.path().string(), (dir / "bin").string());
    EXPECT_EQ(companyFolder(7), dir.path().string() + "/VYR007/");
    EXPECT_EQ(companyFolder(12), (dir / "vyr012").string() + "/");
    setFolders("", "");
}

// A data root on its first run: the marker, the launcher file and an update
// kit whose entries include one that tries to leave the target folder.
class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "bin" / "utils");
        fs::create_directories(dir_ / "tmp");
        fs::create_directories(dir_ / "actualizar" / "viejo");
        std::ofstream(dir_ / "actualizar" / "viejo" / "resto.txt") << "old";
        setFolders(dir_.path().string(), (dir_ / "bin").string());
    }
    void TearDown() override { setFolders("", ""); }

    void writeKit() {
        std::string output;
        ASSERT_EQ(test::runPython("import sys, zipfile\n"
                                  "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                                  "    z.writestr('leeme.txt', 'kit')\n"
                                  "    z.writestr('sub/datos.txt', 'uno')\n"
                                  "    z.writestr('../fuera.txt', 'no')\n",
                                  {(dir_ / "bin" / "utils" / "ActCopSeg.zip").string()}, output),
                  0)
            << output;
    }

    test::TempDir dir_;
};

TEST_F(FirstRunTest, WithoutTheMarkerNothingHappens) {
    test::ScriptedUserInterface ui;
    EXPECT_FALSE(PRIMERAVEZ());
    EXPECT_TRUE(ui.events().empty());
    EXPECT_TRUE(fs::exists(dir_ / "actualizar" / "viejo" / "resto.txt"));
}

TEST_F(FirstRunTest, TheKitIsUnpackedButNeverRun) {
    writeKit();
    std::ofstream(dir_ / "bin" / "PrimeraVez.txt") << "x";
    std::ofstream(dir_ / "bin" / "hola.txt") << "x";
    std::ofstream(dir_ / "bin" / "actualizar.exe")
        << "#!/bin/sh\ntouch " << (dir_ / "ran").string();
    fs::permissions(dir_ / "bin" / "actualizar.exe", fs::perms::owner_all);
    test::ScriptedUserInterface ui;
    EXPECT_TRUE(PRIMERAVEZ());

    EXPECT_FALSE(fs::exists(dir_ / "bin" / "PrimeraVez.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "bin" / "hola.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "actualizar" / "viejo"));
    EXPECT_EQ(test::readFile(dir_ / "actualizar" / "leeme.txt"), "kit");
    EXPECT_EQ(test::readFile(dir_ / "actualizar" / "sub" / "datos.txt"), "uno");
    EXPECT_FALSE(fs::exists(dir_ / "fuera.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "tmp" / "_vyr.zip"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(fs::exists(dir_ / "ran"));

    std::string output;
    ASSERT_EQ(test::runPython("import sys, dbfread\n"
                              "t = dbfread.DBF(sys.argv[1], encoding='cp1252')\n"
                              "print([f.name + f.type + str(f.length) for f in t.fields])\n"
                              "for r in t: print(repr(r['FICHEROS']), repr(r['NOMBRE']))\n",
                              {(dir_ / "tmp" / "control.dbf").string()}, output),
              0)
        << output;
    EXPECT_EQ(output,
              "['FICHEROSC80', 'NOMBREC80']\n"
              "'' ''\n"
              "'*.*' 'Actualizaci\xC3\xB3n'\n");

    auto messages = ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find((dir_ / "actualizar").string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("gestor de paquetes"), std::string::npos) << messages[0];
}

TEST_F(FirstRunTest, AMissingKitIsNamed) {
    std::ofstream(dir_ / "bin" / "PrimeraVez.txt") << "x";
    test::ScriptedUserInterface ui;
    EXPECT_TRUE(PRIMERAVEZ());
    EXPECT_FALSE(fs::exists(dir_ / "bin" / "PrimeraVez.txt"));
    EXPECT_TRUE(fs::is_directory(dir_ / "actualizar"));
    auto messages = ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("ActCopSeg.zip"), std::string::npos) << messages[0];
}

}  // namespace
}  // namespace vyr::core
