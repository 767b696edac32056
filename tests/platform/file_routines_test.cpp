/*
 * Exercises the file routines on files in temporary folders: names and paths, facts about files,
 * copying, replacing, moving, deleting, temporary names and special folders. The routines report
 * failure through false, -1 or empty results, so the tests check the return value and then the
 * disk itself, and often count the folder's entries to catch leftovers. Some tests change state
 * that belongs to the whole process, such as the current folder, the file size limit or the
 * environment.
 */
#include "platform/file_routines.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include "platform/datosfichero.h"
#include "platform/directory.h"
#include "platform/paths.h"
#include "platform/special_folders.h"
#include "support/files.h"
#include "support/temp_dir.h"

using vyr::test::readFile;
using vyr::test::writeFile;

namespace vyr::platform {
namespace {

namespace fs = std::filesystem;

// Both separators and a drive's colon end the folder part, and only the last extension is cut:
// /tmp/x/y.tar.gz gives y.tar. In a.b\c the dot belongs to the folder, so c has no extension to
// lose.
TEST(FileNames, CnomficheroAndFilepath) {
    struct Case {
        const char* path;
        bool keep;
        const char* name;
    } cases[] = {
        {"C:\\a\\b.txt", false, "b"}, {"C:\\a\\b.txt", true, "b.txt"},     {"C:b.txt", false, "b"},
        {"noext", false, "noext"},    {"/tmp/x/y.tar.gz", false, "y.tar"}, {"a.b\\c", false, "c"},
    };
    for (const auto& c : cases) EXPECT_EQ(CNOMFICHERO(c.path, c.keep), c.name) << c.path;
    // The separator stays at the end, so a name can be appended directly; a bare name gives an
    // empty string.
    EXPECT_EQ(FILEPATH("b.txt"), "");
    EXPECT_EQ(FILEPATH("C:\\a\\b.txt"), "C:\\a\\");
    EXPECT_EQ(FILEPATH("/tmp/x/y"), "/tmp/x/");
}

// The argument is a name, not a path: separators become '_' like the other characters that are not
// accepted. Only the last dot survives, so a.b.txt gives a_b.txt, and spaces at the outer ends go
// while inner ones stay. The bytes E9 and ED are kept, BF and FF are replaced.
TEST(FileNames, BiennomficheroCleansEachSideOfTheLastDot) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"a.b.txt", "a_b.txt"},
        {"x/y (1).dbf", "x_y _1_.dbf"},
        {"  informe: 3/4.txt ", "informe_ 3_4.txt"},
        {"caf\xE9 \xBFs\xED?", "caf\xE9 _s\xED_"},
        {"tab\there\xFF", "tab_here_"},
        {"\"quoted\"", "_quoted_"},
    };
    for (const auto& c : cases) EXPECT_EQ(BIENNOMFICHERO(c.in), c.out) << c.in;
}

TEST(FileNames, ExpandeficheroResolvesDotsAndComparesWithoutCase) {
    EXPECT_TRUE(MISMOFICHERO("C:\\a\\..\\b\\x.dbf", "c:\\B\\X.DBF"));
    // Each .. takes away the folder before it: b, then a, which leaves C:\c\x. At the root there
    // is none to take, and the .. is dropped.
    EXPECT_EQ(EXPANDEFICHERO("C:\\a\\b\\..\\..\\c\\x"), "C:\\c\\x");
    EXPECT_EQ(EXPANDEFICHERO("C:\\a\\.\\b\\x"), "C:\\a\\b\\x");
    EXPECT_EQ(EXPANDEFICHERO("C:\\..\\x"), "C:\\x");
    EXPECT_FALSE(MISMOFICHERO("C:\\a\\x", "C:\\b\\x"));
    // A relative name is taken from the current folder.
    std::string cwd = fs::current_path().string();
    for (char& c : cwd)
        if (c == '/') c = '\\';
    EXPECT_EQ(EXPANDEFICHERO("x.dbf"), cwd + "\\x.dbf");
    EXPECT_TRUE(MISMOFICHERO("x.dbf", (fs::current_path() / "X.DBF").string()));
}

