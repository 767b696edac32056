#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/write_crash.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using Recnos = std::vector<std::uint32_t>;

// An exclusive table holds the records it appends and writes them in large
// writes: every read, change, order build and COMMIT in between still finds
// them as written, and the file ends up as if each had been written at once.
TEST(WriteBehind, AppendedRecordsReadChangeAndIndexAsIfWrittenAtOnce) {
    TableFixture fx;
    auto t = fx.open();
    t->CREATEORDER("NAME", "", "NAME");
    const std::uint64_t before = vyr::test::writesSoFar();
    for (int i = 0; i < 2000; ++i) {
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", "n" + std::to_string(100000 + (i * 7919) % 2000));
        t->FIELDPUT("AGE", i % 1000);
    }
    t->GOTO(1);
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    EXPECT_LT(writes, 100u) << "2000 appends took " << writes << " writes";

    EXPECT_EQ(t->FIELDGET("NAME").asString(), "n100000   ");
    t->GOTO(1999);
    t->FIELDPUT("NAME", "aaa");  // a record still held back, changed
    ASSERT_TRUE(t->APPEND());
    t->FIELDPUT("NAME", "zzz");
    t->FIELDPUT("NOTES", "notes of zzz");
    t->SETORDERCONDITION("AGE < 10");
    t->CREATEORDER("YOUNG", "", "AGE");  // built from the records in the file
    EXPECT_EQ(t->ORDERKEYCOUNT(), 21u);  // the last one's AGE is blank
    t->SETORDER("NAME");
    t->GOTOP();
    EXPECT_EQ(t->RECNO(), 1999u);
    t->GOBOTTOM();
    EXPECT_EQ(t->RECNO(), 2001u);
    t->CLOSE();

    std::string out;
    ASSERT_EQ(
        vyr::test::runPython("import sys\nfrom dbfread import DBF\nr = list(DBF(sys.argv[1]))\n"
                             "print(len(r), r[1998]['NAME'], r[2000]['NAME'], r[2000]['NOTES'])\n",
                             {fx.path().string()}, out),
        0);
    EXPECT_EQ(out, "2001 aaa zzz notes of zzz\n");
}

// A writer that goes back to complete a row it appended a moment ago (the
// ContaPlus export fills a VAT row once its counterpart is known) reads and
// changes it in the held bytes: the appends still go out in large writes.
TEST(WriteBehind, GoingBackToHeldRecordsKeepsTheLargeWrites) {
    TableFixture fx;
    auto t = fx.open();
    const std::uint64_t before = vyr::test::writesSoFar();
    for (int i = 1; i <= 2000; ++i) {
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", "n" + std::to_string(i));
        if (i % 4 == 0) {
            t->GOTO(i - 2);
            const std::string name = "n" + std::to_string(i - 2);
            EXPECT_EQ(t->FIELDGET("NAME").asString().substr(0, name.size()), name);
            t->FIELDPUT("AGE", i / 4);
            t->GOTO(i);
        }
    }
    ASSERT_TRUE(t->COMMIT());
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    EXPECT_LT(writes, 100u) << "2000 appends going back 500 times took " << writes << " writes";
    t->CLOSE();

    std::string out;
    ASSERT_EQ(
        vyr::test::runPython("import sys\nfrom dbfread import DBF\nr = list(DBF(sys.argv[1]))\n"
                             "print(len(r), r[1]['AGE'], r[2]['AGE'], r[1997]['AGE'], "
                             "r[1999]['NAME'])\n",
                             {fx.path().string()}, out),
        0);
    EXPECT_EQ(out, "2000 1 None 500 n2000\n");
}

// The memos of an exclusive table's new records wait with them and go out
// in large writes too: read back, replaced and written over before they are
// out, each reads as last given, and the files end up as if each memo had
// been written at once.
TEST(WriteBehind, MemosOfAppendedRecordsWaitWithThem) {
    TableFixture fx;
    auto t = fx.open();
    const std::uint64_t before = vyr::test::writesSoFar();
    for (int i = 1; i <= 2000; ++i) {
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", "n" + std::to_string(i));
        t->FIELDPUT("NOTES", "notes of " + std::to_string(i));
    }
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    EXPECT_LT(writes, 100u) << "2000 appends with memos took " << writes << " writes";
    t->GOTO(10);
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "notes of 10");
    // A longer text takes new blocks, a shorter one the blocks it had.
    t->FIELDPUT("NOTES", std::string(300, 'x'));
    t->GOTO(1990);
    t->FIELDPUT("NOTES", "short");
    t->GOTO(10);
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), std::string(300, 'x'));
    t->GOTO(1990);
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "short");
    t->CLOSE();

    std::string out;
    ASSERT_EQ(
        vyr::test::runPython("import sys\nfrom dbfread import DBF\nr = list(DBF(sys.argv[1]))\n"
                             "print(len(r), r[0]['NOTES'], len(r[9]['NOTES']), r[1989]['NOTES'], "
                             "r[1999]['NOTES'])\n",
                             {fx.path().string()}, out),
        0);
    EXPECT_EQ(out, "2000 notes of 1 300 short notes of 2000\n");
}

