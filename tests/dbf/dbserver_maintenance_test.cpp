#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "dbf/cdx_file.h"
#include "dbf/driver_settings.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "support/foreign_engine.h"
#include "support/run_program.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Error;
using runtime::GenCode;
using Recnos = std::vector<std::uint32_t>;

const char* kCount = R"(
import sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252')
print(len(list(t)), len(list(t.deleted)), ','.join(r['NAME'] + ':' + (r['NOTES'] or '') for r in t))
)";

class Maintenance : public ::testing::Test {
protected:
    void SetUp() override {
        t = fx.open();
        TableFixture::fill(*t, {{"e", 5}, {"d", 4}, {"c", 3}, {"b", 2}, {"a", 1}});
        t->CREATEORDER("NAME", "", "NAME");
        t->SETORDERCONDITION("AGE > 2");
        t->CREATEORDER("OLD", "", "AGE");
    }
    void TearDown() override { setDeletedHidden(false); }
    TableFixture fx;
    std::unique_ptr<DBSERVER> t;
};

TEST_F(Maintenance, PackRemovesDeletedRecordsAndRebuildsOrders) {
    t->GOTO(2);
    t->DELETE();
    t->GOTO(5);
    t->DELETE();
    ASSERT_TRUE(t->PACK());
    EXPECT_EQ(t->RECCOUNT(), 3u);
    t->SETORDER(std::string_view("NAME"));
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{3, 2, 1}));  // c, b, e
    t->SETORDER(std::string_view("OLD"));
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{2, 1}));
    t->GOTO(2);
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "notes of c");
    t->CLOSE();
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kCount, {fx.path().string()}, out), 0) << out;
    EXPECT_EQ(out, "3 0 e:notes of e,c:notes of c,b:notes of b\n");
    // Nothing is left beside the table.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fx.dir_.path()), {}), 3);
}

TEST_F(Maintenance, ZapEmptiesTableMemosAndOrders) {
    ASSERT_TRUE(t->ZAP());
    EXPECT_EQ(t->RECCOUNT(), 0u);
    EXPECT_TRUE(t->EOF_());
    t->SETORDER(1);
    EXPECT_EQ(t->ORDERKEYCOUNT(), 0u);
    TableFixture::fill(*t, {{"x", 9}});
    EXPECT_TRUE(t->SEEK("x"));
    EXPECT_EQ(std::filesystem::file_size(fx.dir_ / "people.fpt"), 512u + 64u);
}

TEST_F(Maintenance, ZapAndPackNeedTheTableExclusively) {
    t.reset();
    DBSERVER s(fx.path(), true);
    for (auto op : {&DBSERVER::ZAP, &DBSERVER::PACK}) {
        try {
            (s.*op)();
            ADD_FAILURE();
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), GenCode::Shared);
        }
    }
    EXPECT_EQ(s.RECCOUNT(), 5u);
}

TEST_F(Maintenance, CopyTakesTheVisibleRecordsInOrder) {
    t->SETORDER(std::string_view("NAME"));
    t->GOTO(4);
    t->DELETE();
    setDeletedHidden(true);
    EXPECT_TRUE(t->SETFILTER("AGE < 5"));
    t->GOTO(3);
    ASSERT_TRUE(t->COPYDB(fx.dir_ / "copy"));
    EXPECT_EQ(t->RECNO(), 3u);  // the position is kept
    std::string out;
    ASSERT_EQ(vyr::test::runPython(kCount, {(fx.dir_ / "copy.dbf").string()}, out), 0) << out;
    EXPECT_EQ(out, "3 0 a:notes of a,c:notes of c,d:notes of d\n");
}

TEST_F(Maintenance, AppendFromMatchesFieldsByNameAndSkipsDeleted) {
    vyr::test::TempDir other;
    const auto src = other / "src.dbf";
    DBSERVER::DBCREATE(src, {{"AGE", 'N', 5, 1},
                             {"EXTRA", 'C', 4, 0},
                             {"NAME", 'C', 20, 0},
                             {"ACTIVE", 'C', 1, 0},
                             {"NOTES", 'M', 10, 0}});
    {
        DBSERVER s(src, false);
        const char* names[] = {"from one", "from two", "from three"};
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(s.APPEND());
            s.FIELDPUT("NAME", names[i]);
            s.FIELDPUT("AGE", 10.0 + i);
            s.FIELDPUT("ACTIVE", "T");
            s.FIELDPUT("NOTES", std::string(names[i]) + " memo");
        }
        s.GOTO(2);
        s.DELETE();
    }
    ASSERT_TRUE(t->APPENDDB(src));
    EXPECT_EQ(t->RECCOUNT(), 7u);
    t->GOTO(7);
    EXPECT_EQ(t->FIELDGET("NAME").asString(), "from three");
    EXPECT_EQ(t->FIELDGET("AGE").asNumber(), 12);
    EXPECT_FALSE(t->FIELDGET("ACTIVE").asLogical());  // C in the source, L here: left blank
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "from three memo");
    t->SETORDER(std::string_view("NAME"));
    EXPECT_TRUE(t->SEEK("from o"));  // keys kept up to date
    EXPECT_EQ(t->RECNO(), 6u);
}