TEST(FileFacts, DatosficheroOfPresentAndMissingFiles) {
    test::TempDir dir;
    // The date is taken before and after, so the test also holds when midnight passes between
    // writing and reading.
    const runtime::Date before = runtime::Date::today();
    writeFile(dir / "Informe.Final.htm", "12345");
    const DATOSFICHERO d((dir / "Informe.Final.htm").string());
    const runtime::Date after = runtime::Date::today();
    EXPECT_TRUE(d.EXISTE);
    EXPECT_EQ(d.SIZE, 5);
    EXPECT_EQ(d.NOMBRE, "Informe.Final.htm");
    EXPECT_EQ(d.NOMBRESIN, "Informe.Final");
    EXPECT_EQ(d.EXTENSION, "HTM");
    EXPECT_EQ(d.DIRECTORIO, dir.path().string() + "/");
    EXPECT_TRUE(d.FECHA == before || d.FECHA == after) << d.FECHA.dtos();
    EXPECT_EQ(d.HORA.size(), 8u);

    // For a missing file even DIRECTORIO stays empty, though the path given had a folder. SIZE is
    // 0 as well, so EXISTE is what tells it from an empty file.
    const DATOSFICHERO missing((dir / "nada.txt").string());
    EXPECT_FALSE(missing.EXISTE);
    EXPECT_TRUE(missing.FECHA.empty());
    EXPECT_EQ(missing.SIZE, 0);
    EXPECT_EQ(missing.DIRECTORIO, "");
    EXPECT_FALSE(DATOSFICHERO("").EXISTE);
}

TEST(FileFacts, SizesListingsAndReadOnly) {
    test::TempDir dir;
    writeFile(dir / "a.txt", "abc");
    writeFile(dir / "b.txt", "de");
    writeFile(dir / ".oculto", "x");
    EXPECT_EQ(TAMFICHERO((dir / "a.txt").string()), 3);
    EXPECT_EQ(TAMFICHERO((dir / "A.TXT").string()), 3) << "names are found without regard to case";
    EXPECT_EQ(TAMFICHERO((dir / "*.txt").string()), -1) << "a wildcard matching two files";
    EXPECT_EQ(TAMFICHERO((dir / ".oculto").string()), -1) << "hidden file";
    EXPECT_EQ(TAMFICHERO((dir / "none").string()), -1);

    // A missing file counts as read-only, so true does not prove that the file exists.
    EXPECT_TRUE(ESSOLOLECTURA((dir / "none").string()));
    EXPECT_FALSE(ESSOLOLECTURA((dir / "a.txt").string()));
    ::chmod((dir / "a.txt").c_str(), 0444);
    EXPECT_TRUE(ESSOLOLECTURA((dir / "a.txt").string()));
    QUITAATRIBUTOS((dir / "a.txt").string());
    EXPECT_FALSE(ESSOLOLECTURA((dir / "a.txt").string()));

    const std::string folder = dir.path().string();
    EXPECT_TRUE(EXISTEDIRECTORIO(folder));
    EXPECT_TRUE(EXISTEDIRECTORIO(folder + "\\"));
    EXPECT_FALSE(EXISTEDIRECTORIO(folder + "/none"));
    fs::create_directory(dir / "sub");
    EXPECT_TRUE(LDIRCONFICHEROS(folder));
    EXPECT_FALSE(LDIRCONFICHEROS((dir / "sub").string())) << "an empty folder";
    fs::create_directory(dir / "sub" / "inner");
    EXPECT_FALSE(LDIRCONFICHEROS((dir / "sub").string())) << "only a folder inside";
    EXPECT_TRUE(DISCOSINPROTECCION(folder + "/x.dbf"));
    // The four are a.txt, b.txt, .oculto and sub; a fifth would be a leftover of the write test
    // made by DISCOSINPROTECCION.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), 4) << "the probe is removed";
    EXPECT_FALSE(DISCOSINPROTECCION("A:\\")) << "a drive is no folder here";
}

TEST(FileFacts, ComparafechaficherosOrdersByDateThenTime) {
    test::TempDir dir;
    writeFile(dir / "old", "1");
    writeFile(dir / "new", "2");
    const auto now = fs::file_time_type::clock::now();
    // 50 hours put the two files on different days at whatever time the test runs. The result
    // names the newer argument, 1 or 2, with 0 for equal; a missing file counts as older.
    fs::last_write_time(dir / "old", now - std::chrono::hours(50));
    fs::last_write_time(dir / "new", now);
    const std::string o = (dir / "old").string(), n = (dir / "new").string();
    EXPECT_EQ(COMPARAFECHAFICHEROS(n, o), 1);
    EXPECT_EQ(COMPARAFECHAFICHEROS(o, n), 2);
    EXPECT_EQ(COMPARAFECHAFICHEROS(n, n), 0);
    EXPECT_EQ(COMPARAFECHAFICHEROS((dir / "missing").string(), o), 2);
    fs::last_write_time(dir / "old", now - std::chrono::seconds(3));
    fs::last_write_time(dir / "new", now);
    // Three seconds can span midnight. The times decide only when both dates are equal, so this
    // case is checked only then.
    if (FECHAFICHERO(o) == FECHAFICHERO(n)) {
        EXPECT_EQ(COMPARAFECHAFICHEROS(n, o), 1) << "same day, later time";
    }
}

