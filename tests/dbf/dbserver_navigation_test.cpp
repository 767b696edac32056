#include <gtest/gtest.h>

#include <algorithm>

#include "dbf/driver_settings.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using Recnos = std::vector<std::uint32_t>;

class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        t = fx.open();
        TableFixture::fill(*t, {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    }
    void TearDown() override { setDeletedHidden(false); }
    TableFixture fx;
    std::unique_ptr<DBSERVER> t;
};

TEST_F(Navigation, SkipStopsAtTheEndsAsXbaseDoes) {
    EXPECT_TRUE(t->GOTOP());
    EXPECT_EQ(t->RECNO(), 1u);
    EXPECT_FALSE(t->SKIP(-1));
    EXPECT_TRUE(t->BOF());
    EXPECT_FALSE(t->EOF_());
    EXPECT_EQ(t->RECNO(), 1u);  // BOF stays on the first record
    EXPECT_TRUE(t->SKIP(3));
    EXPECT_EQ(t->RECNO(), 4u);
    EXPECT_FALSE(t->BOF());
    EXPECT_FALSE(t->SKIP(5));
    EXPECT_TRUE(t->EOF_());
    EXPECT_EQ(t->RECNO(), 6u);
    EXPECT_TRUE(t->SKIP(-1));  // from end of file back to the last record
    EXPECT_EQ(t->RECNO(), 5u);
    EXPECT_TRUE(t->SKIP(0));
    EXPECT_EQ(t->RECNO(), 5u);
    EXPECT_TRUE(t->SKIP(-2));
    EXPECT_EQ(t->RECNO(), 3u);
    EXPECT_TRUE(t->GOBOTTOM());
    EXPECT_EQ(t->RECNO(), 5u);
}

TEST_F(Navigation, EmptyTableIsAtBothEnds) {
    vyr::test::TempDir dir;
    DBSERVER::DBCREATE(dir / "empty", {{"X", 'C', 3, 0}});
    DBSERVER e(dir / "EMPTY.DBF", false);
    EXPECT_FALSE(e.GOTOP());
    EXPECT_TRUE(e.EOF_());
    EXPECT_TRUE(e.BOF());
    EXPECT_EQ(e.RECNO(), 1u);
    EXPECT_FALSE(e.GOBOTTOM());
    EXPECT_FALSE(e.SKIP(1));
    EXPECT_EQ(e.RECCOUNT(), 0u);
    EXPECT_EQ(e.ORDERKEYCOUNT(), 0u);
}

TEST_F(Navigation, DeletedRecordsHideOnlyUnderTheSwitch) {
    t->GOTO(1);
    t->DELETE();
    t->GOTO(4);
    t->DELETE();
    EXPECT_TRUE(t->DELETED());
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{1, 2, 3, 4, 5}));
    setDeletedHidden(true);
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{2, 3, 5}));
    EXPECT_EQ(TableFixture::walkBack(*t), (Recnos{5, 3, 2}));
    EXPECT_EQ(t->ORDERKEYCOUNT(), 3u);
    EXPECT_TRUE(t->GOTO(4));  // GOTO reaches a deleted record
    EXPECT_TRUE(t->DELETED());
    t->RECALL();
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{2, 3, 4, 5}));
    EXPECT_EQ(t->RECCOUNT(), 5u);
}

TEST_F(Navigation, FilterAppliesToEveryMove) {
    ASSERT_TRUE(t->SETFILTER("AGE % 2 = 1"));
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{1, 3, 5}));
    EXPECT_EQ(TableFixture::walkBack(*t), (Recnos{5, 3, 1}));
    t->GOTO(2);
    EXPECT_EQ(t->RECNO(), 2u);  // GOTO ignores the filter
    EXPECT_TRUE(t->SKIP(1));
    EXPECT_EQ(t->RECNO(), 3u);
    EXPECT_EQ(t->ORDERKEYNO(), 2u);
    EXPECT_TRUE(t->ORDERKEYGOTO(3));
    EXPECT_EQ(t->RECNO(), 5u);
    EXPECT_FALSE(t->ORDERKEYGOTO(4));
    EXPECT_TRUE(t->EOF_());
}

