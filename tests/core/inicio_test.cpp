/*
 * Covers the routines that run when a program starts: reading the company number, deriving folders
 * from the program's path, and the work of the first run. The first-run tests build a small data
 * root in a temporary directory and call PRIMERAVEZ, which acts only if the marker
 * bin/PrimeraVez.txt is there. It then unpacks the kit from bin/utils into the folder actualizar
 * and tells the user the outcome. True means that the marker was found, not that a kit was
 * unpacked; a control table that cannot be made ends in an exception.
 */
#include "core/inicio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "runtime/error.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/run_program.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"

namespace vyr::core {
namespace {

namespace fs = std::filesystem;

// Leading blanks are skipped, then a sign and digits are read up to the first other character:
// "12abc" gives 12. Without any digits the number is 0.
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
    // For std::filesystem the parent of a path ending in a slash is the same folder without it.
    // The slash has to go first, or the root would come out as the bin folder.
    EXPECT_EQ(dataRootOf("/srv/vyr/bin/"), fs::path("/srv/vyr"));
}

TEST(StartRoutinesTest, CompanyFolders) {
    test::TempDir dir;
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "vyr012");
    setFolders(dir.path().string(), (dir / "bin").string());
    // A company without a folder gets the upper-case name with the number filled to three digits.
    EXPECT_EQ(companyFolder(7), dir.path().string() + "/VYR007/");
    // A folder that already exists in lower case is returned with its own spelling, as VYR012
    // would be another folder on a case-sensitive file system.
    EXPECT_EQ(companyFolder(12), (dir / "vyr012").string() + "/");
    setFolders("", "");
}

// A data root on its first run: the marker, the launcher file and an update
// kit whose entries include one that tries to leave the target folder.
class FirstRunTest : public ::testing::Test {
protected:
    // The leftover in actualizar shows later whether the folder was cleared. The marker is not
    // made here, so each test decides whether this is a first run.
    void SetUp() override {
        fs::create_directories(dir_ / "bin" / "utils");
        fs::create_directories(dir_ / "tmp");
        fs::create_directories(dir_ / "actualizar" / "viejo");
        std::ofstream(dir_ / "actualizar" / "viejo" / "resto.txt") << "old";
        setFolders(dir_.path().string(), (dir_ / "bin").string());
    }
    void TearDown() override { setFolders("", ""); }

    // Python's zipfile stores the entry names as given, so "../fuera.txt" really enters the
    // archive with its step upwards.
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

// With no marker the call returns false, shows no dialog and leaves the old contents of actualizar
// alone.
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
    // If started, this script would create the file "ran". The execute permission set next makes
    // it startable, so a missing "ran" means that nobody started it.
    std::ofstream(dir_ / "bin" / "actualizar.exe")
        << "#!/bin/sh\ntouch " << (dir_ / "ran").string();
    fs::permissions(dir_ / "bin" / "actualizar.exe", fs::perms::owner_all);
    test::ScriptedUserInterface ui;
    EXPECT_TRUE(PRIMERAVEZ());

    EXPECT_FALSE(fs::exists(dir_ / "bin" / "PrimeraVez.txt"));
    EXPECT_FALSE(fs::exists(dir_ / "bin" / "hola.txt"));
    // Earlier contents are removed, so files of an old kit cannot mix with the new one.
    EXPECT_FALSE(fs::exists(dir_ / "actualizar" / "viejo"));
    EXPECT_EQ(test::readFile(dir_ / "actualizar" / "leeme.txt"), "kit");
    EXPECT_EQ(test::readFile(dir_ / "actualizar" / "sub" / "datos.txt"), "uno");
    // Seen from actualizar, "../fuera.txt" would land here in the root. The entry is left out
    // while the other two are still unpacked.
    EXPECT_FALSE(fs::exists(dir_ / "fuera.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "tmp" / "_vyr.zip"));
    // Only a check that no updater starts: a short bound, in which a started
    // one would have left its mark.
    EXPECT_FALSE(
        test::waitFor([&] { return fs::exists(dir_ / "ran"); }, std::chrono::milliseconds(200)));

    // The table is read back by a separate library. It holds two text fields of 80 characters, a
    // blank first record and one with the pattern and a name. C3 B3 is the accented letter in
    // UTF-8, as Python prints it.
    EXPECT_EQ(
        test::readWithDbfread(dir_ / "tmp" / "control.dbf",
                              "print([f.name + f.type + str(f.length) for f in table.fields])\n"
                              "for r in table: print(repr(r['FICHEROS']), repr(r['NOMBRE']))\n"),
        "['FICHEROSC80', 'NOMBREC80']\n"
        "'' ''\n"
        "'*.*' 'Actualizaci\xC3\xB3n'\n");

    auto messages = ui.texts(test::ScriptedUserInterface::What::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find((dir_ / "actualizar").string()), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("gestor de paquetes"), std::string::npos) << messages[0];
}

// The marker goes even when there is no kit, so the next start does not try again. The target
// folder is made all the same, and the one message names the absent file.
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

// The ZIP service's control table that cannot be made is an error of the
// run, not a kit unpacked: it is raised, and nothing tells the user the kit
// is in place.
TEST_F(FirstRunTest, AControlTableThatCannotBeMadeIsRaised) {
    writeKit();
    std::ofstream(dir_ / "bin" / "PrimeraVez.txt") << "x";
    // A folder with something in it takes the table's name. No file can be created there, and a
    // plain delete of a folder that is not empty fails too.
    fs::create_directories(dir_ / "tmp" / "control.dbf" / "ocupado");
    test::ScriptedUserInterface ui;
    EXPECT_THROW(PRIMERAVEZ(), runtime::Error);
    EXPECT_TRUE(ui.texts(test::ScriptedUserInterface::What::Message).empty());
}

}  // namespace
}  // namespace vyr::core
