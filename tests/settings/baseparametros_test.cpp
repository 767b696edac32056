/*
 * Exercises a settings store that holds key and value pairs in memory and keeps them in a DBF
 * table, Param.dbf, as rows of a key, a piece of the value and a continuation flag. A store is
 * pointed at its table, read, changed in memory and then saved, and the checks read the result
 * back through dbfread or through a fresh store. The later tests set several stores, processes or
 * a held table against each other, since a save has to merge its own changes into what the table
 * holds by then. The last group makes saves fail or die part way and compares the table byte for
 * byte with its earlier state.
 */
#include "settings/baseparametros.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <thread>

#include "core/globals.h"
#include "dbf/dbserver.h"
#include "settings_fixture.h"
#include "support/files.h"
#include "support/scripted_user_interface.h"
#include "support/temp_dir.h"
#include "support/write_crash.h"

namespace vyr::settings {
namespace {

namespace fs = std::filesystem;
using test::SettingsRow;

// GoogleTest builds a new fixture object for each test, so each one starts with its own temporary
// folder and no Param.dbf in it until the test writes one.
class StoreTest : public ::testing::Test {
protected:
    fs::path file() const { return dir_ / "Param.dbf"; }
    // Gives a store that is bound to the table but has not read it. Two stores made this way share
    // only the file, so they can stand for two copies of the program.
    BASEPARAMETROS store() const {
        BASEPARAMETROS s(12, "_E");
        s.setTableFile(file());
        return s;
    }
    BASEPARAMETROS read() const {
        BASEPARAMETROS s = store();
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used
        // in a function that returns one. A failed read is reported and the test goes on with the
        // store.
        EXPECT_TRUE(s.LEERCOMANDOS());
        return s;
    }

    test::TempDir dir_;
};

TEST_F(StoreTest, ValuesAreCutIntoRowsOf64AndReadBackWhole) {
    const std::string v64(64, 'a');
    // One character over the row size: 65 characters need a row of 64 and a row of 1. The
    // neighbours test the exact fits, where 64 must give one row and 128 two, with no empty row
    // after them.
    const std::string v65 = std::string(64, 'b') + "c";
    const std::string v128 = std::string(64, 'd') + std::string(64, 'e');
    // Blanks that end a piece inside the value survive; those that end the
    // value do not; leading ones do.
    const std::string inner = std::string(60, 'f') + "    " + "g";
    // The hex escape ends at the T because T is not a hex digit. A text beginning with a letter
    // from A to F would be taken into the escape.
    const std::string dot = "Cliente\xB7Texto libre";

    BASEPARAMETROS s = store();
    ASSERT_TRUE(s.LEERCOMANDOS());
    s.ESCRIBIRCOMANDO("V64", v64);
    s.ESCRIBIRCOMANDO("V65", v65);
    s.ESCRIBIRCOMANDO("V128", v128);
    // The 60 letters and 4 blanks fill the first row exactly and the g goes to the second. The
    // three blanks added here end the value, so they must be gone after the reload.
    s.ESCRIBIRCOMANDO("INNER", inner + "   ");
    s.ESCRIBIRCOMANDO("LEADING", "  x");
    // A value of blanks only counts as empty once saved: neither this key nor EMPTY has a row in
    // the table expected below.
    s.ESCRIBIRCOMANDO("BLANKS", "     ");
    s.ESCRIBIRCOMANDO("EMPTY", "");
    s.ESCRIBIRCOMANDO("DOT", dot);
    s.ESCRIBIRCOMANDOL("YES", true);
    s.ESCRIBIRCOMANDOL("NO", false);
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();

    const std::string pad4(4, ' ');
    // Rows come in the order the keys were first written. The last column is T on a row whose
    // value goes on in the next one and F on the row that ends it. Reading with dbfread keeps the
    // check independent of the store's own reader.
    EXPECT_EQ(test::rowLines(test::dbfreadRows(file())),
              (std::vector<std::string>{
                  "V64|" + v64 + "|F",
                  "V65|" + std::string(64, 'b') + "|T",
                  "V65|c" + std::string(63, ' ') + "|F",
                  "V128|" + std::string(64, 'd') + "|T",
                  "V128|" + std::string(64, 'e') + "|F",
                  "INNER|" + std::string(60, 'f') + pad4 + "|T",
                  "INNER|g" + std::string(63, ' ') + "|F",
                  "LEADING|  x" + std::string(61, ' ') + "|F",
                  "DOT|" + dot + std::string(64 - dot.size(), ' ') + "|F",
                  "YES|S" + std::string(63, ' ') + "|F",
                  "NO|N" + std::string(63, ' ') + "|F",
              }));

    // A second store, so that the values compared come from the table and not from the memory of
    // the one that wrote them.
    BASEPARAMETROS back = read();
    EXPECT_EQ(back.VALORCOMANDO("V64"), v64);
    EXPECT_EQ(back.VALORCOMANDO("V65"), v65);
    EXPECT_EQ(back.VALORCOMANDO("V128"), v128);
    EXPECT_EQ(back.VALORCOMANDO("INNER"), inner);
    EXPECT_EQ(back.VALORCOMANDO("LEADING"), "  x");
    EXPECT_EQ(back.VALORCOMANDO("BLANKS"), "");
    EXPECT_EQ(back.VALORCOMANDO("DOT"), dot);
    EXPECT_TRUE(back.VALORCOMANDOS("YES"));
    EXPECT_FALSE(back.VALORCOMANDON("NO"));
}

TEST_F(StoreTest, ReadingJoinsContinuationsAndKeepsFirstPlaceOfRepeatedKeys) {
    test::writeRowsWithPython(
        file(), {
                    {"a", "first", false},
                    {"B", std::string(64, 'x'), true},
                    {"IGNORED", "y", false},  // the key of a continuation is not read
                    {"A", "second", false},
                    {"GONE", "deleted", false, true},
                    {"", "no key", false},
                    {"TAIL", std::string(64, 'z'), true},  // last row still continuing
                });
    BASEPARAMETROS s = read();
    // Seven rows give four entries: the two spellings of A share one, B takes the IGNORED row as
    // its second piece, the row without a key counts, GONE is deleted, and TAIL ends with the
    // table.
    ASSERT_EQ(s.ACOMANDOS.size(), 4u);
    EXPECT_EQ(s.ACOMANDOS[0], (std::pair<std::string, std::string>{"A", "second"}));
    EXPECT_EQ(s.ACOMANDOS[1].first, "B");
    EXPECT_EQ(s.ACOMANDOS[1].second, std::string(64, 'x') + "y");
    EXPECT_EQ(s.ACOMANDOS[2], (std::pair<std::string, std::string>{"", "no key"}));
    // The flag promises another row but the table ends, so the value is what has been gathered so
    // far.
    EXPECT_EQ(s.ACOMANDOS[3].second, std::string(64, 'z'));
    EXPECT_EQ(s.VALORCOMANDO("gone"), "");

    // The repeated key is written once, at its first place.
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    auto rows = test::dbfreadRows(file());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].key, "A");
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](auto& r) { return r.key == "A"; }), 1);
}

