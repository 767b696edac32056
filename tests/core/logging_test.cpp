/*
 * Checks the log class, the single log shared by the process, and the place of the default file. A
 * LOGGING object opens its file when constructed, adds a line break to each text written, and lets
 * go of the file on CIERRA or destruction. ABRELOG, ESCRIBELOG and LOGACTUAL work on the shared
 * log. Writing to a log that is closed or could not be opened is silently ignored.
 */
#include "core/logging.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "support/files.h"
#include "support/temp_dir.h"

using vyr::test::readFile;

namespace vyr::core {
namespace {

namespace fs = std::filesystem;
using runtime::Value;

TEST(LoggingTest, LinesAreWrittenUnchangedAndTheFileIsPrivate) {
    test::TempDir dir;
    fs::path file = dir / "Datos.log";
    {
        // The inner block ends the log's life, so the file is complete before it is read.
        LOGGING log(file);
        log.ESCRIBE("uno");
        log.ESCRIBE("dos");
    }
    EXPECT_EQ(readFile(file), "uno\r\ndos\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // With true as second argument the earlier lines stay and the new one follows. Without it, as
    // in the block further down, opening alone empties the file.
    LOGGING(file, true).ESCRIBE("tres");
    EXPECT_EQ(readFile(file), "uno\r\ndos\r\ntres\r\n");
    { LOGGING log(file); }
    EXPECT_EQ(readFile(file), "");
}

TEST(LoggingTest, ALinkIsNeverFollowed) {
    test::TempDir dir;
    fs::path target = dir / "target.txt";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, dir / "Datos.log");
    // Opening without the append flag empties a file, so following the link would already have
    // cost the target its content before any write.
    LOGGING log(dir / "Datos.log");
    EXPECT_FALSE(log.isOpen());
    log.ESCRIBE("x");
    EXPECT_EQ(readFile(target), "keep");
}

TEST(LoggingTest, ClosedLogWritesNothing) {
    test::TempDir dir;
    LOGGING log(dir / "a.log");
    log.CIERRA();
    log.ESCRIBE("x");
    // Closing twice is allowed.
    log.CIERRA();
    EXPECT_EQ(readFile(dir / "a.log"), "");
    LOGGING missing(dir / "no" / "such" / "folder.log");
    missing.ESCRIBE("x");
    EXPECT_FALSE(missing.isOpen());
}

TEST(LoggingTest, ValuesAndNestedArrays) {
    test::TempDir dir;
    fs::path file = dir / "v.log";
    {
        LOGGING log(file);
        // The letter behind the dash gives the type: N number, C text, L logical. An array shows
        // its element count in brackets, then its elements numbered from 1, three blanks further
        // in for each level.
        log.VAR("Total", Value(15));
        log.VAR("Nombre", Value("Ana"));
        log.VAR("A", Value::array({"x", Value::array({true})}));
    }
    EXPECT_EQ(readFile(file),
              "Total : 15-N\r\n"
              "Nombre : Ana-C\r\n"
              "A : [2]\r\n"
              "     1 : x-C\r\n"
              "     2 : [1]\r\n"
              "        1 : .T.-L\r\n");
}

TEST(LoggingTest, ProcessLogStartsAfreshEachRun) {
    test::TempDir dir;
    fs::path file = dir / "Datos.log";
    std::ofstream(file) << "earlier run\r\n";
    ABRELOG(file);
    ESCRIBELOG("a");
    ESCRIBELOG("b");
    ASSERT_NE(LOGACTUAL(), nullptr);
    // The shared log outlives this test, so it is closed explicitly before the file is read.
    LOGACTUAL()->CIERRA();
    EXPECT_EQ(readFile(file), "a\r\nb\r\n");
}

TEST(LoggingTest, DefaultFileLivesInTheUsersStateFolder) {
    test::TempDir dir;
    const char* previous = std::getenv("XDG_STATE_HOME");
    // A copy is needed, because setenv may invalidate the pointer that getenv returned.
    std::string saved = previous ? previous : "";
    ::setenv("XDG_STATE_HOME", dir.path().c_str(), 1);
    // The call also creates the folder of the log, open to its owner alone, as the mode check
    // below shows.
    fs::path path = defaultLogPath();
    // A variable that was not set before is removed again instead of being left empty.
    if (previous) {
        ::setenv("XDG_STATE_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_STATE_HOME");
    }
    EXPECT_EQ(path, dir.path() / "vyr" / "Datos.log");
    struct stat st {};
    ASSERT_EQ(::stat(path.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace vyr::core
