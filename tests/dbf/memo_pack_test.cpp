/*
 * Checks that packing a table also packs its memo file, and that an interrupted pack loses no
 * memo. The tests fill a table, rewrite its memos and delete some records, then pack it and
 * compare each live memo with the text computed for its row. For the interrupted cases, a child
 * process is killed at each write in turn, or the files are laid out by hand as a half-finished
 * pack leaves them, and opening the table again has to settle the state.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>

#include "forked_child.h"
#include "support/run_program.h"
#include "support/write_crash.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;

// Prints name, memo length and first letter for each record; dbfread leaves deleted records out,
// so this is a second reader's view of the packed table.
const char* kNotes = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252')
print(','.join(r['NAME'] + ':' + str(len(r['NOTES'] or '')) + ':' + (r['NOTES'] or '')[:1] for r in t))
)";

// The length tells the row and the letter the edit: row 2 at edit 19 gives 174 times 't'. Letters
// repeat after 26 edits, and the tests stay below that.
std::string noteFor(int row, int edit) {
    return std::string(100 + 37 * row, char('a' + edit % 26));
}

// Ten records whose memos were each rewritten many times, every third deleted.
void editMemos(DBSERVER& t, int edits) {
    std::vector<std::pair<std::string, int>> rows;
    for (int i = 0; i < 10; ++i) rows.push_back({"n" + std::to_string(i), i});
    TableFixture::fill(t, rows);
    t.CREATEORDER("NAME", "", "NAME");
    for (int e = 0; e < edits; ++e)
        for (int i = 0; i < 10; ++i) {
            t.GOTO(std::uint32_t(i + 1));
            t.FIELDPUT("NOTES", noteFor(i, e));
            // Committing each edit writes every version of a memo out, which is what makes the
            // memo file grow.
            ASSERT_TRUE(t.COMMIT());
        }
    // Rows 0, 3, 6 and 9 are records 1, 4, 7 and 10, which leaves six live ones.
    for (int i = 0; i < 10; i += 3) {
        t.GOTO(std::uint32_t(i + 1));
        t.DELETE();
    }
    ASSERT_TRUE(t.COMMIT());
}

// Copies the table's files from the fixture's folder into `folder`.
void saveCopy(const TableFixture& fx, const fs::path& folder,
              std::initializer_list<const char*> names) {
    fs::create_directories(folder);
    for (const char* name : names) fs::copy(fx.dir_ / name, folder / name);
}

// Failures for every live record whose memo is not its last text.
std::vector<std::string> wrongMemos(DBSERVER& t, int edits) {
    std::vector<std::string> wrong;
    t.SETORDER(0);
    for (bool more = t.GOTOP(); more && !t.EOF_(); more = t.SKIP(1)) {
        if (t.DELETED()) continue;
        // The row comes from the name and not from RECNO, since a pack renumbers: n1 is record 2
        // before it and record 1 after.
        const int i = std::stoi(t.FIELDGET("NAME").asString().substr(1));
        if (t.FIELDGET("NOTES").asString() != noteFor(i, edits - 1))
            wrong.push_back("record " + std::to_string(t.RECNO()) + " has a wrong memo");
    }
    return wrong;
}

TEST(MemoPack, KeepsOnlyTheMemosOfKeptRecords) {
    constexpr int kEdits = 20;
    TableFixture fx;
    const fs::path memoPath = fx.dir_ / "people.fpt";
    {
        auto t = fx.open();
        editMemos(*t, kEdits);
    }
    const auto before = fs::file_size(memoPath);
    // A 512-byte header, then each memo with its 8-byte head rounded up to 64-byte blocks: row 1
    // takes 137 + 8 = 145, so 192, and row 4 fills 256 exactly. The six kept memos come to 1,792
    // bytes and the file to 2,304.
    std::uint64_t live = 512;
    for (int i = 0; i < 10; ++i)
        if (i % 3 != 0) live += (noteFor(i, 0).size() + 8 + 63) / 64 * 64;
    {
        auto t = fx.open();
        ASSERT_TRUE(t->PACK());
        EXPECT_EQ(fs::file_size(memoPath), live);
        EXPECT_GT(before, 10 * live);
        EXPECT_EQ(t->RECCOUNT(), 6u);
        EXPECT_EQ(wrongMemos(*t, kEdits), std::vector<std::string>{});
        // Memos written after the pack go on from the end of the new file.
        t->GOTO(1);
        t->FIELDPUT("NOTES", "after");
        ASSERT_TRUE(t->COMMIT());
        // Reading the neighbour shows that the new memo did not overwrite it.
        t->GOTO(2);
        EXPECT_EQ(t->FIELDGET("NOTES").asString(), noteFor(2, kEdits - 1));
        t->GOTO(1);
        EXPECT_EQ(t->FIELDGET("NOTES").asString(), "after");
    }
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kNotes, {fx.path().string()}, out), 0) << out;
    EXPECT_EQ(out, "n1:5:a,n2:174:t,n4:248:t,n5:285:t,n7:359:t,n8:396:t\n");
    // Only the table's own files are left.
    EXPECT_EQ(std::distance(fs::directory_iterator(fx.dir_.path()), {}), 3);
}

// A PACK killed before each of its writes leaves a table that opens with
// the memos of all its records.
TEST(MemoPack, CrashAtEveryWriteLeavesEveryMemo) {
    constexpr int kEdits = 3;
    TableFixture fx;
    const fs::path pristine = fx.dir_ / "pristine";
    const fs::path work = fx.dir_ / "work";
    // The table object is destroyed at the end of this statement, before the files are copied.
    editMemos(*fx.open(), kEdits);
    saveCopy(fx, pristine, {"people.dbf", "people.fpt", "people.cdx"});
    auto reset = [&] {
        fs::remove_all(work);
        fs::copy(pristine, work);
    };

    reset();
    std::uint64_t writes = 0;
    {
        DBSERVER t(work / "people.dbf", false);
        // Taken after opening, so only the writes from PACK on count; the child arms its crash at
        // the same point, which makes n mean the same write in both.
        const std::uint64_t before = vyr::test::writesSoFar();
        t.PACK();
        writes = vyr::test::writesSoFar() - before;
    }
    ASSERT_GT(writes, 6u);

    for (std::uint64_t n = 1; n <= writes; ++n) {
        reset();
        pid_t pid = child([&] {
            DBSERVER t(work / "people.dbf", false);
            vyr::test::crashBeforeWrite(n);
            t.PACK();
            return true;
        });
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "write " << n;
        // The killed pack may have left the old or the packed table; wrongMemos fits both, as it
        // skips deleted records and goes by name.
        DBSERVER t(work / "people.dbf", false);
        for (const std::string& f : wrongMemos(t, kEdits))
            ADD_FAILURE() << "killed before write " << n << " of " << writes << ": " << f;
        EXPECT_FALSE(fs::exists(work / "people.fpt.pack")) << "write " << n;
    }
}

// A PACK that stops between renaming the table and its memo file leaves
// the packed memo file under a pending name; the opener settles which pair
// stands from the table it finds.
TEST(MemoPack, OpenerSettlesAPackStoppedBetweenItsRenames) {
    constexpr int kEdits = 4;
    TableFixture fx;
    const fs::path oldPair = fx.dir_ / "old";
    const fs::path work = fx.dir_ / "work";
    editMemos(*fx.open(), kEdits);
    saveCopy(fx, oldPair, {"people.dbf", "people.fpt"});
    DBSERVER(fx.path(), false).PACK();

    struct Case {
        const char* name;
        bool tableRenamed;
    };
    for (const Case& c : {Case{"table renamed", true}, Case{"table not renamed", false}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(work);
        fs::create_directories(work);
        fs::copy(c.tableRenamed ? fx.path() : oldPair / "people.dbf", work / "people.dbf");
        fs::copy(oldPair / "people.fpt", work / "people.fpt");
        fs::copy(fx.dir_ / "people.fpt", work / "people.fpt.pack");
        // The shared opening comes first and meets the pending file; the exclusive one then finds
        // what it left.
        for (bool shared : {true, false}) {
            DBSERVER t(work / "people.dbf", shared);
            EXPECT_EQ(t.RECCOUNT(), c.tableRenamed ? 6u : 10u);
            EXPECT_EQ(wrongMemos(t, kEdits), std::vector<std::string>{});
            EXPECT_FALSE(fs::exists(work / "people.fpt.pack"));
        }
        // The memo file that remains must be the one belonging to the table found: the packed one
        // or the old one.
        EXPECT_EQ(fs::file_size(work / "people.fpt"),
                  fs::file_size((c.tableRenamed ? fx.dir_.path() : oldPair) / "people.fpt"));
    }
}

}  // namespace
}  // namespace vyr::dbf::test