// The two readings differ in their default. VALORCOMANDOS is true for exactly "S" and
// VALORCOMANDON is false for exactly "N", so a lower case letter, another text or an absent key
// reads as no in the first and as yes in the second.
TEST_F(StoreTest, YesNoReadingsAndKeyCase) {
    BASEPARAMETROS s = read();
    struct Case {
        const char* value;
        bool s;
        bool n;
    } cases[] = {{"S", true, true},  {"s", false, true}, {"N", false, false},
                 {"n", false, true}, {"", false, true},  {"X", false, true}};
    for (const Case& c : cases) {
        s.ESCRIBIRCOMANDO("flag", c.value);
        EXPECT_EQ(s.VALORCOMANDOS("FLAG"), c.s) << c.value;
        EXPECT_EQ(s.VALORCOMANDON("Flag"), c.n) << c.value;
    }
    EXPECT_FALSE(s.VALORCOMANDOS("ABSENT"));
    EXPECT_TRUE(s.VALORCOMANDON("ABSENT"));
    // Blanks at the end are lost through the table, not on writing to memory, so before a save the
    // value comes back with both of its trailing blanks.
    s.ESCRIBIRCOMANDO("pgc", " value  ");
    EXPECT_EQ(s.VALORCOMANDO("PGC"), " value  ");  // stored unchanged in memory
}

TEST_F(StoreTest, KeysLongerThanTheFieldBehaveTheSameBeforeAndAfterASave) {
    // 21 letters for a key field of 20. The lookup has to cut the key as the save does, or the
    // value would be found before the save and lost after it. It follows that keys alike in their
    // first 20 characters reach the same value.
    const std::string key21 = "ABCDEFGHIJKLMNOPQRSTU";
    BASEPARAMETROS s = read();
    s.ESCRIBIRCOMANDO(key21, "v");
    EXPECT_EQ(s.VALORCOMANDO(key21), "v");
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    EXPECT_EQ(test::rowLines(test::dbfreadRows(file())),
              (std::vector<std::string>{key21.substr(0, 20) + "|v" + std::string(63, ' ') + "|F"}));
    BASEPARAMETROS back = read();
    EXPECT_EQ(back.VALORCOMANDO(key21), "v");
    EXPECT_EQ(back.VALORCOMANDO(key21.substr(0, 20)), "v");
}

