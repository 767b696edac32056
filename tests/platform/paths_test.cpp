/*
 * Checks how stored paths, written with backslashes, Windows-1252 letters and any case, are split,
 * joined and mapped to paths on a local disk. The text tests need no files; the lookup tests work
 * on a small tree that the fixture builds before each test. Finding requires the whole path to
 * exist, resolving also accepts names that do not exist yet, and making folders creates what is
 * missing. Paths are compared by their spelling, so a result in the wrong case fails even if it
 * would open the same file.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace fs = std::filesystem;
using namespace vyr::platform;

TEST(Paths, SplitPath) {
    struct Case {
        const char* path;
        const char* drive;
        const char* folder;
        const char* name;
        const char* extension;
    };
    // The drive keeps its colon and the folder its last separator, while the extension loses its
    // dot. The name ends at the last dot, so "a.b.dbf" gives "a.b" and "dbf".
    const Case cases[] = {
        {"C:\\a\\b.txt", "C:", "\\a\\", "b", "txt"},
        {"C:b.txt", "C:", "", "b", "txt"},
        {"b.txt", "", "", "b", "txt"},
        {"x\\y\\informe", "", "x\\y\\", "informe", ""},
        {"/home/u/a.b.dbf", "", "/home/u/", "a.b", "dbf"},
        {"VYR001\\", "", "VYR001\\", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PathParts p = splitPath(c.path);
        EXPECT_EQ(p.drive, c.drive);
        EXPECT_EQ(p.folder, c.folder);
        EXPECT_EQ(p.name, c.name);
        EXPECT_EQ(p.extension, c.extension);
    }
}

TEST(Paths, JoinAndLocalForm) {
    // One separator stands between the two parts, whether both, one or neither brings its own. An
    // empty folder adds none, as otherwise the relative "a/b" would turn into a path from the
    // root.
    EXPECT_EQ(joinPath("/data/", "VYR001\\Diario.dbf"), "/data/VYR001/Diario.dbf");
    EXPECT_EQ(joinPath("/data", "\\Comun\\x"), "/data/Comun/x");
    EXPECT_EQ(joinPath("\\data\\", "tmp\\"), "/data/tmp/");
    EXPECT_EQ(joinPath("", "a\\b"), "a/b");
    EXPECT_EQ(localPath("\\data\\VYR001\\Diario.dbf"), fs::path("/data/VYR001/Diario.dbf"));
    // Windows-1252 "AÑO" becomes UTF-8 on disk and back.
    EXPECT_EQ(localPath("x\\A\xD1O")->native(), "x/A\xC3\x91O");
    EXPECT_EQ(storedPath(fs::path("x/A\xC3\x91O")), "x/A\xD1O");
}

TEST(Paths, DriveLettersAndNetworkNamesAreRefused) {
    for (const char* p : {"C:\\a\\b.txt", "c:b.txt", "A:", "\\\\server\\share\\x", "//server/x"}) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(namesDriveOrNetwork(p));
        EXPECT_EQ(localPath(p), std::nullopt);
        EXPECT_EQ(resolvePath(p), std::nullopt);
        EXPECT_EQ(findPath(p), std::nullopt);
    }
    for (const char* p : {"\\data\\x", "a:b", "x", ""}) {
        SCOPED_TRACE(p);
        // One letter and a colon are enough to name a drive, even with no separator after them. A
        // single leading backslash is just the local root, unlike the double one of a network
        // name.
        EXPECT_EQ(namesDriveOrNetwork(p), std::string_view(p) == "a:b");
    }
}

class PathLookup : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir / "vyr001" / "Fotos");
        fs::create_directories(dir / "Comun");
        fs::create_directories(dir / "A\xC3\xB1o");  // "Año" in UTF-8
        touch(dir / "vyr001" / "Diario.dbf");
        // These two names differ in case alone, so the tree needs a file system that tells case
        // apart; on another they would be one file.
        touch(dir / "Comun" / "EMPRESAS.DBF");
        touch(dir / "Comun" / "empresas.dbf");
    }
    // The temporary stream is closed at the end of the statement, so the file is complete when
    // this returns.
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }
    vyr::test::TempDir dir;
};

TEST_F(PathLookup, FindsExistingEntriesWhateverTheCase) {
    struct Case {
        const char* relative;
        const char* expected;  // relative to the tree; nullptr when missing
    };
    // A missing last name and a missing folder on the way both give nothing. Case is ignored
    // beyond ASCII too, and ".." stays in the result instead of being folded away.
    const Case cases[] = {
        {"VYR001\\DIARIO.DBF", "vyr001/Diario.dbf"},
        {"vyr001/diario.dbf", "vyr001/Diario.dbf"},
        {"Vyr001\\fotos", "vyr001/Fotos"},
        {"VYR001\\", "vyr001"},
        {"comun\\Empresas.dbf", "Comun/EMPRESAS.DBF"},  // first in byte order
        {"Comun\\empresas.dbf", "Comun/empresas.dbf"},  // the exact spelling wins
        {"A\xD1O", "A\xC3\xB1o"},                       // "AÑO" finds "Año"
        {"vyr001\\..\\COMUN", "vyr001/../Comun"},
        {"VYR001\\Diario.cdx", nullptr},
        {"VYR002\\Diario.dbf", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        auto found = findPath(dir.path(), c.relative);
        if (c.expected)
            EXPECT_EQ(found, dir / c.expected);
        else
            EXPECT_EQ(found, std::nullopt);
    }
}

TEST_F(PathLookup, ResolveKeepsDiskSpellingAndGivesNewNamesTheirOwn) {
    // The folder takes its spelling from the disk; "Diario.CDX" matches nothing there and keeps
    // its own.
    EXPECT_EQ(resolvePath(dir.path(), "VYR001\\Diario.CDX"), dir / "vyr001/Diario.CDX");
    // With no VYR002 in any case, there is nothing below it to match, so the rest stays as written
    // apart from the separators.
    EXPECT_EQ(resolvePath(dir.path(), "VYR002\\Fotos\\x.jpg"), dir / "VYR002/Fotos/x.jpg");
    std::string stored = storedPath(dir.path()) + "\\VYR001\\FOTOS";
    EXPECT_EQ(resolvePath(stored), dir / "vyr001/Fotos");
    EXPECT_EQ(findPath(stored), dir / "vyr001/Fotos");
}

// The folder a lookup starts from is found whatever its case too: the
// program builds "modelos/" of the data root, which holds "Modelos/".
TEST_F(PathLookup, AFolderInAnotherCaseIsFoundLikeTheNamesInIt) {
    fs::create_directories(dir / "Modelos");
    touch(dir / "Modelos" / "Informes.dbf");
    const fs::path models = dir / "modelos";
    EXPECT_EQ(findPath(models, "Informes.dbf"), dir / "Modelos/Informes.dbf");
    EXPECT_EQ(findPath(models, "INFORMES.DBF"), dir / "Modelos/Informes.dbf");
    EXPECT_EQ(resolvePath(models, "Infapun.dbf"), dir / "Modelos/Infapun.dbf");
    EXPECT_EQ(findPath(storedPath(dir.path()) + "/modelos/Informes.dbf"),
              dir / "Modelos/Informes.dbf");
    // A starting folder that does not exist ends a search with nothing, yet resolving still gives
    // the path as asked for.
    EXPECT_EQ(findPath(dir / "otros", "Informes.dbf"), std::nullopt);
    EXPECT_EQ(resolvePath(dir / "otros", "x.dbf"), dir / "otros/x.dbf");
}

// A stored folder as the picker writes it, with its trailing "\" and the
// blanks of a settings field: a folder a file name joins.
TEST_F(PathLookup, LocalFolderOfAStoredFolder) {
    const std::string stored = storedPath(dir.path());
    // The trailing separator has to go: fs::path treats "vyr001/" and "vyr001" as different paths.
    EXPECT_EQ(localFolder(stored + "/vyr001\\"), dir / "vyr001");
    EXPECT_EQ(localFolder("  " + stored + "\\VYR001\\FOTOS\\  "), dir / "vyr001/Fotos");
    EXPECT_EQ(*localFolder(stored + "\\VYR001\\") / "Diario.dbf", dir / "vyr001/Diario.dbf");
    // The folder need not exist; its name is then kept as given.
    EXPECT_EQ(localFolder(stored + "\\nueva\\"), dir / "nueva");
    EXPECT_EQ(localFolder("contaplus\\"), fs::path("contaplus"));
    for (const char* none : {"", "   ", "C:\\contaplus\\", "\\\\server\\share\\"})
        EXPECT_EQ(localFolder(none), std::nullopt) << none;
}

// The same folder as a caption shows it: no trailing "\" after a local
// folder; one without a local form as it is stored.
TEST_F(PathLookup, ShownFolderOfAStoredFolder) {
    const std::string stored = storedPath(dir.path());
    EXPECT_EQ(shownFolder(stored + "/vyr001\\"), stored + "/vyr001");
    EXPECT_EQ(shownFolder(" " + stored + "\\VYR001\\FOTOS\\ "), stored + "/vyr001/Fotos");
    EXPECT_EQ(shownFolder(stored + "\\nueva\\"), stored + "/nueva");
    // With no local form the text comes back unchanged, backslashes included.
    for (const char* kept : {"", "A:\\", "\\\\server\\share\\"}) EXPECT_EQ(shownFolder(kept), kept);
}

TEST_F(PathLookup, MakeFoldersReusesExistingComponents) {
    // VYR001 matches the existing vyr001 and is entered under that name; the two levels below are
    // new and keep the spelling given.
    auto made = makeFolders(dir.path(), "VYR001\\cseg\\Dia1");
    EXPECT_EQ(made, dir / "vyr001/cseg/Dia1");
    EXPECT_TRUE(fs::is_directory(dir / "vyr001/cseg/Dia1"));
    // Shows that no second folder was made beside vyr001, which a file system that tells case
    // apart would have allowed.
    EXPECT_FALSE(fs::exists(dir / "VYR001"));
    touch(dir / "file");
    // "FILE" matches the plain file just made, which cannot hold a folder, so the call fails and
    // gives no path.
    EXPECT_EQ(makeFolders(dir.path(), "FILE\\sub"), std::nullopt);
}