TEST_F(Maintenance, ChangedMemosTakeNewBlocksThatTheEditThenReuses) {
    const auto memoPath = fx.dir_ / "people.fpt";
    t->GOTO(1);
    t->FIELDPUT("NOTES", std::string(300, 'x'));
    ASSERT_TRUE(t->COMMIT());
    const auto grown = std::filesystem::file_size(memoPath);
    // The written memo is never written over: the shorter text takes two new
    // blocks, which the next FIELDPUT of the same edit reuses.
    t->FIELDPUT("NOTES", std::string(100, 'y'));
    t->FIELDPUT("NOTES", std::string(110, 'z'));
    ASSERT_TRUE(t->COMMIT());
    EXPECT_EQ(std::filesystem::file_size(memoPath), grown + 2 * 64);
    t->FIELDPUT("NOTES", std::string(400, 'w'));  // 7 new blocks at the end
    ASSERT_TRUE(t->COMMIT());
    EXPECT_EQ(std::filesystem::file_size(memoPath), grown + 9 * 64);
    t->GOTO(2);
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "notes of d");
    t->GOTO(1);
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), std::string(400, 'w'));
}

// Files rewritten beside and swapped in keep the mode and group of the files
// they replace: in a data folder shared by a group, other users keep write
// access after a PACK or a rebuild.
struct Rewrite {
    const char* name;
    std::function<void(DBSERVER&)> run;
    std::vector<const char*> files;
};

class RewrittenFiles : public ::testing::TestWithParam<Rewrite> {};