// Changes of records already in an exclusive table, made near each other
// (a deletion of every tenth record, an amount set here and there), are
// held and written in large writes too: reads of them and of the records
// between, changes made again, an order built, COMMIT and PACK all find them
// as written, and so does an independent reader.
TEST(WriteBehind, ChangesNearEachOtherGoOutTogether) {
    TableFixture fx;
    {
        auto t = fx.open();
        t->CREATEORDER("AGE", "", "AGE");
        for (int i = 1; i <= 2000; ++i) {
            ASSERT_TRUE(t->APPEND());
            t->FIELDPUT("NAME", "n" + std::to_string(i));
            t->FIELDPUT("AGE", i % 500);
        }
        ASSERT_TRUE(t->COMMIT());
    }
    auto t = fx.open();
    t->SETORDER(1);
    const std::uint64_t before = vyr::test::writesSoFar();
    for (std::uint32_t r = 10; r <= 2000; r += 10) {
        t->GOTO(r);
        ASSERT_TRUE(t->DELETE());
        if (r % 70 == 0) t->FIELDPUT("AGE", 999);  // a key moves too
    }
    t->GOTO(1);
    const std::uint64_t writes = vyr::test::writesSoFar() - before;
    EXPECT_LT(writes, 40u) << "200 changes took " << writes << " writes";
    t->GOTO(1990);
    EXPECT_TRUE(t->DELETED());
    EXPECT_EQ(t->FIELDGET("AGE").asNumber(), 1990 % 500);
    t->GOTO(1989);
    EXPECT_FALSE(t->DELETED());
    EXPECT_EQ(t->FIELDGET("NAME").asString(), "n1989     ");
    t->GOTO(1960);
    t->RECALL();  // held, changed again
    t->GOTO(1961);
    EXPECT_TRUE(t->SEEK(runtime::Value(999.0)));
    EXPECT_EQ(t->RECNO(), 70u);
    t->SETORDERCONDITION("AGE = 999");
    t->CREATEORDER("MOVED", "", "NAME");  // built from the records in the file
    EXPECT_EQ(t->ORDERKEYCOUNT(), 28u);
    ASSERT_TRUE(t->COMMIT());

    std::string out;
    const std::string count =
        "import sys\nfrom dbfread import DBF\nd = DBF(sys.argv[1])\n"
        "print(len(list(d)), len(list(d.deleted)),\n"
        "      sum(1 for r in list(d) + list(d.deleted) if r['AGE'] == 999))\n";
    ASSERT_EQ(vyr::test::runPython(count, {fx.path().string()}, out), 0);
    EXPECT_EQ(out, "1801 199 28\n");
    t->GOTO(20);
    t->RECALL();  // held when PACK starts
    ASSERT_TRUE(t->PACK());
    EXPECT_EQ(t->RECCOUNT(), 1802u);
    t->CLOSE();
    ASSERT_EQ(vyr::test::runPython(count, {fx.path().string()}, out), 0);
    EXPECT_EQ(out, "1802 0 1\n");
}

// A record given back the values it holds (a recomputation finding its
// stored amounts right) is not written, exclusive or shared under its lock;
// one value changed writes it (by COMMIT at the latest).
TEST(WriteBehind, ARecordGivenItsOwnValuesIsNotWritten) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"a", 1}, {"b", 2}, {"c", 3}});
        t->CREATEORDER("NAME", "", "NAME");
    }
    for (const bool shared : {false, true}) {
        DBSERVER t(fx.path(), shared);
        auto writesFor = [&](int age) {
            const std::uint64_t before = vyr::test::writesSoFar();
            for (std::uint32_t r = 1; r <= 3; ++r) {
                t.GOTO(r);
                t.FIELDPUT("NAME", t.FIELDGET("NAME"));
                t.FIELDPUT("AGE", age == 0 ? t.FIELDGET("AGE") : runtime::Value(age));
                t.UNLOCK();
            }
            t.GOTO(1);
            EXPECT_TRUE(t.COMMIT());
            return vyr::test::writesSoFar() - before;
        };
        EXPECT_EQ(writesFor(0), 0u) << (shared ? "shared" : "exclusive");
        const int age = shared ? 41 : 40;
        EXPECT_GT(writesFor(age), 0u) << (shared ? "shared" : "exclusive");
        t.GOTO(3);
        EXPECT_EQ(t.FIELDGET("AGE").asNumber(), age);
    }
}

}  // namespace
}  // namespace vyr::dbf::test