TEST_F(StoreTest, ASaveToAnotherTableWritesEveryValueHeld) {
    BASEPARAMETROS s = store();
    ASSERT_TRUE(s.LEERCOMANDOS());
    s.ESCRIBIRCOMANDO("CLVARIOS", "4300002");
    ASSERT_TRUE(s.GRABARCOMANDOS());
    // The same values, now for another company's table: nothing there
    // holds them yet.
    const fs::path other = dir_ / "otra" / "Param.dbf";
    fs::create_directories(other.parent_path());
    s.setTableFile(other);
    // The value equals the one already held and saved, so judged against memory alone nothing has
    // changed. The save must still write it, because the new table has no such row.
    s.ESCRIBIRCOMANDO("CLVARIOS", "4300002");
    ASSERT_TRUE(s.GRABARCOMANDOS());
    BASEPARAMETROS back(12, "_E");
    back.setTableFile(other);
    ASSERT_TRUE(back.LEERCOMANDOS());
    EXPECT_EQ(back.VALORCOMANDO("CLVARIOS"), "4300002");
}

TEST_F(StoreTest, Labels) {
    BASEPARAMETROS s = read();
    s.ESCRIBIRCOMANDO("_E05", "abc");
    s.ESCRIBIRCOMANDO("_E07", "Cliente\xB7Texto libre");
    s.ESCRIBIRCOMANDO("_G01", "other prefix");
    const auto& labels = s.ETIQUETAS();
    // Only keys with the "_E" prefix given to the constructor count as labels, which leaves _G01
    // out.
    ASSERT_EQ(labels.size(), 2u);
    // A label without the separator byte gets a made-up name. The list writes its number without
    // padding, "Etiqueta 5", while LEERCLAVEETIQUETA keeps the two digits of the key, "Etiqueta
    // 05".
    EXPECT_EQ(labels[0].nombre, "Etiqueta 5");
    EXPECT_EQ(labels[0].clave, "_E05");
    EXPECT_EQ(labels[1].nombre, "Cliente");
    EXPECT_EQ(s.LEERCLAVEETIQUETA("_E05"), "Etiqueta 05");
    EXPECT_EQ(s.LEERETIQUETA("_E05"), "abc");
    EXPECT_EQ(s.LEERCLAVEETIQUETA("_E07"), "Cliente");
    EXPECT_EQ(s.LEERETIQUETA("_E07"), "Texto libre");
    EXPECT_EQ(s.LEERCLAVEETIQUETA("_E09"), "Etiqueta 09");

    auto all = s.TODASETIQUETAS();
    // One place for each number from 01 to 99, filled or not, at the number less one: _E05 is
    // found at index 4.
    ASSERT_EQ(all.size(), 99u);
    EXPECT_EQ(all[4], "abc");
    EXPECT_EQ(all[0], "");

    // The name matches whatever its case. The answer only says whether it was found; the text goes
    // to the global GR_DATOS as the first element of an array.
    EXPECT_TRUE(s.BUSCARCLAVEETIQUETA("CLIENTE"));
    ASSERT_TRUE(core::GR_DATOS.isArray());
    EXPECT_EQ((*core::GR_DATOS.asArray())[0].asString(), "Texto libre");
    EXPECT_FALSE(s.BUSCARCLAVEETIQUETA("PROVEEDOR"));
}

