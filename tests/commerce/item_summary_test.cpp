/*
 * Builds a small shop of counts, purchases and sales, then checks the figures CLRESUMENART gives
 * for one item over a date range. Each test writes its lines through the shared shop first and
 * constructs the summary afterwards, with the first day, the last day and a warehouse. From there
 * item(1) gives the opening quantity and price, the purchases and sales of the range, and the
 * stock and value worked out from them.
 */
#include "commerce/item_summary.h"

#include <gtest/gtest.h>

#include "commerce_company.h"

namespace vyr::commerce {
namespace {

using test::day;

class Summary : public ::testing::Test {
protected:
    void SetUp() override { shop.addItem(1, "TORNILLO"); }
    test::CommerceCompany shop;
};

TEST_F(Summary, ARangeOpeningOnACountStartsFromIt) {
    shop.addInventory("T", 1, day("01/03/2025"));
    shop.addLine("T", 1, day("01/03/2025"), 1, 10, 4);
    shop.addLine("E", 9, day("01/03/2025"), 1, 3, 9);  // written after the count
    shop.addLine("R", 1, day("05/03/2025"), 1, 5, 6);
    shop.addLine("R", 2, day("20/03/2025"), 1, 5, 8);
    shop.addLine("E", 1, day("21/03/2025"), 1, 4, 10);
    shop.addLine("E", 2, day("02/04/2025"), 1, 50, 10);
    const CLRESUMENART summary(day("01/03/2025"), day("31/03/2025"), "");
    // The count of 10 less the 3 sold that day opens the range at 7. Movements are then taken from
    // the following day, so that sale is not counted twice.
    EXPECT_EQ(summary.start(), day("02/03/2025"));
    const ItemSummary s = summary.item(1);
    EXPECT_DOUBLE_EQ(s.QINICIAL, 7);
    EXPECT_DOUBLE_EQ(s.PINICIAL, 9) << "the sale is the newest line before the range";
    EXPECT_DOUBLE_EQ(s.QCOMPRAS, 10);
    EXPECT_DOUBLE_EQ(s.PMCOMPRAS, 7);
    EXPECT_EQ(s.FULTCOMPRA, day("20/03/2025"));
    EXPECT_DOUBLE_EQ(s.QVENTAS, 4);
    EXPECT_DOUBLE_EQ(s.PMVENTAS, 10);
    // 7 + 10 - 4 = 13, valued at 7, the mean of 5 units at 6 and 5 at 8. The opening price of 9
    // takes no part.
    EXPECT_DOUBLE_EQ(s.STOCKFECHA(), 13);
    EXPECT_DOUBLE_EQ(s.VALORSTOCKPMC(), 91);
}

TEST_F(Summary, TheOpeningPriceIsTheLineWrittenLastOnTheNewestDay) {
    shop.addInventory("T", 1, day("01/03/2025"));
    shop.addLine("E", 9, day("01/03/2025"), 1, 3, 9);  // written before the count
    shop.addLine("T", 1, day("01/03/2025"), 1, 10, 4);
    const ItemSummary s = CLRESUMENART(day("01/03/2025"), day("31/03/2025"), "").item(1);
    EXPECT_DOUBLE_EQ(s.PINICIAL, 4);
    EXPECT_DOUBLE_EQ(s.QINICIAL, 7) << "the day's movements follow its count, as the counters do";
    // With no purchase in the range, the 7 units are valued at the opening price: 7 x 4 = 28.
    EXPECT_DOUBLE_EQ(s.VALORSTOCKPMC(), 28);
}

TEST_F(Summary, WithoutATotalInventoryOnlyTheRangeCounts) {
    shop.addLine("R", 1, day("10/01/2025"), 1, 5, 6);
    shop.addInventory("%", 1, day("20/01/2025"));
    shop.addLine("%", 1, day("20/01/2025"), 1, 8, 5);
    shop.addLine("R", 2, day("03/03/2025"), 1, 2, 7);
    shop.addInventory("T", 2, day("10/04/2025"));
    shop.addLine("T", 2, day("10/04/2025"), 1, 1, 7);
    const CLRESUMENART summary(day("01/03/2025"), day("31/03/2025"), "");
    EXPECT_TRUE(summary.lastTotal().empty()) << "a later total inventory does not open the range";
    // The purchase of 5 and the partial count of 8 both precede the range, yet neither opens it,
    // because no total inventory comes before them.
    const ItemSummary s = summary.item(1);
    EXPECT_DOUBLE_EQ(s.QINICIAL, 0);
    EXPECT_DOUBLE_EQ(s.PINICIAL, 0);
    EXPECT_DOUBLE_EQ(s.QCOMPRAS, 2);
    EXPECT_DOUBLE_EQ(s.STOCKFECHA(), 2);
}

TEST_F(Summary, TheValueIsNotRoundedAndEveryLineOfTheItemCounts) {
    shop.addLine("R", 1, day("03/03/2025"), 1, 3, 1.2345);
    shop.addLine("R", 2, day("04/03/2025"), 1, 1, 1.2345);
    shop.lines().TIPO("1");  // whatever its line type, a line of the item counts
    const ItemSummary s = CLRESUMENART(day("01/03/2025"), day("31/03/2025"), "").item(1);
    EXPECT_DOUBLE_EQ(s.QCOMPRAS, 4);
    // 4 x 1.2345 = 4.938; rounding to two decimals would give 4.94 and miss the tolerance.
    EXPECT_NEAR(s.VALORSTOCKPMC(), 4.938, 1e-9);
}

TEST_F(Summary, TheWholeOfALaterPartialCountOpensTheRange) {
    shop.addInventory("T", 1, day("15/02/2025"));
    shop.addLine("T", 1, day("15/02/2025"), 1, 10, 4);
    shop.addLine("%", 2, day("20/02/2025"), 1, 6, 4, 0, "A");
    shop.addLine("%", 2, day("20/02/2025"), 1, 2, 4, 0, "B");
    shop.addLine("R", 1, day("22/02/2025"), 1, 3, 5);
    shop.addLine("R", 2, day("23/02/2025"), 1, -1, 5);
    shop.addLine("E", 1, day("24/02/2025"), 1, 2, 9);
    shop.addLine("R", 3, day("03/03/2025"), 1, -2, 5);
    const ItemSummary s = CLRESUMENART(day("01/03/2025"), day("31/03/2025"), "").item(1);
    // The partial count replaces the total's 10 with 6 + 2 = 8, and the later movements follow
    // from there.
    EXPECT_DOUBLE_EQ(s.QINICIAL, 8 + 3 - 1 - 2);
    EXPECT_DOUBLE_EQ(s.QCOMPRAS, -2) << "a return lowers the purchases";
    // -10 divided by -2: the signs cancel, so a net return still has a positive mean price.
    EXPECT_DOUBLE_EQ(s.PMCOMPRAS, 5);
    const ItemSummary a = CLRESUMENART(day("01/03/2025"), day("31/03/2025"), "A").item(1);
    EXPECT_DOUBLE_EQ(a.QINICIAL, 6) << "only warehouse A's lines";
    EXPECT_DOUBLE_EQ(a.QCOMPRAS, 0);
}

TEST_F(Summary, AnItemWithLinesOnlyAfterTheRangeIsAllZeros) {
    shop.addLine("R", 1, day("03/05/2025"), 1, 2, 5);
    const ItemSummary s = CLRESUMENART(day("01/03/2025"), day("31/03/2025"), "").item(1);
    // Nothing bought means no divisor for the mean price. It has to come out as 0, since a NaN
    // would make this whole sum fail.
    EXPECT_DOUBLE_EQ(s.QINICIAL + s.QCOMPRAS + s.QVENTAS + s.PMCOMPRAS + s.VALORSTOCKPMC(), 0);
    EXPECT_TRUE(s.FULTCOMPRA.empty());
}

}  // namespace
}  // namespace vyr::commerce
