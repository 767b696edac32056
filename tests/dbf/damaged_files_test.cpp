#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>

#include "dbf/fpt_file.h"
#include "runtime/error.h"
#include "runtime/text.h"
#include "support/dbfread.h"
#include "support/files.h"
#include "support/size_counted.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Error;
using runtime::GenCode;

class Damaged : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = fx.open();
        TableFixture::fill(*t, {{"a", 1}, {"b", 2}, {"c", 3}});
        t->CREATEORDER("NAME", "", "NAME");
        t->CLOSE();
        good = vyr::test::readFile(fx.path());
    }
    // The fault the open reports, or "" when it opens.
    std::string openFault() {
        try {
            DBSERVER t(fx.path(), false);
            return "";
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), GenCode::Corruption) << e.what();
            EXPECT_NE(e.fileName().find("people.dbf"), std::string::npos) << e.what();
            return e.description();
        }
    }
    TableFixture fx;
    std::string good;
};

TEST_F(Damaged, HeaderFaultsAreNamed) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::string bytes;  // written at offset; empty: the file is cut there
        const char* fault;
    };
    const Case cases[] = {
        {"cut inside the header", 0, "", "cabecera"},
        {"unknown version", 0, "\x07", "versi\xF3n"},
        {"record length contradicts the fields", 10, std::string("\x05\0", 2),
         "longitud de registro"},
        {"no terminator", 32 + 5 * 32, "\x20", "pasa del final"},
        {"unknown field type", 32 + 11, "X", "tipo"},
        {"header length past the end", 8, std::string("\xFF\x7F", 2), "longitud de cabecera"},
    };
    for (const Case& c : cases) {
        std::string bytes = good;
        if (c.bytes.empty())
            bytes.resize(100);
        else
            bytes.replace(c.offset, c.bytes.size(), c.bytes);
        vyr::test::writeFile(fx.path(), bytes);
        std::string fault = openFault();
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

TEST_F(Damaged, MemoPointerOutOfRangeIsReportedAndOtherFieldsStillRead) {
    std::string bytes = good;
    const std::size_t headerLen = 32 + 5 * 32 + 1, recordLen = 1 + 10 + 3 + 8 + 1 + 10;
    bytes.replace(headerLen + recordLen + 23, 10, "    999999");  // record 2's memo
    vyr::test::writeFile(fx.path(), bytes);
    DBSERVER t(fx.path(), false);
    t.GOTO(2);
    EXPECT_EQ(t.FIELDGET("NAME").asString(), "b         ");
    try {
        t.FIELDGET("NOTES");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode(), GenCode::Corruption);
        EXPECT_NE(e.fileName().find("people.fpt"), std::string::npos);
        EXPECT_NE(e.description().find("999999"), std::string::npos);
    }
    t.GOTO(1);
    EXPECT_EQ(t.FIELDGET("NOTES").asString(), "notes of a");
}

// A memo pointer that leads inside the file but not to the start of a memo
// (into the zeros after the last memo, into the text of another) is damage
// named like any other, never a memo read as empty or as someone's text.
TEST_F(Damaged, MemoPointerIntoGarbageNamesTableRecordAndField) {
    const auto memoPath = fx.dir_ / "people.fpt";
    {
        DBSERVER t(fx.path(), false);
        t.GOTO(3);
        t.FIELDPUT("NOTES", std::string(8, '\0') + std::string(200, 'n'));
    }
    std::string memo = vyr::test::readFile(memoPath);
    ASSERT_EQ(memo.size() % 64, 0u);
    const std::uint32_t longMemo = static_cast<std::uint32_t>(memo.size() / 64) - 4;
    const std::uint32_t zeros = static_cast<std::uint32_t>(memo.size() / 64);
    memo += std::string(64, '\0');
    vyr::test::writeFile(memoPath, memo);
    const std::size_t headerLen = 32 + 5 * 32 + 1, recordLen = 1 + 10 + 3 + 8 + 1 + 10;
    for (std::uint32_t block : {zeros, longMemo + 1, longMemo + 3}) {
        std::string bytes = vyr::test::readFile(fx.path());
        std::string field = std::to_string(block);
        field.insert(0, 10 - field.size(), ' ');
        bytes.replace(headerLen + recordLen + 23, 10, field);  // record 2's memo
        vyr::test::writeFile(fx.path(), bytes);
        DBSERVER t(fx.path(), false);
        t.GOTO(2);
        try {
            const std::string read = t.FIELDGET("NOTES").asString();
            ADD_FAILURE() << "block " << block << " read as \"" << read << "\"";
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), GenCode::Corruption);
            EXPECT_NE(e.fileName().find("people.fpt"), std::string::npos) << e.what();
            for (const char* names : {"PEOPLE", "registro 2", "NOTES", field.c_str() + 7})
                EXPECT_NE(e.description().find(names), std::string::npos)
                    << block << ": " << e.description();
        }
        EXPECT_EQ(t.FIELDGET("NAME").asString(), "b         ");
        t.GOTO(3);
        EXPECT_EQ(t.FIELDGET("NOTES").asString(), std::string(8, '\0') + std::string(200, 'n'));
    }
}