TEST_F(StoreTest, ASaveKeepsWhatAnotherCopySavedMeanwhile) {
    {
        BASEPARAMETROS first = read();
        first.ESCRIBIRCOMANDO("SHARED", "old");
        first.ESCRIBIRCOMANDO("DROP", "x");
        ASSERT_TRUE(first.GRABARCOMANDOS());
    }
    // Both stores read before either saves, so b still holds SHARED as "old" when it saves after
    // a. Writing all it holds would undo a's change.
    BASEPARAMETROS a = read();
    BASEPARAMETROS b = read();
    a.ESCRIBIRCOMANDO("FROM_A", "a");
    a.ESCRIBIRCOMANDO("SHARED", "by a");
    ASSERT_TRUE(a.GRABARCOMANDOS()) << a.errorText();
    b.ESCRIBIRCOMANDO("FROM_B", "b");
    b.ESCRIBIRCOMANDO("DROP", "");  // emptied here: its row goes
    ASSERT_TRUE(b.GRABARCOMANDOS()) << b.errorText();

    BASEPARAMETROS back = read();
    EXPECT_EQ(back.VALORCOMANDO("FROM_A"), "a");
    EXPECT_EQ(back.VALORCOMANDO("FROM_B"), "b");
    EXPECT_EQ(back.VALORCOMANDO("SHARED"), "by a");  // b did not change it
    EXPECT_EQ(back.VALORCOMANDO("DROP"), "");
    // FROM_A, SHARED and FROM_B. DROP has no row left, since emptying a value removes it.
    EXPECT_EQ(test::dbfreadRows(file()).size(), 3u);

    // A later save of a writes only what a changed since its own save.
    a.ESCRIBIRCOMANDO("FROM_A", "a2");
    ASSERT_TRUE(a.GRABARCOMANDOS());
    BASEPARAMETROS again = read();
    EXPECT_EQ(again.VALORCOMANDO("FROM_B"), "b");
    EXPECT_EQ(again.VALORCOMANDO("FROM_A"), "a2");
}

TEST_F(StoreTest, TwoProcessesSavingDifferentKeysKeepBoth) {
    {
        BASEPARAMETROS s = read();
        s.ESCRIBIRCOMANDO("BASE", "1");
        ASSERT_TRUE(s.GRABARCOMANDOS());
    }
    // Both children read before either saves, then save at the same moment.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int child = 0; child < 2; ++child) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            BASEPARAMETROS s(12, "_E");
            s.setTableFile(file());
            bool ok = s.LEERCOMANDOS();
            char c = 'r';
            ok = ok && write(ready[1], &c, 1) == 1 && ::read(go[0], &c, 1) == 1;
            for (int i = 0; i < 20 && ok; ++i) {
                s.ESCRIBIRCOMANDO("CHILD" + std::to_string(child) + "_" + std::to_string(i),
                                  std::to_string(i));
                ok = s.GRABARCOMANDOS();
            }
            // _exit skips destructors and the rest of the test run. A normal return would have the
            // child carry on as a second test runner and remove the temporary folder the parent
            // still uses.
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    // Two bytes in one write, one for each child to take, so both are released together.
    ASSERT_EQ(write(go[1], "gg", 2), 2);
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);

    auto rows = test::dbfreadRows(file());
    // 1 row for BASE and 20 for each of the 2 children: 1 + 2 * 20 = 41. A save that overwrote the
    // other child's rows would leave fewer.
    EXPECT_EQ(rows.size(), 41u);
    BASEPARAMETROS back = read();
    EXPECT_EQ(back.VALORCOMANDO("BASE"), "1");
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(back.VALORCOMANDO("CHILD0_" + std::to_string(i)), std::to_string(i));
        EXPECT_EQ(back.VALORCOMANDO("CHILD1_" + std::to_string(i)), std::to_string(i));
    }
}

TEST_F(StoreTest, AReadDuringAnotherCopysSaveWaitsForIt) {
    {
        BASEPARAMETROS s = read();
        s.ESCRIBIRCOMANDO("KEY", "saved");
        ASSERT_TRUE(s.GRABARCOMANDOS());
    }
    // A saving copy holds the table exclusively for a moment; a copy that
    // starts then reads the settings, not an empty table, and may save.
    auto holder = std::make_unique<dbf::DBSERVER>(file(), false);
    BASEPARAMETROS s = store();
    std::atomic<bool> done{false};
    // A plain bool is enough here, as it is read only after join. The flag polled while the thread
    // runs has to be atomic.
    bool readOk = false;
    std::thread reader([&] {
        readOk = s.LEERCOMANDOS();
        done = true;
    });
    // Only a check that the read does not end while the table is held, so a
    // short bound: it keeps trying rather than give up or read nothing.
    EXPECT_FALSE(test::waitFor([&] { return done.load(); }, std::chrono::milliseconds(300)));
    holder.reset();
    reader.join();
    EXPECT_TRUE(readOk);
    EXPECT_EQ(s.VALORCOMANDO("KEY"), "saved");
    s.ESCRIBIRCOMANDO("OTHER", "x");
    EXPECT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    EXPECT_EQ(read().VALORCOMANDO("KEY"), "saved");
}