TEST(FileCopy, CopiaficheroCases) {
    test::TempDir dir;
    writeFile(dir / "src", "contenido");
    writeFile(dir / "empty", "");
    // Longer than the new content, so that a copy which did not shorten the target would show the
    // old tail.
    writeFile(dir / "target", "old text that is longer");
    ::chmod((dir / "target").c_str(), 0444);
    EXPECT_TRUE(COPIAFICHERO((dir / "src").string(), (dir / "target").string()))
        << "a read-only target is made writable";
    EXPECT_EQ(readFile(dir / "target"), "contenido");
    EXPECT_TRUE(COPIAFICHERO((dir / "empty").string(), (dir / "copy0").string()));
    EXPECT_TRUE(fs::exists(dir / "copy0"));
    EXPECT_EQ(fs::file_size(dir / "copy0"), 0u);
    EXPECT_FALSE(COPIAFICHERO((dir / "missing").string(), (dir / "t2").string()));
    EXPECT_FALSE(fs::exists(dir / "t2"));
    EXPECT_FALSE(COPIAFICHERO((dir / "src").string(), (dir / "nofolder" / "x").string()));
}

// Runs `act` while this process may write no file beyond `limit` bytes: a
// write past it fails (EFBIG) as on a full disk.
template <typename F>
void withFileSizeLimit(rlim_t limit, F&& act) {
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process; ignored, it lets the write return EFBIG to the code
    // under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, because an unprivileged
    // process could not raise it again.
    limited.rlim_cur = limit;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The limit holds for the whole process, so act does the file work alone; the callers check
    // after the return, when limit and handler are back.
    act();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
}

