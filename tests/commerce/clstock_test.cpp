/*
 * Checks the stock card that CLSTOCK builds for an item, and the report printed from it, against
 * small sets of notes and counts whose figures can be worked out by hand. The tests put lines and
 * inventory headers into the fixture's company, call VISCREADB on a new CLSTOCK, then VISTOMADATOS
 * for the items wanted, and read the table back through rows(). Lines have to be in the company
 * before VISTOMADATOS runs, because that call turns them into card rows. The last test hands the
 * filled card to StockCardReport and walks its records instead.
 */
#include "commerce/clstock.h"
#include "commerce/stock_card_report.h"
#include "commerce/stock_counters.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "commerce_company.h"
#include "data/jserver.h"
#include "runtime/text.h"
#include "support/scratch_tmp.h"

namespace vyr::commerce {
namespace {

using test::day;

// A card row copied out of the table, so a test can compare rows by index without moving the
// table's cursor.
struct CardRow {
    int level;
    std::string kind;
    double in, out, stock, average, valueStock;
};

// Walks the card from top to end in its current order and leaves it at the end, so a test that
// reads the table directly afterwards has to position it again.
std::vector<CardRow> rows(CLSTOCK& card) {
    std::vector<CardRow> all;
    data::JSERVER& t = *card.card();
    for (t.GOTOP(); !t.EOF_(); t.SKIP()) {
        // The values are matched to CardRow by position. The last five are doubles, so two of them
        // swapped here would still compile and only show as wrong figures.
        all.push_back({static_cast<int>(t.FIELDGET("NIVEL").asNumber()),
                       t.FIELDGET("TIPOALB").asString(), t.FIELDGET("ENTRADA").asNumber(),
                       t.FIELDGET("SALIDA").asNumber(), t.FIELDGET("STOCK").asNumber(),
                       t.FIELDGET("PMEDIO").asNumber(), t.FIELDGET("VSTOCK").asNumber()});
    }
    return all;
}

class StockCard : public ::testing::Test {
protected:
    // The shop member is already constructed when SetUp runs, so item 1 goes into a company that
    // is open. A new fixture is built for each test, so lines do not carry over from one test to
    // the next.
    void SetUp() override {
        test::useScratchTmp();
        shop.addItem(1, "TORNILLO");
    }
    test::CommerceCompany shop;
};

TEST_F(StockCard, MovingAverageCostWeighsPurchasesAndSalesKeepIt) {
    // After both purchases the average is (10 x 5 + 10 x 7) / 20 = 6. The sale at 12 takes 5 units
    // out at that cost, which leaves 15 units worth 15 x 6 = 90.
    shop.addLine("R", 1, day("02/01/2025"), 1, 10, 5);
    shop.addLine("R", 2, day("03/01/2025"), 1, 10, 7);
    shop.addLine("E", 1, day("04/01/2025"), 1, 5, 12);
    CLSTOCK stock(true);
    stock.VISCREADB();
    stock.VISTOMADATOS(1, {}, true, "TORNILLO", "");
    const std::vector<CardRow> card = rows(stock);
    // Heading, three lines, totals and blank make six rows. The size is asserted, not just
    // expected, because the indexing below would run past the end of a shorter card.
    ASSERT_EQ(card.size(), 6u);
    EXPECT_EQ(card[0].level, CLSTOCK::kHeading);
    EXPECT_DOUBLE_EQ(card[1].average, 5);
    EXPECT_DOUBLE_EQ(card[2].average, 6);
    EXPECT_DOUBLE_EQ(card[2].stock, 20);
    EXPECT_DOUBLE_EQ(card[3].out, 5);
    EXPECT_DOUBLE_EQ(card[3].stock, 15);
    EXPECT_DOUBLE_EQ(card[3].average, 6);
    EXPECT_DOUBLE_EQ(card[3].valueStock, 90);
    EXPECT_EQ(card[4].level, CLSTOCK::kTotals);
    EXPECT_DOUBLE_EQ(card[4].in, 20);
    EXPECT_DOUBLE_EQ(card[4].out, 5);
    EXPECT_EQ(card[5].level, CLSTOCK::kBlank);
}

TEST_F(StockCard, StartsFromTheCountThatComesFirstOnItsDay) {
    // A sale written before the count of its own day still follows it.
    shop.addLine("E", 1, day("10/01/2025"), 1, 3, 9);
    // The header and the line of a count are separate records, tied here by the same kind, number
    // and date.
    shop.addInventory("T", 1, day("10/01/2025"));
    shop.addLine("T", 1, day("10/01/2025"), 1, 10, 4);
    // This sale is dated the day before the start, so it must not reduce the stock: the card shows
    // 10 - 3 = 7, not 5.
    shop.addLine("E", 2, day("09/01/2025"), 1, 2, 9);
    CLSTOCK stock(true);
    stock.VISCREADB();
    // Without the frame the card has no heading, totals or blank row, so index 0 is already the
    // count.
    stock.VISTOMADATOS(1, day("10/01/2025"), false, "", "");
    const std::vector<CardRow> card = rows(stock);
    ASSERT_EQ(card.size(), 2u);
    EXPECT_EQ(card[0].kind, "T");
    EXPECT_DOUBLE_EQ(card[0].stock, 10);
    EXPECT_EQ(card[1].kind, "E");
    EXPECT_DOUBLE_EQ(card[1].stock, 7);
    EXPECT_DOUBLE_EQ(card[1].average, 4);
}

TEST_F(StockCard, WithoutACountTheItemOpensAtZeroOnTheTotalDate) {
    // The 50 is a percentage discount, so the average cost becomes 1 and not the listed price of
    // 2. The second purchase sits in warehouse B and drops out because the card asks for A only.
    shop.addLine("R", 1, day("12/01/2025"), 1, 4, 2, 50, "A");
    shop.addLine("R", 2, day("13/01/2025"), 1, 6, 2, 0, "B");
    CLSTOCK stock(true);
    stock.VISCREADB();
    stock.VISTOMADATOS(1, day("10/01/2025"), false, "", "A");
    const std::vector<CardRow> card = rows(stock);
    ASSERT_EQ(card.size(), 2u);
    // The opening row has kind T although no inventory was added: the card supplies it, with
    // nothing in.
    EXPECT_EQ(card[0].kind, "T");
    EXPECT_DOUBLE_EQ(card[0].in, 0);
    EXPECT_DOUBLE_EQ(card[1].in, 4);
    EXPECT_DOUBLE_EQ(card[1].average, 1);
}

// A framed card of an item that has lines, none of them listed (all before
// the reference date, or in other warehouses), still shows its block.
TEST_F(StockCard, AFramedItemWithNoLineListedShowsItsEmptyBlock) {
    shop.addLine("R", 1, day("05/01/2025"), 1, 4, 2, 0, "C");
    const struct {
        const char* since;
        const char* warehouses;
        // The expected levels in order. The bare 2 is the level of a line row, here the opening
        // count, which only the first case has.
        std::vector<int> levels;
    } cases[] = {{"10/01/2025", "", {CLSTOCK::kHeading, 2, CLSTOCK::kTotals, CLSTOCK::kBlank}},
                 {"", "AB", {CLSTOCK::kHeading, CLSTOCK::kTotals, CLSTOCK::kBlank}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.since);
        CLSTOCK stock(true);
        stock.VISCREADB();
        stock.VISTOMADATOS(1, day(c.since), true, "TORNILLO", c.warehouses);
        const std::vector<CardRow> card = rows(stock);
        std::vector<int> levels;
        for (const CardRow& r : card) levels.push_back(r.level);
        EXPECT_EQ(levels, c.levels);
        // Only the case with an opening row gives four levels. The check also keeps the indexing
        // below within the card when the comparison above has failed.
        if (levels.size() == 4) {
            EXPECT_EQ(card[1].kind, "T") << "the opening count";
            EXPECT_DOUBLE_EQ(card[1].in, 0);
            EXPECT_DOUBLE_EQ(card[2].in, 0) << "totals";
        }
        stock.VISCERRAR();
    }
}

// An item the last total inventory did not count, whose latest line before
// it is an older partial count, starts from that count.
TEST_F(StockCard, AnItemMissingFromTheTotalStartsFromItsOlderCount) {
    // The total counts another item only.
    for (const auto& [kind, number, date] :
         {std::tuple{"%", 1, "01/12/2024"}, std::tuple{"T", 2, "01/01/2025"}})
        shop.addInventory(kind, number, day(date));
    // Item 1 is counted at 7 by the partial inventory, while the total of 01/01/2025 holds a line
    // for item 2 only.
    shop.addLine("%", 1, day("01/12/2024"), 1, 7, 4);
    shop.addLine("T", 2, day("01/01/2025"), 2, 10, 1);
    shop.addLine("E", 1, day("02/01/2025"), 1, 1, 9);
    CLSTOCK stock(true);
    stock.VISCREADB();
    // The card is asked for from 01/01/2025 but its first row is the count of a month earlier, so
    // the stock runs 7, then 7 - 1 = 6.
    stock.VISTOMADATOS(1, day("01/01/2025"), false, "", "");
    std::vector<std::pair<std::string, double>> stockAfter;
    for (const CardRow& r : rows(stock)) stockAfter.emplace_back(r.kind, r.stock);
    EXPECT_EQ(stockAfter, (std::vector<std::pair<std::string, double>>{{"%", 7}, {"E", 6}}));
}

// Two lines of the item in one document on one date share their key: the
// one written later comes first, and the running figures follow that order.
TEST_F(StockCard, OfTwoLinesOfOneDocumentTheLaterWrittenComesFirst) {
    // For the received note the average goes from 20 to (2 x 20 + 4 x 10) / 6 = 13.3333. For the
    // count the quantities still add up to 6, but the average becomes 10, the price of the line
    // read last.
    struct Expected {
        double in, stock, average;
    };
    const struct {
        const char* kind;
        double item;
        std::vector<Expected> rows;
    } cases[] = {
        // Received note: 4 at 10 written first, then 2 at 20.
        {"R", 1, {{2, 2, 20}, {4, 6, 13.3333}}},
        // One inventory counting 4 at 10, then 2 at 20: a count takes its own price.
        {"T", 2, {{2, 2, 20}, {4, 6, 10}}},
    };
    shop.addItem(2, "TUERCA");
    // Only the second case needs this header. The cases use different items, so the lines added
    // for one do not appear on the card of the other.
    shop.addInventory("T", 9, day("10/01/2025"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        shop.addLine(c.kind, 9, day("10/01/2025"), c.item, 4, 10);
        shop.addLine(c.kind, 9, day("10/01/2025"), c.item, 2, 20);
        CLSTOCK stock(true);
        stock.VISCREADB();
        stock.VISTOMADATOS(c.item, {}, false, "", "");
        const std::vector<CardRow> card = rows(stock);
        ASSERT_EQ(card.size(), c.rows.size());
        for (std::size_t i = 0; i < card.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(card[i].kind, c.kind);
            EXPECT_DOUBLE_EQ(card[i].in, c.rows[i].in);
            EXPECT_DOUBLE_EQ(card[i].stock, c.rows[i].stock);
            // The tolerance is far below the fourth decimal, so the average has to be rounded to
            // the fixture's four price decimals: an unrounded 13.33333... would fail.
            EXPECT_NEAR(card[i].average, c.rows[i].average, 1e-9);
        }
        stock.VISCERRAR();
    }
}

// An item counted in an older total, missing from the last one, with a sale
// between them: the card opens at zero on the last total, as its counters
// do, and ends on the stock the item shows.
TEST_F(StockCard, AnItemMissingFromTheLastTotalEndsOnItsCountersStock) {
    shop.addInventory("T", 50, day("01/01/2025"));
    // The 10 counted and the 3 sold before the last total must both be left out. Carrying them
    // over would end the card on 10 - 3 - 2 = 5 instead of -2.
    shop.addLine("T", 50, day("01/01/2025"), 1, 10, 4);
    shop.addLine("E", 1, day("15/02/2025"), 1, 3, 9);
    shop.addInventory("T", 51, day("01/03/2025"));
    shop.addLine("E", 2, day("10/03/2025"), 1, 2, 9);
    const runtime::Date last = BUSCAULTINVTOTAL();
    ASSERT_EQ(last, day("01/03/2025"));
    CLSTOCK stock(true);
    stock.VISCREADB();
    stock.VISTOMADATOS(1, last, false, "", "");
    std::vector<std::pair<std::string, double>> stockAfter;
    for (const CardRow& r : rows(stock)) stockAfter.emplace_back(r.kind, r.stock);
    EXPECT_EQ(stockAfter, (std::vector<std::pair<std::string, double>>{{"T", 0}, {"E", -2}}));
    // The counters are recalculated from the same date as the card, so both must reach the same
    // stock by their separate ways.
    EXPECT_DOUBLE_EQ(RECALCULAUNO(1, last).stock(), -2);
    stock.VISCERRAR();
}

// A card of a range, and a framed card of an item without lines, leave the
// lines table at its top; a card since the counters' start leaves it where
// its walk ended.
TEST_F(StockCard, ARangeOrAnEmptyFramedCardLeavesTheLinesAtTheirTop) {
    shop.addItem(2, "TUERCA");
    shop.addLine("R", 1, day("12/01/2025"), 1, 4, 2);
    shop.addLine("R", 2, day("13/01/2025"), 1, 4, 2);
    const struct {
        const char* name;
        double item;
        bool framed;
        runtime::Date from, to;
        // Whether the lines table is expected on its first record once the card has been built.
        bool atTop;
    } cases[] = {
        {"a range", 1, false, day("01/01/2025"), day("12/01/2025"), true},
        {"framed, no line", 2, true, {}, {}, true},
        {"since the counters' start", 1, false, {}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLSTOCK stock(true);
        stock.VISCREADB();
        data::FAPUNTES& lines = shop.lines();
        // Starting from the bottom makes the check meaningful: a table found at its top afterwards
        // was moved there by VISTOMADATOS.
        lines.GOBOTTOM();
        stock.VISTOMADATOS(c.item, {}, c.framed, "ITEM", "", c.from, c.to);
        // The position is kept before GOTOP, which moves the cursor to the record it is compared
        // with. The EOF_ test rules out a match on an empty table.
        const std::uint32_t at = lines.RECNO();
        lines.GOTOP();
        EXPECT_EQ(at == lines.RECNO() && !lines.EOF_(), c.atTop);
        stock.VISCERRAR();
    }
}

TEST_F(StockCard, AnItemWithoutLinesAddsNoBlockAndBlocksStayApart) {
    shop.addItem(2, "TUERCA");
    shop.addLine("R", 1, day("12/01/2025"), 2, 4, 2);
    CLSTOCK stock(true);
    stock.VISCREADB();
    stock.VISTOMADATOS(1, {}, true, "TORNILLO", "");
    stock.VISTOMADATOS(2, {}, true, "TUERCA", "");
    stock.VISTOMADATOS(2, {}, true, "TUERCA", "");
    // Item 1 adds nothing, and the two cards of item 2 give four rows each: heading, line, totals
    // and blank.
    EXPECT_EQ(rows(stock).size(), 8u);
    data::JSERVER& t = *stock.card();
    t.GOTOP();
    // The key starts with the number of the block, not of the item: the first block belongs to
    // item 2 and still has 1, and the same item's second card gets 2, which keeps the two apart.
    EXPECT_EQ(t.FIELDGET("CLAVE").asString().substr(0, 8), "00000001");
    t.GOBOTTOM();
    EXPECT_EQ(t.FIELDGET("CLAVE").asString().substr(0, 8), "00000002");
}

}  // namespace
}  // namespace vyr::commerce

namespace vyr::commerce {
namespace {

TEST_F(StockCard, TheReportOfManyCardsPrintsEachItemInLevels) {
    shop.addLine("R", 1, day("02/01/2025"), 1, 10, 5);
    shop.addLine("E", 1, day("04/01/2025"), 1, 5, 12, 0, "Z");
    CLSTOCK stock(true);
    stock.VISCREADB();
    stock.VISTOMADATOS(1, {}, true, "TORNILLO", "");
    StockCardReport report(stock);
    std::vector<std::string> printed;
    // Passing true reads the first record and false the next one, until the report answers that
    // there are no more.
    for (bool more = report.IMPNUEVOREGISTRO(true).asLogical(); more;
         more = report.IMPNUEVOREGISTRO(false).asLogical()) {
        printed.push_back(
            std::to_string(*report.NIVEL()) + "|" +
            report.IMPFUNCION(runtime::Symbol("DCON")).asString() + "|" +
            std::string(
                runtime::rtrim(report.IMPFUNCION(runtime::Symbol("NOMARTICULO")).asString())) +
            "|" + report.IMPFUNCION(runtime::Symbol("ALMACEN")).asString() + "|" +
            std::to_string(report.IMPFUNCION(runtime::Symbol("SENTRADA")).asNumber()));
    }
    // The item name comes out on the heading only and the 10 units received on the totals only.
    // The line rows leave these values empty or zero, and warehouse Z of the sale is not shown
    // either.
    EXPECT_EQ(printed,
              (std::vector<std::string>{"1|NE001\r\nLE000|TORNILLO||0.000000", "2||||0.000000",
                                        "2||||0.000000", "3|LE000|||10.000000", "4||||0.000000"}));
    const auto levels = StockCardReport::FR_NIVELES();
    // The 16 in the middle of the sum is the size of the FR_ list checked below, so a column added
    // there changes both expectations.
    EXPECT_EQ(levels.size(), 1u + 1u + 16u + 1u + 4u);
    EXPECT_EQ(levels.back().SCLAVE.name(), "SVSALIDA");
    EXPECT_EQ(StockCardReport::FR_().size(), 16u);
}

}  // namespace
}  // namespace vyr::commerce