TEST_F(StoreTest, ASaveThatCannotWriteSaysSoAndLeavesTheTable) {
    BASEPARAMETROS s = read();
    s.ESCRIBIRCOMANDO("KEY", "one");
    ASSERT_TRUE(s.GRABARCOMANDOS());
    const std::string before = test::readFile(file());

    // A table marked read-only is not replaced.
    s.ESCRIBIRCOMANDO("KEY", "two");
    ASSERT_EQ(::chmod(file().c_str(), 0400), 0);
    // The answer is kept and the mode restored before anything is checked, so a failed check
    // cannot leave the table read-only for the steps that follow.
    const bool savedReadOnly = s.GRABARCOMANDOS();
    ::chmod(file().c_str(), 0600);
    EXPECT_FALSE(savedReadOnly);
    EXPECT_NE(s.errorText().find("solo lectura"), std::string::npos) << s.errorText();
    EXPECT_EQ(test::readFile(file()), before);
    // Another opener holds the table exclusively for longer than a save
    // waits.
    {
        dbf::DBSERVER holder(file(), false);
        EXPECT_FALSE(s.GRABARCOMANDOS());
        EXPECT_NE(s.errorText().find("otro puesto"), std::string::npos) << s.errorText();
    }
    EXPECT_EQ(test::readFile(file()), before);
    // The folder does not take the new table (an administrator's process
    // writes anyway, so this half only runs for ordinary users).
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0500), 0);
    const bool saved = s.GRABARCOMANDOS();
    ::chmod(dir_.path().c_str(), 0700);
    if (::geteuid() != 0) {
        EXPECT_FALSE(saved);
        EXPECT_NE(s.errorText().find("Param.dbf"), std::string::npos) << s.errorText();
        EXPECT_EQ(test::readFile(file()), before);
        EXPECT_EQ(read().VALORCOMANDO("KEY"), "one");
    }
    // The change is still pending and a later save writes it.
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    EXPECT_EQ(read().VALORCOMANDO("KEY"), "two");
}

// The names in the table's folder.
std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    // A directory iterator gives names in no particular order, so they are sorted to compare with
    // a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// A save of many keys, each a row: the scratch table grows past a few pages.
void changeManyKeys(BASEPARAMETROS& s) {
    // Values of 60 characters fit one row each, so a save adds exactly 60 rows, and KEY only
    // changes the row it already has.
    for (int i = 0; i < 60; ++i) s.ESCRIBIRCOMANDO("NEW" + std::to_string(i), std::string(60, 'n'));
    s.ESCRIBIRCOMANDO("KEY", "two");
}