TEST(FileCopy, CopyThatFailsHalfwayLeavesTheOldTargetWhole) {
    test::TempDir dir;
    // 8192 bytes against a limit of 4096: the copy starts well and breaks off midway. The flag
    // begins as true, so a call that never ran would fail the check.
    writeFile(dir / "src", std::string(8192, 'n'));
    writeFile(dir / "target", "old contents");
    bool copied = true;
    withFileSizeLimit(
        4096, [&] { copied = COPIAFICHERO((dir / "src").string(), (dir / "target").string()); });
    EXPECT_FALSE(copied);
    EXPECT_EQ(readFile(dir / "target"), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "no partial copy is left beside the target";
}

TEST(FileReplace, NewContentIsSwappedInWholeOrNotAtAll) {
    test::TempDir dir;
    writeFile(dir / "Datos.TXT", "old contents");
    // The name given differs in case from the one on disk, and the existing Datos.TXT takes the
    // content. The final count of 2, with nuevo.dat, shows that no second datos.txt appeared.
    EXPECT_TRUE(REEMPLAZAFICHERO((dir / "datos.txt").string(), "new\r\n"));
    EXPECT_EQ(readFile(dir / "Datos.TXT"), "new\r\n") << "found without regard to case";
    EXPECT_TRUE(REEMPLAZAFICHERO((dir / "nuevo.dat").string(), ""));
    EXPECT_TRUE(fs::exists(dir / "nuevo.dat"));
    bool replaced = true;
    withFileSizeLimit(4096, [&] {
        replaced = REEMPLAZAFICHERO((dir / "Datos.TXT").string(), std::string(8192, 'n'));
    });
    EXPECT_FALSE(replaced);
    EXPECT_EQ(readFile(dir / "Datos.TXT"), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "nothing is left beside the file";
    EXPECT_FALSE(REEMPLAZAFICHERO((dir / "nofolder" / "x").string(), "x"));
}

TEST(FileCopy, MueveficheroAddsSeparatorsAndKeepsSourceOnFailure) {
    test::TempDir dir;
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "b");
    writeFile(dir / "a" / "x", "datos");
    EXPECT_TRUE(MUEVEFICHERO("x", (dir / "a").string(), (dir / "b").string()));
    EXPECT_FALSE(fs::exists(dir / "a" / "x"));
    EXPECT_EQ(readFile(dir / "b" / "x"), "datos");
    // Without a target folder the move fails, and the source must survive because it is the only
    // copy.
    EXPECT_FALSE(MUEVEFICHERO("x", (dir / "b").string(), (dir / "none").string()));
    EXPECT_TRUE(fs::exists(dir / "b" / "x"));
}

TEST(FileDelete, BorraficheroClearsReadOnlyAndBorradirextKeepsFolders) {
    test::TempDir dir;
    const fs::path t = dir / "t";
    fs::create_directory(t);
    writeFile(t / "a.dbf", "1");
    writeFile(t / ".b.dbf", "1");
    writeFile(t / "c.DBF", "1");
    writeFile(t / "d.cdx", "1");
    // A folder whose own name matches the extension: it is neither deleted nor entered, so e.dbf
    // inside it stays.
    fs::create_directory(t / "sub.dbf");
    writeFile(t / "sub.dbf" / "e.dbf", "1");
    BORRADIREXT(t.string(), "dbf");
    EXPECT_FALSE(fs::exists(t / "a.dbf"));
    EXPECT_FALSE(fs::exists(t / ".b.dbf")) << "hidden files are included";
    EXPECT_FALSE(fs::exists(t / "c.DBF"));
    EXPECT_TRUE(fs::exists(t / "d.cdx"));
    EXPECT_TRUE(fs::exists(t / "sub.dbf" / "e.dbf"));
    BORRADIREXT(t.string() + "/", "*");
    EXPECT_FALSE(fs::exists(t / "d.cdx"));
    EXPECT_TRUE(fs::exists(t / "sub.dbf"));

    writeFile(dir / "ro", "x");
    ::chmod((dir / "ro").c_str(), 0444);
    EXPECT_TRUE(BORRAFICHERO((dir / "ro").string()));
    EXPECT_FALSE(BORRAFICHERO((dir / "ro").string()));
}

TEST(FileDelete, BorradirectorioAndQuitaprotecciondirWalkTheTree) {
    test::TempDir dir;
    const fs::path root = dir / "root";
    fs::create_directories(root / "x" / "y");
    writeFile(root / "a", "1");
    writeFile(root / "x" / "b", "1");
    writeFile(root / "x" / "y" / "c", "1");
    ::chmod((root / "x" / "y" / "c").c_str(), 0444);
    // The protected file lies two folders down, so a walk of one level would not reach it.
    QUITAPROTECCIONDIR(root.string());
    EXPECT_FALSE(ESSOLOLECTURA((root / "x" / "y" / "c").string()));
    BORRADIRECTORIO(root.string());
    EXPECT_FALSE(fs::exists(root));

    // A dot folder is passed over, which keeps root from being empty and so from being removed;
    // the file f beside it still goes.
    fs::create_directories(root / ".keep");
    writeFile(root / "f", "1");
    BORRADIRECTORIO(root.string());
    EXPECT_TRUE(fs::exists(root / ".keep")) << "dot folders are left, and the folder with them";
    EXPECT_FALSE(fs::exists(root / "f"));
}

TEST(FileDelete, DriveAIsNeverALocalFolder) {
    test::TempDir dir;
    fs::create_directories(dir / "A:" / "sub");
    writeFile(dir / "A:" / "x.txt", "x");
    writeFile(dir / "A:" / "sub" / "y.txt", "y");
    const fs::path previous = fs::current_path();
    // A relative "A:" would resolve to the folder just made, so a wrong deletion would become
    // visible. The current folder is set back before the checks, as the whole process shares it.
    fs::current_path(dir.path());
    BORRADISCOA();
    fs::current_path(previous);
    EXPECT_TRUE(fs::exists(dir / "A:" / "x.txt"));
    EXPECT_TRUE(fs::exists(dir / "A:" / "sub" / "y.txt"));
}

TEST(ShellOperations, RenameCopyAndTrash) {
    test::TempDir dir;
    fs::create_directories(dir / "share");
    // The trash lies under XDG_DATA_HOME, so what is deleted here lands in the temporary folder
    // and not in the user's own trash.
    setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    fs::create_directories(dir / "src" / "deep");
    writeFile(dir / "src" / "one.txt", "1");
    writeFile(dir / "src" / "two.txt", "22");
    writeFile(dir / "src" / "three.dat", "333");
    writeFile(dir / "src" / "deep" / "four.txt", "4444");
    fs::create_directory(dir / "dst");
    EXPECT_TRUE(SHCOPY((dir / "src" / "*.txt").string(), (dir / "dst").string()));
    EXPECT_TRUE(fs::exists(dir / "dst" / "one.txt"));
    EXPECT_TRUE(fs::exists(dir / "dst" / "two.txt"));
    EXPECT_FALSE(fs::exists(dir / "dst" / "three.dat"));
    EXPECT_FALSE(fs::exists(dir / "dst" / "deep")) << "wildcards match files only";
    // tree does not exist yet and becomes the copy itself; dst, which exists, receives three.dat
    // under its own name.
    EXPECT_TRUE(SHCOPY((dir / "src").string(), (dir / "tree").string()));
    EXPECT_EQ(readFile(dir / "tree" / "deep" / "four.txt"), "4444");
    EXPECT_TRUE(SHCOPY((dir / "src" / "three.dat").string(), (dir / "dst").string()));
    EXPECT_TRUE(fs::exists(dir / "dst" / "three.dat"));
    EXPECT_FALSE(SHCOPY((dir / "nothing").string(), (dir / "dst").string()));

    EXPECT_TRUE(SHRENAME((dir / "tree").string(), (dir / "renamed").string()));
    EXPECT_TRUE(fs::exists(dir / "renamed" / "deep" / "four.txt"));

    EXPECT_TRUE(BORRAFICHEROWIN((dir / "dst" / "one.txt").string()));
    EXPECT_FALSE(fs::exists(dir / "dst" / "one.txt"));
    EXPECT_TRUE(BORRADIRECTORIOWIN((dir / "renamed").string()));
    EXPECT_FALSE(fs::exists(dir / "renamed"));
    EXPECT_FALSE(FERASEWIN((dir / "gone").string()));
}

TEST(TemporaryNames, FicherotemporalbaseCountsAndCreatesExclusively) {
    test::TempDir dir;
    const std::string folder = dir.path().string();
    const std::string first = FICHEROTEMPORALBASE(folder, "dbf");
    const std::string second = FICHEROTEMPORALBASE(folder + "/", "txt");
    ASSERT_EQ(first.rfind(folder, 0), 0u);
    // Names are T_ and a number; with folder and extension cut off, substr(2) leaves the number.
    const long long n1 = std::stoll(CNOMFICHERO(first).substr(2));
    const long long n2 = std::stoll(CNOMFICHERO(second).substr(2));
    EXPECT_EQ(n2, n1 + 1) << "one counter for every extension";
    EXPECT_TRUE(fs::exists(nativePath(first)));
    EXPECT_EQ(fs::status(nativePath(first)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Names already taken are skipped, never reused.
    writeFile(dir / ("T_" + std::to_string(n2 + 1) + ".dbf"), "taken");
    writeFile(dir / ("T_" + std::to_string(n2 + 2) + ".dbf"), "taken");
    // If n2 is 8, T_9.dbf and T_10.dbf are taken and this call has to give T_11.dbf.
    const std::string third = FICHEROTEMPORALBASE(folder, "dbf");
    EXPECT_EQ(CNOMFICHERO(third, true), "T_" + std::to_string(n2 + 3) + ".dbf");
}

TEST(SpecialFolders, FontsFolderFallsBackToTheSystemOne) {
    test::TempDir home;
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer from getenv. Afterwards saved only
    // tells whether the variable was set at all.
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    const std::string ownFonts = storedPath(specialFolder(SpecialFolder::Fonts));
    // Asked before and after the user's own fonts folder is created: first the system's folder
    // answers, then the user's.
    const std::string withoutOwn = GETSPECIALFOLDER(20);
    fs::create_directories(specialFolder(SpecialFolder::Fonts));
    const std::string withOwn = GETSPECIALFOLDER(20);
    // Put back before the checks; a variable that was not set is removed again, not left empty.
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    // Whichever folder the system keeps its fonts in, it holds the fonts the
    // program's windows use.
    bool holdsFonts = false;
    for (const auto& entry : fs::recursive_directory_iterator(platform::nativePath(withoutOwn)))
        holdsFonts = holdsFonts || entry.path().extension() == ".ttf";
    EXPECT_TRUE(holdsFonts) << withoutOwn;
    EXPECT_NE(withoutOwn, withoutTrailingSeparator(ownFonts));
    EXPECT_EQ(withOwn, withoutTrailingSeparator(ownFonts));
    EXPECT_EQ(GETSPECIALFOLDER(99), "") << "an identifier the program does not use";
    EXPECT_FALSE(GETSPECIALFOLDER(40).empty());
}

}  // namespace
}  // namespace vyr::platform