// The end of a file that disagrees with its count: a count ahead of the
// records (a writer stopped after raising it, a disk that filled up, a copy
// stopped half-way, inside a record or not) or records past the count (a
// writer that put them before their count). Every open reads the records
// the count and the file agree on, a read-only one writing nothing; the next
// writable open puts the file right, count and end, so that engines that
// count the records by the file's size read the same, and rebuilds the
// index when records it named are gone.
TEST_F(Damaged, AnEndThatDisagreesWithTheCountIsPutRightByTheNextWritableOpen) {
    const std::size_t headerLen = 32 + 5 * 32 + 1, recordLen = 1 + 10 + 3 + 8 + 1 + 10;
    auto withCount = [](std::string bytes, char count) {
        bytes[4] = count;
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t records;
    };
    const Case cases[] = {
        {"a count ahead of the records", withCount(good, 5), 3},
        {"a count far ahead of the records", withCount(good, char(0xE8)), 3},
        {"a file cut inside a record", good.substr(0, headerLen + 2 * recordLen + 7), 2},
        {"a file cut after a record", good.substr(0, headerLen + 2 * recordLen), 2},
        {"records past the count", withCount(good, 2), 2},
    };
    const char* names[] = {"a", "b", "c"};
    for (const Case& c : cases) {
        for (const bool shared : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (shared ? ", shared" : ", exclusive"));
            vyr::test::writeFile(fx.path(), c.bytes);
            {
                DBSERVER t(fx.path(), shared, true);
                EXPECT_EQ(t.RECCOUNT(), c.records);
                t.SETORDER(1);
                EXPECT_EQ(TableFixture::walk(t).size(), c.records);
                for (std::uint32_t r = 1; r <= c.records; ++r) {
                    ASSERT_TRUE(t.GOTO(r));
                    EXPECT_EQ(runtime::rtrim(t.FIELDGET("NAME").asString()), names[r - 1]);
                    EXPECT_EQ(t.FIELDGET("NOTES").asString(),
                              std::string("notes of ") + names[r - 1]);
                }
                EXPECT_FALSE(t.GOTO(c.records + 1));
            }
            EXPECT_EQ(vyr::test::readFile(fx.path()), c.bytes) << "a read-only open wrote";
            {
                DBSERVER t(fx.path(), shared);
                EXPECT_FALSE(t.READONLY());
                EXPECT_EQ(t.RECCOUNT(), c.records);
                t.SETORDER(1);
                EXPECT_EQ(TableFixture::walk(t).size(), c.records);
                EXPECT_EQ(t.ORDERKEYCOUNT(), c.records)
                    << "the index still names records that are gone";
            }
            const std::string now = vyr::test::readFile(fx.path());
            ASSERT_EQ(now.size(), headerLen + c.records * recordLen + 1);
            EXPECT_EQ(now.back(), '\x1A');
            EXPECT_EQ(static_cast<unsigned char>(now[4]), c.records);
            EXPECT_EQ(now[0], good[0]);
            EXPECT_EQ(now.substr(8, headerLen - 8), good.substr(8, headerLen - 8));
            EXPECT_EQ(vyr::test::readBySize(fx.path(), "NAME").rows,
                      std::vector<std::string>(names, names + c.records));
            // Still a table another engine opens as its own.
            EXPECT_EQ(vyr::test::dbfreadFields(fx.path(), "NAME").size(), c.records);
        }
    }
}

