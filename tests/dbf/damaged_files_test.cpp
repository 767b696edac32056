#include <gtest/gtest.h>

#include <fstream>

#include "dbf/fpt_file.h"
#include "runtime/error.h"
#include "support/files.h"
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
        {"cut inside the header", 0, "", "header"},
        {"more records than the file holds", 4, std::string("\xE8\x03\0\0", 4), "counts 1000"},
        {"unknown version", 0, "\x07", "version"},
        {"record length contradicts the fields", 10, std::string("\x05\0", 2), "record length"},
        {"no terminator", 32 + 5 * 32, "\x20", "runs past"},
        {"unknown field type", 32 + 11, "X", "type"},
        {"header length past the end", 8, std::string("\xFF\x7F", 2), "header length"},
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
            for (const char* names : {"PEOPLE", "record 2", "NOTES", field.c_str() + 7})
                EXPECT_NE(e.description().find(names), std::string::npos)
                    << block << ": " << e.description();
        }
        EXPECT_EQ(t.FIELDGET("NAME").asString(), "b         ");
        t.GOTO(3);
        EXPECT_EQ(t.FIELDGET("NOTES").asString(), std::string(8, '\0') + std::string(200, 'n'));
    }
}

// A table cut inside a record (a disk that filled up, a copy stopped
// half-way) opens read-only with every whole record, so they can be saved.
TEST_F(Damaged, ATableCutInsideARecordOpensReadOnlyWithItsWholeRecords) {
    const std::size_t headerLen = 32 + 5 * 32 + 1, recordLen = 1 + 10 + 3 + 8 + 1 + 10;
    vyr::test::writeFile(fx.path(), good.substr(0, headerLen + 2 * recordLen + 7));
    for (bool shared : {false, true}) {
        DBSERVER t(fx.path(), shared);
        EXPECT_TRUE(t.READONLY());
        EXPECT_EQ(t.RECCOUNT(), 2u);
        EXPECT_EQ(t.orderCount(), 0);
        EXPECT_EQ(TableFixture::walk(t), (std::vector<std::uint32_t>{1, 2}));
        t.GOTO(2);
        EXPECT_EQ(t.FIELDGET("NAME").asString(), "b         ");
        EXPECT_EQ(t.FIELDGET("NOTES").asString(), "notes of b");
        EXPECT_FALSE(t.GOTO(3));
        try {
            ASSERT_TRUE(t.APPEND());
            ADD_FAILURE() << "a record was appended to a table cut short";
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), GenCode::ReadOnly) << e.what();
        }
        const auto saved = fx.dir_ / (shared ? "saved2.dbf" : "saved1.dbf");
        EXPECT_TRUE(t.COPYDB(saved));
        DBSERVER copy(saved, false);
        EXPECT_EQ(copy.RECCOUNT(), 2u);
        copy.GOTO(1);
        EXPECT_EQ(copy.FIELDGET("NOTES").asString(), "notes of a");
    }
    // Nothing was written to it.
    EXPECT_EQ(vyr::test::readFile(fx.path()), good.substr(0, headerLen + 2 * recordLen + 7));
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
