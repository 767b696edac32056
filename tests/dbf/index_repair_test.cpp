#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dbf/cdx_file.h"
#include "runtime/error.h"
#include "support/files.h"
#include "support/table_trial.h"
#include "support/temp_dir.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

namespace fs = std::filesystem;
using runtime::Error;
using runtime::GenCode;
using Recnos = std::vector<std::uint32_t>;

std::string le32(std::uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xFF);
    return s;
}

std::uint32_t readLe32(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | std::uint8_t(bytes[at + i]);
    return v;
}

// The offset of the tag header whose key expression is `expr`.
std::uint32_t tagHeader(const std::string& file, const std::string& expr) {
    for (std::size_t page = 1024; page + 1024 <= file.size(); page += 512)
        if (file.compare(page + 512, expr.size() + 1, expr + '\0') == 0) return page;
    return 0;
}

std::vector<std::string> keysOf(CdxTag& tag) {
    std::vector<std::string> keys;
    for (auto c = tag.first(); c.valid(); c.next()) keys.emplace_back(c.key());
    return keys;
}

TEST(FreePages, AFreeListHeadOnAPageInUseIsNotHandedOut) {
    vyr::test::TempDir dir;
    const fs::path path = dir / "t.cdx";
    std::vector<std::string> small;
    {
        auto f = CdxFile::create(path);
        std::vector<KeyEntry> a, b;
        for (std::uint32_t i = 1; i <= 50; ++i) a.push_back({"A" + std::to_string(1000 + i), i});
        for (std::uint32_t i = 1; i <= 30; ++i) b.push_back({"B" + std::to_string(1000 + i), i});
        f->buildTag({"A", "KEYA", "", false, false, 'C', 8}, a);
        f->buildTag({"B", "KEYB", "", false, false, 'C', 8}, b);
        f->flush();
        small = keysOf(f->tag(1));
    }
    // The free list's head names the root leaf of tag B: a damaged list.
    const std::string bytes = vyr::test::readFile(path);
    const std::uint32_t headerB = tagHeader(bytes, "KEYB");
    ASSERT_NE(headerB, 0u);
    vyr::test::patchFile(path, 4, le32(readLe32(bytes, headerB)));

    auto f = CdxFile::open(path, false);
    f->beginWrite();
    for (std::uint32_t i = 1; i <= 400; ++i) f->tag(0).insert("A" + std::to_string(5000 + i), i);
    f->endWrite();
    f.reset();
    f = CdxFile::open(path, false);
    EXPECT_EQ(keysOf(f->tag(1)), small);
    EXPECT_EQ(f->tag(0).keyCount(), 450u);
}

class DamagedIndex : public ::testing::Test {
protected:
    void SetUp() override {
        auto t = fx.open();
        TableFixture::fill(*t, {{"c", 3}, {"a", 1}, {"b", 2}});
        t->CREATEORDER("NAME", "", "NAME");
        t->CLOSE();
        // The directory's root points outside the file.
        vyr::test::patchFile(index(), 0, le32(0x7FFFFE00));
    }
    fs::path index() const { return fx.dir_ / "people.cdx"; }
    TableFixture fx;
};

TEST_F(DamagedIndex, TheErrorSaysTheTableOpensWithoutIt) {
    try {
        DBSERVER t(fx.path(), false);
        FAIL() << "a damaged index opened";
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode(), GenCode::Corruption);
        EXPECT_NE(e.description().find("sin su \xEDndice"), std::string::npos) << e.what();
    }
}