TEST_P(RewrittenFiles, KeepTheModeAndGroupOfTheOriginal) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"b", 2}, {"a", 1}});
        t->CREATEORDER("NAME", "", "NAME");
        t->GOTO(1);
        t->DELETE();
    }
    // A group we may give files to: a supplementary one, or any when we may
    // give files away.
    std::vector<gid_t> groups(std::size_t(::getgroups(0, nullptr)) + 1);
    groups.resize(std::size_t(::getgroups(int(groups.size()), groups.data())));
    gid_t group = ::getegid();
    for (gid_t g : groups)
        if (g != ::getegid()) group = g;
    if (::geteuid() == 0) group = ::getegid() + 4242;
    for (const char* name : GetParam().files) {
        const auto path = fx.dir_ / name;
        ASSERT_EQ(::chown(path.c_str(), uid_t(-1), group), 0) << name;
        ASSERT_EQ(::chmod(path.c_str(), 0660), 0) << name;
    }
    {
        auto t = fx.open();
        GetParam().run(*t);
    }
    for (const char* name : GetParam().files) {
        struct stat st;
        ASSERT_EQ(::stat((fx.dir_ / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 07777, 0660u) << name;
        EXPECT_EQ(st.st_gid, group) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Operations, RewrittenFiles,
    ::testing::Values(
        Rewrite{"Pack", [](DBSERVER& t) { t.PACK(); }, {"people.dbf", "people.fpt", "people.cdx"}},
        Rewrite{"Reindex", [](DBSERVER& t) { t.REINDEX(); }, {"people.cdx"}},
        Rewrite{"RebuildIndex",
                [](DBSERVER& t) { t.REBUILDINDEX([&] { t.CREATEORDER("AGE", "", "AGE"); }); },
                {"people.cdx"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A table left without orders keeps no index file and no index flag in its
// header: another engine opens a flagged table only through a structural
// index that holds tags. Whether the table had tags before, or an index
// without any that an earlier run left, the rebuild and the pack leave none.
TEST_F(Maintenance, ATableWithoutOrdersKeepsNoIndex) {
    const std::filesystem::path cdx = fx.dir_ / "people.cdx";
    const auto flag = [&] {
        std::ifstream in(fx.path(), std::ios::binary);
        in.seekg(28);
        return in.get();
    };
    const auto tagless = [&] {
        t->CLOSE();
        CdxFile::create(cdx);
        std::fstream out(fx.path(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(28);
        out.put(1);
        out.close();
        t = fx.open();
        ASSERT_EQ(t->orderCount(), 0);
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void(DBSERVER&)> run;
    };
    const Case cases[] = {
        {"tags rebuilt to none", [] {}, [](DBSERVER& t) { t.REBUILDINDEX([] {}); }},
        {"a tagless index rebuilt", tagless, [](DBSERVER& t) { t.REBUILDINDEX([] {}); }},
        {"a tagless index packed", tagless, [](DBSERVER& t) { ASSERT_TRUE(t.PACK()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        c.run(*t);
        EXPECT_EQ(t->orderCount(), 0);
        EXPECT_EQ(TableFixture::walk(*t), (Recnos{1, 2, 3, 4, 5}));
        t->CLOSE();
        EXPECT_FALSE(std::filesystem::exists(cdx));
        EXPECT_EQ(flag(), 0);
        EXPECT_EQ(vyr::test::foreignEngineRefusals(fx.dir_.path()), std::vector<std::string>{});
        t = fx.open();
        EXPECT_EQ(t->RECCOUNT(), 5u);
    }
    // Orders created afterwards bring the index and its flag back.
    t->CREATEORDER("NAME", "", "NAME");
    t->CLOSE();
    EXPECT_TRUE(std::filesystem::exists(cdx));
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(vyr::test::foreignEngineRefusals(fx.dir_.path()), std::vector<std::string>{});
}

TEST_F(Maintenance, ReindexKeepsTheIndexAtTheSizeOfOneIndex) {
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("NAME", "N" + std::to_string(i * 7919 % 3000));
        t->FIELDPUT("AGE", i % 1000);
    }
    ASSERT_TRUE(t->COMMIT());
    t->REINDEX();
    const auto size = [&] { return std::filesystem::file_size(fx.dir_ / "people.cdx"); };
    const auto once = size();
    for (int i = 0; i < 3; ++i) {
        t->REINDEX();
        EXPECT_EQ(size(), once) << "rebuild " << i;
    }
    t->SETORDER("NAME");
    EXPECT_EQ(TableFixture::walk(*t).size(), t->RECCOUNT());

    // Shared, the tags are rebuilt inside the file: each takes the pages the
    // one before it left, so the file stops growing.
    t->CLOSE();
    t = fx.open(true);
    std::vector<std::uintmax_t> sizes;
    for (int i = 0; i < 6; ++i) {
        t->REINDEX();
        sizes.push_back(size());
    }
    EXPECT_EQ(sizes[5], sizes[2]) << ::testing::PrintToString(sizes);
    EXPECT_LT(sizes[5], 2 * once) << ::testing::PrintToString(sizes);
    t->SETORDER("NAME");
    EXPECT_EQ(TableFixture::walk(*t).size(), t->RECCOUNT());
}

// Bytes this process has read from files so far (the kernel's count).
std::uint64_t bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value)
        if (name == "rchar:") return value;
    return 0;
}

TEST(ReadVolume, ChangesAndRebuildsReadTheTableOnceOver) {
    vyr::test::TempDir dir;
    const auto path = dir / "wide.dbf";
    DBSERVER::DBCREATE(path, {{"CODE", 'C', 10, 0}, {"AMOUNT", 'N', 12, 2}, {"FILL", 'C', 200, 0}});
    {
        DBSERVER t(path, false);
        for (int i = 0; i < 20000; ++i) {
            ASSERT_TRUE(t.APPEND());
            t.FIELDPUT("CODE", "C" + std::to_string(i * 7919 % 20000));
            t.FIELDPUT("AMOUNT", i % 977);
        }
        t.CREATEORDER("CODE", "", "CODE");
        t.CREATEORDER("AMOUNT", "", "AMOUNT");
        t.SETORDERCONDITION("AMOUNT > 10");
        t.CREATEORDER("BIG", "", "CODE");
    }
    const auto table = std::filesystem::file_size(path);
    DBSERVER t(path, false);
    t.SETORDER(0);

    // Deleting every tenth record on a walk in record order.
    std::uint64_t before = bytesRead();
    for (t.GOTOP(); !t.EOF_(); t.SKIP(1))
        if (t.RECNO() % 10 == 0) t.DELETE();
    ASSERT_TRUE(t.COMMIT());
    EXPECT_LT(bytesRead() - before, 2 * table);

    // Three orders rebuilt from one reading of the records.
    before = bytesRead();
    t.REINDEX();
    EXPECT_LT(bytesRead() - before, 2 * table);
}

TEST(OemTables, TextIsConvertedBothWays) {
    vyr::test::TempDir dir;
    const auto path = dir / "oem.dbf";
    DBSERVER::DBCREATE(path, {{"NAME", 'C', 6, 0}});
    {
        DBSERVER t(path, false);
        ASSERT_TRUE(t.APPEND());
        t.FIELDPUT("NAME", "x");
    }
    // Mark the table OEM (code page 850) and put "Año" in OEM bytes.
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(29);
    f.put('\x02');
    f.seekp(32 + 32 + 1 + 1);
    f.write("A\xA4o", 3);
    f.close();
    DBSERVER t(path, false);
    EXPECT_FALSE(t.INFO(DBSERVER::kInfoIsAnsi).asLogical());
    t.GOTO(1);
    EXPECT_EQ(t.FIELDGET("NAME").asString(), runtime::w1252("Año   "));
    t.FIELDPUT("NAME", runtime::w1252("Ñu"));
    t.CLOSE();
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(bytes.substr(32 + 32 + 1 + 1, 6), "\xA5u    ");
}

}  // namespace
}  // namespace vyr::dbf::test
