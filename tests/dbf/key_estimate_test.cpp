/*
 * Checks a table's estimates of how many keys an order holds and how far along it the current
 * record lies, and its moves to a given fraction. Each test starts from the same table with an
 * ascending and a descending order over one field, so the record due at a fraction can be worked
 * out by hand. A counter of record reads shows that the answers come from the index and not from
 * walking records.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "dbf/driver_settings.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Value;

// 20,000 records named R00001..R20000 (so the name order is record order),
// ages 0..99 in turn.
class KeyEstimates : public ::testing::Test {
protected:
    static constexpr int kRecords = 20000;
    void SetUp() override {
        t = fx.open();
        std::vector<std::pair<std::string, int>> rows;
        char name[16];
        for (int i = 1; i <= kRecords; ++i) {
            std::snprintf(name, sizeof name, "R%05d", i);
            rows.emplace_back(name, i % 100);
        }
        TableFixture::fill(*t, rows);
        t->CREATEORDER("NAME", "", "NAME");
        // Makes NAMED, created next, run descending; NAME was created before it and stays
        // ascending.
        t->SETORDERCONDITION("", true);
        t->CREATEORDER("NAMED", "", "NAME");
        t->SETORDER("NAME");
    }
    void TearDown() override { setDeletedHidden(false); }
    // Records read by one call.
    template <class F>
    std::uint64_t reads(F f) {
        const std::uint64_t before = t->recordReads();
        f();
        return t->recordReads() - before;
    }

    // Declared before the table, so it is destroyed after it.
    TableFixture fx;
    std::unique_ptr<DBSERVER> t;
};

// The estimates take the nodes off the rightmost path as full, as an order
// built in one pass leaves them: within about a per cent here, exact at both
// ends, and a move to a fraction lands where the fraction of the landing is
// that one.
TEST_F(KeyEstimates, CountAndPositionsComeFromTheTree) {
    EXPECT_NEAR(double(t->estimatedKeyCount()), kRecords, kRecords * 0.03);
    t->GOTOP();
    EXPECT_DOUBLE_EQ(t->keyFraction(), 0.0);
    t->GOBOTTOM();
    EXPECT_GT(t->keyFraction(), 0.99);
    t->GOTO(10000);
    EXPECT_NEAR(t->keyFraction(), 0.5, 0.01);
    t->SKIP(1);
    EXPECT_EQ(reads([&] { t->keyFraction(); }), 0u);
}

TEST_F(KeyEstimates, AMoveToAFractionReadsOnlyTheRecordItLandsOn) {
    struct Case {
        const char* order;
        double fraction;
        double expected;  // record number / kRecords
    };
    // NAMED starts at record 20000, so a quarter of the way along it is record 15000, and 15000 /
    // 20000 gives 0.75.
    for (const Case& c : {Case{"NAME", 0.5, 0.5}, Case{"NAME", 0.0, 0.0}, Case{"NAME", 1.0, 1.0},
                          Case{"NAMED", 0.25, 0.75}}) {
        t->SETORDER(c.order);
        std::uint64_t n = reads([&] { EXPECT_TRUE(t->goKeyFraction(c.fraction)); });
        EXPECT_LE(n, 2u) << c.order << " " << c.fraction;
        EXPECT_NEAR(double(t->RECNO()) / kRecords, c.expected, 0.01)
            << c.order << " " << c.fraction;
        EXPECT_NEAR(t->keyFraction(), c.fraction, 0.01) << c.order << " " << c.fraction;
    }
}

TEST_F(KeyEstimates, ScopesNarrowTheEstimates) {
    // The same prefix at both ends keeps R10000 to R19999: 10,000 keys, whose middle is near
    // record 15000.
    t->ORDERSCOPE(0, Value("R1"));
    t->ORDERSCOPE(1, Value("R1"));
    EXPECT_NEAR(double(t->estimatedKeyCount()), 10000, 300);
    ASSERT_TRUE(t->goKeyFraction(0.5));
    EXPECT_NEAR(double(t->RECNO()), 15000, 150);
    EXPECT_NEAR(t->keyFraction(), 0.5, 0.01);
    ASSERT_TRUE(t->goKeyFraction(0.0));
    EXPECT_EQ(t->RECNO(), 10000u);
    ASSERT_TRUE(t->goKeyFraction(1.0));
    EXPECT_EQ(t->RECNO(), 19999u);
    // Descending, the same scope begins at its highest name, R19999.
    t->SETORDER("NAMED");
    t->ORDERSCOPE(0, Value("R1"));
    t->ORDERSCOPE(1, Value("R1"));
    ASSERT_TRUE(t->goKeyFraction(0.0));
    EXPECT_EQ(t->RECNO(), 19999u);
}

TEST_F(KeyEstimates, FilteredOrdersLandOnTheNextVisibleRecord) {
    // Ages 0 to 49 are hidden, so record 10000 (age 0) gives way to 10050. No hidden run is longer
    // than 50 records, which keeps the reads under 60.
    EXPECT_TRUE(t->SETFILTER("AGE >= 50"));
    std::uint64_t n = reads([&] { ASSERT_TRUE(t->goKeyFraction(0.5)); });
    EXPECT_GE(t->FIELDGET("AGE").asNumber(), 50);
    EXPECT_NEAR(double(t->RECNO()), 10000, 200);
    EXPECT_LE(n, 60u);
    setDeletedHidden(true);
    t->CLEARFILTER();
    // With the last key's record hidden, the move to the end has to settle on the one before it.
    t->GOTO(20000);
    t->DELETE();
    ASSERT_TRUE(t->goKeyFraction(1.0));
    EXPECT_EQ(t->RECNO(), 19999u);
}

TEST_F(KeyEstimates, RecordOrderCountsRecords) {
    t->SETORDER(0);
    EXPECT_EQ(t->estimatedKeyCount(), std::uint64_t(kRecords));
    // 5,000 records lie before this one, and 5000 / 20000 is 0.25.
    t->GOTO(5001);
    EXPECT_NEAR(t->keyFraction(), 0.25, 0.001);
    ASSERT_TRUE(t->goKeyFraction(0.75));
    EXPECT_NEAR(double(t->RECNO()), 15000, 2);
}

}  // namespace
}  // namespace vyr::dbf::test