TEST_F(DamagedIndex, OpenedWithoutItTheTableReadsAndRebuildsButRefusesChanges) {
    DBSERVER t(fx.path(), false, false, {}, IndexUse::Skip);
    EXPECT_EQ(t.orderCount(), 0);
    EXPECT_EQ(TableFixture::walk(t), (Recnos{1, 2, 3}));
    const std::vector<std::function<void()>> changes{
        [&] { EXPECT_TRUE(t.APPEND()); },
        [&] {
            t.GOTO(1);
            t.FIELDPUT("NAME", "x");
        },
        [&] { t.PACK(); },
        [&] { t.ZAP(); },
        [&] { t.CREATEORDER("AGE", "", "AGE"); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        try {
            changes[i]();
            ADD_FAILURE() << "change " << i << " went through";
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), GenCode::ReadOnly) << i << ": " << e.what();
        }
    }
    t.REBUILDINDEX([&] { t.CREATEORDER("NAME", "", "NAME"); });
    t.SETORDER(1);
    EXPECT_EQ(TableFixture::walk(t), (Recnos{2, 3, 1}));
    t.GOTO(1);
    t.FIELDPUT("NAME", "d");
    t.CLOSE();
    DBSERVER again(fx.path(), false);
    again.SETORDER(1);
    EXPECT_EQ(TableFixture::walk(again), (Recnos{2, 3, 1}));
}

// An exclusive table's keys wait in memory and go into the tree together:
// when they cannot (a damaged page on the way), the read that put them in
// fails, and the next use rebuilds the index from the records, new ones
// included, rather than going on without those keys.
TEST(HeldKeys, ThatCannotGoInHaveTheIndexRebuilt) {
    TableFixture fx;
    {
        auto t = fx.open();
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(t->APPEND());
            t->FIELDPUT("NAME", "n" + std::to_string(100000 + (i * 7919) % 2000));
        }
        t->CREATEORDER("NAME", "", "NAME");
        t->CLOSE();
    }
    const fs::path index = fx.dir_ / "people.cdx";
    const std::string bytes = vyr::test::readFile(index);
    const std::uint32_t header = tagHeader(bytes, "NAME");
    ASSERT_NE(header, 0u);
    // The tag's root page with impossible node attributes.
    vyr::test::patchFile(index, readLe32(bytes, header), "\xFF\xFF");

    DBSERVER t(fx.path(), false);
    t.SETORDER(1);
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT("NAME", "zz");
    ASSERT_TRUE(t.APPEND());
    t.FIELDPUT("NAME", "aa");
    try {
        t.SEEK(runtime::Value("zz"));
        ADD_FAILURE() << "a damaged index was read";
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode(), GenCode::Corruption) << e.what();
    }
    EXPECT_TRUE(t.SEEK(runtime::Value("zz")));
    EXPECT_EQ(t.RECNO(), 2001u);
    EXPECT_TRUE(t.SEEK(runtime::Value("aa")));
    EXPECT_EQ(t.RECNO(), 2002u);
    EXPECT_EQ(vyr::test::ordersAgainstRebuild(t), std::vector<std::string>{});
    ASSERT_TRUE(t.COMMIT());
    t.CLOSE();
    DBSERVER again(fx.path(), false);
    again.SETORDER(1);
    EXPECT_EQ(again.ORDERKEYCOUNT(), 2002u);
    EXPECT_EQ(vyr::test::ordersAgainstRebuild(again), std::vector<std::string>{});
}

// What a writer that stopped half-way leaves: the mark set, and a record
// whose name changed while its key did not.
void stopWriterHalfway(const TableFixture& fx, const std::string& newName) {
    const std::string table = vyr::test::readFile(fx.path());
    const std::uint32_t headerLength = std::uint8_t(table[8]) | std::uint8_t(table[9]) << 8;
    vyr::test::patchFile(fx.path(), headerLength + 1, newName);
    vyr::test::patchFile(fx.dir_ / "people.cdx", 496, le32(1));
}

// Records c, a, b and an order on NAME.
void fillNamed(const TableFixture& fx) {
    auto t = fx.open();
    TableFixture::fill(*t, {{"c", 3}, {"a", 1}, {"b", 2}});
    t->CREATEORDER("NAME", "", "NAME");
}

