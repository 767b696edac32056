#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vyr::dbf::test
