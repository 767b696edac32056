#include <gtest/gtest.h>

#include <fstream>

#include "dbf/fpt_file.h"
#include "runtime/error.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Error;
using runtime::GenCode;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class Damaged : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = fx.open();
        TableFixture::fill(*t, {{"a", 1}, {"b", 2}, {"c", 3}});
        t->CREATEORDER("NAME", "", "NAME");
        t->CLOSE();
        good = readAll(fx.path());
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
        {"cut inside the records", 0, "", "records"},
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
            bytes.resize(
                std::string(c.what).find("header") != std::string::npos ? 100 : bytes.size() - 60);
        else
            bytes.replace(c.offset, c.bytes.size(), c.bytes);
        writeAll(fx.path(), bytes);
        std::string fault = openFault();
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

TEST_F(Damaged, MemoPointerOutOfRangeIsReportedAndOtherFieldsStillRead) {
    std::string bytes = good;
    const std::size_t headerLen = 32 + 5 * 32 + 1, recordLen = 1 + 10 + 3 + 8 + 1 + 10;
    bytes.replace(headerLen + recordLen + 23, 10, "    999999");  // record 2's memo
    writeAll(fx.path(), bytes);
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

TEST_F(Damaged, AStaleFreeBlockPointerNeverOverwritesMemos) {
    const auto memoPath = fx.dir_ / "people.fpt";
    std::string memo = readAll(memoPath);
    memo.replace(0, 4, std::string("\0\0\0\x08", 4));  // "next free" back at the first block
    writeAll(memoPath, memo);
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
    std::string index = readAll(indexPath);
    ASSERT_GT(index.size(), 1024u);
    for (std::size_t i = 1024; i < index.size(); ++i) index[i] = static_cast<char>(0xA5 ^ i);
    writeAll(indexPath, index);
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
    EXPECT_EQ(readAll(fx.path()), good);
}

TEST(DamagedMemo, ShortHeaderIsRefused) {
    vyr::test::TempDir dir;
    writeAll(dir / "x.fpt", "abc");
    EXPECT_THROW(FptFile::open(dir / "x.fpt", true), Error);
}

}  // namespace
}  // namespace vyr::dbf::test