// An exclusive table reads nearby records a page at a time and far ones
// alone; either way every read gives the record as last written, across pages
// and after writes on and beside the page in memory.
TEST(ExclusiveReads, JumpsScansAndWritesReadTheCurrentRecord) {
    TableFixture fx;
    auto t = fx.open();
    constexpr std::uint32_t kRecords = 6000;  // three read pages
    for (std::uint32_t i = 1; i <= kRecords; ++i) {
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("AGE", int(i % 1000));
    }
    ASSERT_TRUE(t->COMMIT());
    auto age = [&](std::uint32_t recno) {
        t->GOTO(recno);
        return int(t->FIELDGET("AGE").asNumber());
    };
    const std::uint32_t visits[] = {4500, 7, 8, 9, 5999, 6000, 1, 1990, 1989, 3500};
    for (std::uint32_t r : visits) EXPECT_EQ(age(r), int(r % 1000)) << r;
    t->GOTO(9);
    t->FIELDPUT("AGE", 999);  // on the page just read
    EXPECT_EQ(age(8), 8);
    EXPECT_EQ(age(9), 999);
    t->GOTO(2000);
    t->FIELDPUT("AGE", 998);  // far from it
    EXPECT_EQ(age(1999), 999);
    EXPECT_EQ(age(2000), 998);
    EXPECT_EQ(age(2001), 1);
    std::uint32_t seen = 0;
    for (t->GOTOP(); !t->EOF_(); t->SKIP(1)) {
        const int expected = t->RECNO() == 9      ? 999
                             : t->RECNO() == 2000 ? 998
                                                  : int(t->RECNO() % 1000);
        ASSERT_EQ(int(t->FIELDGET("AGE").asNumber()), expected) << t->RECNO();
        ++seen;
    }
    EXPECT_EQ(seen, kRecords);
}

}  // namespace
}  // namespace vyr::dbf::test

namespace vyr::dbf::test {
namespace {

// A record whose entry in an order is stale: the order holds (stored key,
// record) while the record's own key is another one, or the record now
// fails the order's condition. Every move must still make progress.
struct StaleCase {
    const char* name;
    const char* newName;  // the record's name after the change
    int newAge;
    bool shared;
    bool oneEntry;  // the record has no entry of its own key besides the stale one
};

class StaleEntry : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleEntry, WalksEndAndVisitEachRecordOnce) {
    const StaleCase& c = GetParam();
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"Ana", 40}, {"Bea", 35}, {"Carl", 50}, {"Dora", 60}});
        t->SETORDERCONDITION("AGE >= 30");
        t->CREATEORDER("ADULTS", "", "NAME");
        // Record 2 changes; its old entry is then put back as a writer that
        // died half-way (or another engine) would leave it.
        t->GOTO(2);
        t->FIELDPUT("NAME", c.newName);
        t->FIELDPUT("AGE", c.newAge);
        t->CLOSE();
        auto index = CdxFile::open(fx.dir_ / "people.cdx", false);
        index->beginWrite();
        index->findTag("ADULTS")->insert("Bea", 2);
        index->endWrite();
    }
    auto t = fx.open(c.shared);
    t->SETORDER("ADULTS");
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        Recnos seen;
        // Arriving at record 2 by GOTO as well as by a move.
        t->GOTO(2);
        seen.push_back(t->RECNO());
        while (seen.size() < 10 && t->SKIP(forward ? 1 : -1) && !t->EOF_())
            seen.push_back(t->RECNO());
        EXPECT_LT(seen.size(), 10u);
        Recnos walked;
        const std::size_t limit = 10;
        if (forward) {
            for (t->GOTOP(); !t->EOF_() && walked.size() < limit; t->SKIP(1))
                walked.push_back(t->RECNO());
        } else {
            for (bool ok = t->GOBOTTOM(); ok && !t->BOF() && walked.size() < limit;
                 ok = t->SKIP(-1))
                walked.push_back(t->RECNO());
        }
        EXPECT_LT(walked.size(), limit);
        if (!c.oneEntry) continue;
        std::sort(walked.begin(), walked.end());
        EXPECT_EQ(walked, (Recnos{1, 2, 3, 4}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleEntry,
    ::testing::Values(StaleCase{"FailsConditionShared", "Bea", 20, true, true},
                      StaleCase{"FailsConditionExclusive", "Bea", 20, false, true},
                      StaleCase{"KeyMovedBackShared", "Aaron", 20, true, true},
                      StaleCase{"KeyMovedBackWithEntryShared", "Aaron", 45, true, false},
                      StaleCase{"KeyMovedBackWithEntryExclusive", "Aaron", 45, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vyr::dbf::test