TEST(UnfinishedIndex, IsRebuiltByTheNextWriterWhileOthersKeepTheTableOpen) {
    TableFixture fx;
    fillNamed(fx);
    // A shared user had the table open when the writer stopped: a read-only
    // newcomer (a report) does not wait for a writer: it rebuilds the index
    // in place as a writer would and reads it; the next one finds it whole,
    // and the user who kept it open goes on with the new index.
    DBSERVER early(fx.path(), true);
    early.SETORDER(1);
    DBSERVER earlyReader(fx.path(), true, true);
    earlyReader.SETORDER(1);
    stopWriterHalfway(fx, "z");
    // A report already open reads on: its next read repairs the index.
    EXPECT_EQ(TableFixture::walk(earlyReader), (Recnos{2, 3, 1}));
    earlyReader.CLOSE();
    stopWriterHalfway(fx, "z");
    {
        DBSERVER reader(fx.path(), true, true);
        reader.SETORDER(1);
        EXPECT_EQ(TableFixture::walk(reader), (Recnos{2, 3, 1}));
    }
    EXPECT_EQ(vyr::test::readFile(fx.dir_ / "people.cdx").substr(496, 4), le32(0));
    {
        DBSERVER newcomer(fx.path(), true);
        newcomer.SETORDER(1);
        EXPECT_EQ(TableFixture::walk(newcomer), (Recnos{2, 3, 1}));
    }
    EXPECT_EQ(vyr::test::readFile(fx.dir_ / "people.cdx").substr(496, 4), le32(0));
    EXPECT_EQ(TableFixture::walk(early), (Recnos{2, 3, 1}));
    early.CLOSE();

    // An opener alone rebuilds at once.
    stopWriterHalfway(fx, "0");
    DBSERVER alone(fx.path(), false);
    alone.SETORDER(1);
    EXPECT_EQ(TableFixture::walk(alone), (Recnos{1, 2, 3}));
    EXPECT_EQ(vyr::test::readFile(fx.dir_ / "people.cdx").substr(496, 4), le32(0));
}

// A user in the middle of a change when another writer's death shows: the
// change that finds the mark rebuilds the index from the records the file
// counts, then adds its own new records, which stay counted and keyed once.
TEST(UnfinishedIndex, TheChangeThatFindsItKeepsItsNewRecords) {
    struct Case {
        const char* name;
        bool batch;
    };
    for (const Case& c : {Case{"appends one by one", false}, Case{"appends in a batch", true}}) {
        SCOPED_TRACE(c.name);
        TableFixture fx;
        fillNamed(fx);
        {
            DBSERVER writer(fx.path(), true);
            writer.SETORDER(1);
            std::optional<TableBatch> batch;
            if (c.batch) batch.emplace(writer);
            // One by one, the first append meets the mark; a batch meets
            // it when it publishes its step.
            if (!c.batch) stopWriterHalfway(fx, "z");
            for (const char* name : {"d", "e"}) {
                ASSERT_TRUE(writer.APPEND());
                writer.FIELDPUT("NAME", name);
                writer.UNLOCK();
            }
            if (batch) {
                stopWriterHalfway(fx, "z");
                batch->finish();
            }
            EXPECT_EQ(vyr::test::readFile(fx.dir_ / "people.cdx").substr(496, 4), le32(0));
            DBSERVER other(fx.path(), true);
            EXPECT_EQ(other.RECCOUNT(), 5u);
            ASSERT_TRUE(other.APPEND());
            other.FIELDPUT("NAME", "f");
            other.UNLOCK();
            EXPECT_EQ(other.RECNO(), 6u);
        }
        DBSERVER alone(fx.path(), false);
        alone.SETORDER(1);
        EXPECT_EQ(TableFixture::walk(alone), (Recnos{2, 3, 4, 5, 6, 1}));
        EXPECT_EQ(vyr::test::ordersAgainstRebuild(alone), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vyr::dbf::test