// A count ahead of the records while a writer holds the header lock is that
// writer's, raised before it writes them: a writable open leaves it.
TEST_F(Damaged, ACountRaisedByAWriterAtWorkIsLeft) {
    DBSERVER writer(fx.path(), true);
    TableBatch batch(writer);
    std::string bytes = vyr::test::readFile(fx.path());
    bytes[4] = 5;
    vyr::test::writeFile(fx.path(), bytes);
    {
        DBSERVER other(fx.path(), true);
        EXPECT_EQ(other.RECCOUNT(), 3u);
    }
    EXPECT_EQ(vyr::test::readFile(fx.path()), bytes);
    batch.finish();
}

// Records past the count while another engine has the table open may be its
// append under way (those engines write the records before the count):
// only an opener that has the table alone cuts them.
TEST_F(Damaged, RecordsPastTheCountStayWhileAnotherEngineHasTheTableOpen) {
    std::string bytes = good;
    bytes[4] = 2;
    vyr::test::writeFile(fx.path(), bytes);
    const int foreign = ::open(fx.path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(foreign, 0);
    ASSERT_EQ(::flock(foreign, LOCK_SH | LOCK_NB), 0);
    {
        DBSERVER t(fx.path(), true);
        EXPECT_EQ(t.RECCOUNT(), 2u);
    }
    EXPECT_EQ(vyr::test::readFile(fx.path()), bytes);
    ::close(foreign);
    {
        DBSERVER t(fx.path(), true);
        EXPECT_EQ(t.RECCOUNT(), 2u);
    }
    EXPECT_EQ(vyr::test::readBySize(fx.path(), "NAME").records, 2u);
}

TEST_F(Damaged, AStaleFreeBlockPointerNeverOverwritesMemos) {
    const auto memoPath = fx.dir_ / "people.fpt";
    std::string memo = vyr::test::readFile(memoPath);
    memo.replace(0, 4, std::string("\0\0\0\x08", 4));  // "next free" back at the first block
    vyr::test::writeFile(memoPath, memo);
    DBSERVER t(fx.path(), false);
    t.GOTO(3);
    t.FIELDPUT("NOTES", std::string(200, 'n'));  // needs new blocks
    t.CLOSE();
    DBSERVER again(fx.path(), false);
    const char* expected[] = {"notes of a", "notes of b"};
    for (std::uint32_t r = 1; r <= 2; ++r) {
        again.GOTO(r);
        EXPECT_EQ(again.FIELDGET("NOTES").asString(), expected[r - 1]);
    }
    again.GOTO(3);
    EXPECT_EQ(again.FIELDGET("NOTES").asString(), std::string(200, 'n'));
}

TEST_F(Damaged, ADamagedIndexPageGivesAnErrorNotACrash) {
    const auto indexPath = fx.dir_ / "people.cdx";
    std::string index = vyr::test::readFile(indexPath);
    ASSERT_GT(index.size(), 1024u);
    for (std::size_t i = 1024; i < index.size(); ++i) index[i] = static_cast<char>(0xA5 ^ i);
    vyr::test::writeFile(indexPath, index);
    try {
        DBSERVER t(fx.path(), false);
        t.SETORDER(1);
        TableFixture::walk(t);
        t.SEEK("b");
        ADD_FAILURE() << "a damaged index went unnoticed";
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode(), GenCode::Corruption) << e.what();
        EXPECT_NE(e.fileName().find("people.cdx"), std::string::npos) << e.what();
    }
    // The table itself is untouched.
    EXPECT_EQ(vyr::test::readFile(fx.path()), good);
}

TEST(DamagedMemo, ShortHeaderIsRefused) {
    vyr::test::TempDir dir;
    vyr::test::writeFile(dir / "x.fpt", "abc");
    EXPECT_THROW(FptFile::open(dir / "x.fpt", true), Error);
}

}  // namespace
}  // namespace vyr::dbf::test