TEST_F(StoreTest, ASaveThatFailsWhileWritingSaysSoAndLeavesTheOldTable) {
    BASEPARAMETROS first = read();
    first.ESCRIBIRCOMANDO("KEY", "one");
    ASSERT_TRUE(first.GRABARCOMANDOS());
    const std::string before = test::readFile(file());

    // A disk that fills half way through the new table: in a child, which
    // alone has the file size limit, passing back what the save answered.
    int answer[2];
    ASSERT_EQ(pipe(answer), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(answer[0]);
        // By default this signal kills a process that passes its file size limit. Ignored, the
        // write fails with an error instead, which the save must notice and report.
        std::signal(SIGXFSZ, SIG_IGN);
        BASEPARAMETROS s(12, "_E");
        s.setTableFile(file());
        bool ok = s.LEERCOMANDOS();
        changeManyKeys(s);
        // 61 rows of at least 84 bytes, 20 of key and 64 of value, come to over 5000, so the limit
        // of 2048 is met part way. It is set after the read and touches only regular files, so the
        // pipe still carries the answer.
        rlimit limit{2048, 2048};
        ok = ok && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        const bool saved = s.GRABARCOMANDOS();
        const std::string& why = s.errorText();
        ok = ok && write(answer[1], why.data(), why.size()) == static_cast<ssize_t>(why.size());
        // Exit code 0 means the save failed as it should, 1 that the preparation or the report
        // went wrong, and 2 that the save claimed success.
        _exit(!ok ? 1 : saved ? 2 : 0);
    }
    ::close(answer[1]);
    std::string why;
    char buffer[256];
    // The loop ends when the child exits and closes the last write end. That is why the parent
    // closed its own copy first; with it open, read would wait for ever.
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) why.append(buffer, n);
    ::close(answer[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the failed save answered that it saved";
    EXPECT_NE(why.find("Param.dbf"), std::string::npos) << why;
    EXPECT_EQ(test::readFile(file()), before);
    EXPECT_EQ(folderNames(dir_.path()), (std::vector<std::string>{"Param.dbf"}));
    EXPECT_EQ(read().VALORCOMANDO("KEY"), "one");
}

TEST_F(StoreTest, ASaveKilledAtAnyWriteLeavesTheOldTableOrTheNewOneWhole) {
    BASEPARAMETROS first = read();
    first.ESCRIBIRCOMANDO("KEY", "one");
    ASSERT_TRUE(first.GRABARCOMANDOS());
    const std::string before = test::readFile(file());
    const std::vector<SettingsRow> oldRows = test::dbfreadRows(file());

    bool ended = false;
    // Each round forks a child that dies before its write number n. Once n is greater than the
    // number of writes a save makes, the child ends normally and the loop stops; 1000 is only a
    // bound.
    for (std::uint64_t n = 1; n < 1000 && !ended; ++n) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            BASEPARAMETROS s(12, "_E");
            s.setTableFile(file());
            bool ok = s.LEERCOMANDOS();
            changeManyKeys(s);
            // Armed after the read and the changes in memory, so that the count covers the writes
            // of the save alone.
            test::crashBeforeWrite(n);
            ok = ok && s.GRABARCOMANDOS();
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFSIGNALED(status)) {
            // The unchanged bytes also mean that the next child starts from the same table, so its
            // writes fall in the same places.
            ASSERT_EQ(test::readFile(file()), before) << "killed before write " << n;
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "write " << n;
        ASSERT_GT(n, 2u) << "a save killed at fewer than two writes tests nothing";
        ended = true;
    }
    ASSERT_TRUE(ended);
    const std::vector<SettingsRow> rows = test::dbfreadRows(file());
    EXPECT_EQ(rows.size(), oldRows.size() + 60);
    BASEPARAMETROS back = read();
    EXPECT_EQ(back.VALORCOMANDO("KEY"), "two");
    EXPECT_EQ(back.VALORCOMANDO("NEW59"), std::string(60, 'n'));
    // What the killed saves left beside the table goes with the next save.
    back.ESCRIBIRCOMANDO("KEY", "three");
    ASSERT_TRUE(back.GRABARCOMANDOS()) << back.errorText();
    EXPECT_EQ(folderNames(dir_.path()), (std::vector<std::string>{"Param.dbf"}));
}

TEST_F(StoreTest, ASaveKeepsThePermissionsOfTheTable) {
    BASEPARAMETROS s = read();
    s.ESCRIBIRCOMANDO("KEY", "one");
    ASSERT_TRUE(s.GRABARCOMANDOS());
    ASSERT_EQ(::chmod(file().c_str(), 0660), 0);
    s.ESCRIBIRCOMANDO("KEY", "two");
    ASSERT_TRUE(s.GRABARCOMANDOS());
    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries. A save puts a new file in the
    // table's place, so the mode has to be carried over on purpose.
    EXPECT_EQ(st.st_mode & 0777, 0660u);
}

TEST_F(StoreTest, ATableThatCouldNotBeReadIsNeverOverwritten) {
    std::ofstream(file(), std::ios::binary) << "not a table at all, but somebody's data";
    const std::string before = test::readFile(file());
    BASEPARAMETROS s = store();
    // An unreadable table is a failed read, unlike a missing one, which reads as empty. The store
    // has to remember the difference, or the save below would replace the data with a single key.
    EXPECT_FALSE(s.LEERCOMANDOS());
    EXPECT_TRUE(s.ACOMANDOS.empty());
    s.ESCRIBIRCOMANDO("KEY", "value");
    EXPECT_FALSE(s.GRABARCOMANDOS());
    EXPECT_FALSE(s.errorText().empty());
    EXPECT_EQ(test::readFile(file()), before);
}

TEST_F(StoreTest, AMissingTableIsEmptyAndTheFirstSaveCreatesIt) {
    BASEPARAMETROS s = read();
    EXPECT_TRUE(s.ACOMANDOS.empty());
    // Reading alone must not create the table; only the save does.
    EXPECT_FALSE(fs::exists(file()));
    s.ESCRIBIRCOMANDO("K", "v");
    ASSERT_TRUE(s.GRABARCOMANDOS()) << s.errorText();
    EXPECT_EQ(test::rowLines(test::dbfreadRows(file())),
              (std::vector<std::string>{"K|v" + std::string(63, ' ') + "|F"}));
    // Nothing is left beside it.
    int entries = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir_.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace vyr::settings
