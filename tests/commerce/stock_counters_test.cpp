#include "commerce/stock_counters.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commerce/clstock.h"
#include "commerce/document_stock.h"
#include "commerce_company.h"
#include "data/jserver.h"
#include "support/scratch_tmp.h"

namespace vyr::commerce {
namespace {

using test::day;

// One document saved, in the order the shop saved them: its kind (E, R, T,
// %), number, date and item lines {item, quantity}.
struct Saved {
    std::string kind;
    double number;
    std::string date;
    std::vector<DocumentItemLine> lines;
};

struct Expected {
    double item;
    std::string date;  // "" for none
    double inventory, purchases, sales;
};

struct Case {
    const char* name;
    std::vector<Saved> documents;
    std::vector<Expected> expected;
};

// Saves every document the way the program does: a delivery note writes its
// lines and moves the counters line by line; an inventory writes its header
// and lines and recounts every item. `incremental` false writes everything
// and recounts once at the end.
void replay(test::CommerceCompany& shop, const std::vector<Saved>& documents, bool incremental) {
    for (const Saved& d : documents) {
        const bool inventory = d.kind == "T" || d.kind == "%";
        if (inventory) shop.addInventory(d.kind, d.number, day(d.date));
        for (const DocumentItemLine& l : d.lines)
            shop.addLine(d.kind, d.number, day(d.date), l.item, l.quantity);
        if (!incremental) continue;
        if (inventory) {
            EXPECT_TRUE(RECALCULACOMPLETO());
        } else {
            EXPECT_TRUE(ACTUALIZASTOCKALBARAN(d.kind, day(d.date), day(d.date),
                                              ALBACUMARTICULOS(false, {}, d.lines)));
        }
    }
    if (!incremental) {
        EXPECT_TRUE(RECALCULACOMPLETO());
    }
}

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"TotalThenPurchasesAndSales",
         {{"T", 1, "01/01/2025", {{1, 10}}},
          {"R", 1, "05/01/2025", {{1, 4}}},
          {"E", 1, "06/01/2025", {{1, 2}}}},
         {{1, "01/01/2025", 10, 4, 2}}},
        {"PartialAfterTotal",
         {{"T", 1, "01/01/2025", {{1, 10}, {2, 5}}},
          {"E", 1, "02/01/2025", {{1, 3}, {2, 1}}},
          {"%", 2, "10/01/2025", {{1, 8}}},
          {"R", 1, "11/01/2025", {{1, 1}, {2, 1}}}},
         {{1, "10/01/2025", 8, 1, 0}, {2, "01/01/2025", 5, 1, 1}}},
        {"ReturnLowersPurchases",
         {{"T", 1, "01/01/2025", {{1, 10}}},
          {"R", 1, "03/01/2025", {{1, 6}}},
          {"R", 2, "04/01/2025", {{1, -2}}}},
         {{1, "01/01/2025", 10, 4, 0}}},
        {"ItemAbsentFromTheTotalCountsZero",
         {{"%", 1, "01/12/2024", {{2, 7}}},
          {"R", 1, "02/12/2024", {{2, 3}}},
          {"T", 2, "01/01/2025", {{1, 10}}},
          {"E", 1, "02/01/2025", {{2, 1}}}},
         {{2, "01/01/2025", 0, 0, 1}}},
        {"ItemAbsentFromTheTotalTakesAnOlderPartialCount",
         {{"%", 1, "01/12/2024", {{2, 4}, {2, 3}}},
          {"T", 2, "01/01/2025", {{1, 10}}},
          {"E", 1, "02/01/2025", {{2, 1}}}},
         {{2, "01/12/2024", 7, 0, 1}, {1, "01/01/2025", 10, 0, 0}}},
        {"ItemAbsentFromTheTotalTakesAnOlderTotalCount",
         {{"T", 1, "01/11/2024", {{1, 3}, {2, 4}}}, {"T", 2, "01/01/2025", {{1, 10}}}},
         {{2, "01/11/2024", 4, 0, 0}}},
        {"ItemAbsentFromTheTotalWithALineOnItsDayCountsZeroThere",
         {{"%", 1, "01/12/2024", {{2, 8}}},
          {"E", 1, "01/01/2025", {{2, 1}}},
          {"T", 2, "01/01/2025", {{1, 10}}},
          {"R", 1, "06/01/2025", {{2, 4}}}},
         {{2, "01/01/2025", 0, 4, 1}}},
        {"SaleDatedBeforeTheInventoryWrittenAfterIt",
         {{"T", 1, "10/01/2025", {{1, 10}}}, {"E", 1, "09/01/2025", {{1, 4}}}},
         {{1, "10/01/2025", 10, 0, 0}}},
        {"SameDayMovementsCountAfterTheCountWhateverTheFileOrder",
         {{"E", 1, "10/01/2025", {{1, 3}}},
          {"T", 1, "10/01/2025", {{1, 10}}},
          {"R", 1, "10/01/2025", {{1, 2}}}},
         {{1, "10/01/2025", 10, 2, 3}}},
        {"NoInventoryAtAll",
         {{"R", 1, "10/01/2025", {{1, 5}}}, {"E", 1, "11/01/2025", {{1, 2}}}},
         {{1, "", 0, 5, 2}}},
    };
    return all;
}

class Recount : public ::testing::TestWithParam<Case> {};

TEST_P(Recount, EqualsTheLineByLineUpdateOfTheSameDocuments) {
    for (bool incremental : {false, true}) {
        test::CommerceCompany shop;
        shop.addItem(1, "UNO");
        shop.addItem(2, "DOS");
        replay(shop, GetParam().documents, incremental);
        for (const Expected& e : GetParam().expected) {
            const test::CommerceCompany::Counters c = shop.counters(e.item);
            const std::string how = incremental ? "incremental" : "recount";
            EXPECT_EQ(c.date, day(e.date)) << how << " item " << e.item;
            EXPECT_DOUBLE_EQ(c.inventory, e.inventory) << how << " item " << e.item;
            EXPECT_DOUBLE_EQ(c.purchases, e.purchases) << how << " item " << e.item;
            EXPECT_DOUBLE_EQ(c.sales, e.sales) << how << " item " << e.item;
            const StockCounters one = RECALCULAUNO(e.item, BUSCAULTINVTOTAL());
            EXPECT_DOUBLE_EQ(one.stock(), c.inventory + c.purchases - c.sales) << how;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shop, Recount, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Items with a line on the last total inventory's date (01/01/2025), saved
// after the total: the day ends the way back, so an older count before it is
// left behind. Recounted once; the item's stock card ends on the same stock.
const std::vector<Case>& onTheTotalsDay() {
    static const std::vector<Case> all{
        // The total does not count item 2: it starts from nothing on that
        // day, not from the older partial count; the day's sale comes after.
        {"MissingFromTheTotalLeavesTheOlderCountBehind",
         {{"%", 1, "01/12/2024", {{2, 8}}},
          {"T", 2, "01/01/2025", {{1, 10}}},
          {"E", 1, "01/01/2025", {{2, 1}}},
          {"R", 1, "06/01/2025", {{2, 4}}}},
         {{2, "01/01/2025", 0, 4, 1}, {1, "01/01/2025", 10, 0, 0}}},
        // The same documents with item 2 counted by the total: its count
        // stands, and the day's sale written after it comes after it.
        {"CountedByTheTotalKeepsTheCountAndTheDaysSale",
         {{"%", 1, "01/12/2024", {{2, 8}}},
          {"T", 2, "01/01/2025", {{1, 10}, {2, 5}}},
          {"E", 1, "01/01/2025", {{2, 1}}},
          {"R", 1, "06/01/2025", {{2, 4}}}},
         {{2, "01/01/2025", 5, 4, 1}}},
        // Missing from the total with a purchase before it: as the older count.
        {"MissingFromTheTotalAfterAPurchase",
         {{"R", 1, "15/12/2024", {{2, 3}}},
          {"T", 2, "01/01/2025", {{1, 10}}},
          {"E", 1, "01/01/2025", {{2, 1}}},
          {"R", 2, "06/01/2025", {{2, 4}}}},
         {{2, "01/01/2025", 0, 4, 1}}},
    };
    return all;
}

class RecountOnTheTotalsDay : public ::testing::TestWithParam<Case> {};

TEST_P(RecountOnTheTotalsDay, StartsOnThatDayAndTheCardEndsOnTheSameStock) {
    test::useScratchTmp();
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    shop.addItem(2, "DOS");
    replay(shop, GetParam().documents, false);
    const runtime::Date last = BUSCAULTINVTOTAL();
    for (const Expected& e : GetParam().expected) {
        SCOPED_TRACE(testing::Message() << "item " << e.item);
        const test::CommerceCompany::Counters c = shop.counters(e.item);
        EXPECT_EQ(c.date, day(e.date));
        EXPECT_DOUBLE_EQ(c.inventory, e.inventory);
        EXPECT_DOUBLE_EQ(c.purchases, e.purchases);
        EXPECT_DOUBLE_EQ(c.sales, e.sales);
        CLSTOCK card(true);
        card.VISCREADB();
        card.VISTOMADATOS(e.item, last, false, "", "");
        data::JSERVER& rows = *card.card();
        ASSERT_TRUE(rows.GOBOTTOM());
        EXPECT_DOUBLE_EQ(rows.FIELDGET("STOCK").asNumber(), e.inventory + e.purchases - e.sales);
        card.VISCERRAR();
    }
}

INSTANTIATE_TEST_SUITE_P(Shop, RecountOnTheTotalsDay, ::testing::ValuesIn(onTheTotalsDay()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecountScope, ACompleteRecountWalksItemsOutsideTheListsFilterAndScope) {
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    shop.addItem(2, "DOS");
    shop.addItem(3, "TRES");
    shop.addLine("R", 1, day("02/01/2025"), 1, 4);
    shop.addLine("R", 1, day("02/01/2025"), 2, 5);
    shop.addLine("R", 1, day("02/01/2025"), 3, 6);
    data::FARTICULOS& items = shop.items();
    items.SETORDER(2);
    items.ORDERSCOPE(0, runtime::Value("DOS"));
    items.ORDERSCOPE(1, runtime::Value("DOS"));
    EXPECT_TRUE(items.SETFILTER("NUMERO=2"));
    items.GOTOP();
    EXPECT_TRUE(RECALCULACOMPLETO());
    EXPECT_EQ(items.FILTER(), "NUMERO=2");
    EXPECT_EQ(items.INDEXORD(), 2);
    EXPECT_DOUBLE_EQ(items.NUMERO(), 2);
    items.CLEARFILTER();
    items.SETORDER(0);
    items.ORDERSCOPE(0, runtime::Value());
    items.ORDERSCOPE(1, runtime::Value());
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 4);
    EXPECT_DOUBLE_EQ(shop.counters(3).purchases, 6);
}

TEST(RecountList, RecountsOnlyTheListedItems) {
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    shop.addItem(2, "DOS");
    shop.addLine("R", 1, day("02/01/2025"), 1, 4);
    shop.addLine("R", 1, day("02/01/2025"), 2, 5);
    EXPECT_TRUE(RECALCULALISTA({2, 99}, false));
    EXPECT_DOUBLE_EQ(shop.counters(1).purchases, 0);
    EXPECT_DOUBLE_EQ(shop.counters(2).purchases, 5);
}

// The item table is left where the last seek left it: on the last number
// of the list, or at the end of the table when that one is not there.
TEST(RecountList, LeavesTheItemTableWhereTheLastSeekEnded) {
    struct Case {
        std::vector<double> numbers;
        double standsOn;  // 0: at the end of the table
    };
    const Case cases[] = {{{2, 1}, 1}, {{1, 2}, 2}, {{2, 99}, 0}, {{99, 1}, 1}};
    for (const Case& c : cases) {
        test::CommerceCompany shop;
        shop.addItem(1, "UNO");
        shop.addItem(2, "DOS");
        shop.addLine("R", 1, day("02/01/2025"), 1, 4);
        shop.addLine("R", 1, day("02/01/2025"), 2, 5);
        data::FARTICULOS& items = shop.items();
        EXPECT_TRUE(RECALCULALISTA(c.numbers, false));
        EXPECT_EQ(items.INDEXORD(), 1);
        if (c.standsOn == 0) {
            EXPECT_TRUE(items.EOF_()) << c.numbers.front();
        } else {
            ASSERT_FALSE(items.EOF_()) << c.numbers.front();
            EXPECT_DOUBLE_EQ(items.NUMERO(), c.standsOn);
        }
    }
}

TEST(DocumentStock, AChangedDocumentMovesTheDifferenceAndWarnsBelowTheMinimum) {
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    shop.items().MINIMO(3);
    shop.addLine("T", 1, day("01/01/2025"), 1, 5);
    shop.addInventory("T", 1, day("01/01/2025"));
    EXPECT_TRUE(RECALCULACOMPLETO());
    EXPECT_TRUE(ACTUALIZASTOCKALBARAN("E", {}, day("02/01/2025"),
                                      ALBACUMARTICULOS(false, {}, {{1, 1}, {0, 9}, {1, 1}})));
    auto messages = [&shop] {
        std::vector<std::string> texts;
        for (const auto& e : shop.company.ui.events()) {
            if (e.what == test::ScriptedUserInterface::What::Message) texts.push_back(e.text);
        }
        return texts;
    };
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 2);
    EXPECT_TRUE(messages().empty());
    // The same note, now 3 units, dated before the count: its old quantity
    // leaves the sales and the new one does not count.
    EXPECT_TRUE(ACTUALIZASTOCKALBARAN("E", day("02/01/2025"), day("31/12/2024"),
                                      ALBACUMARTICULOS(true, {{1, 2}}, {{1, 3}})));
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 0);
    EXPECT_TRUE(ACTUALIZASTOCKALBARAN("E", day("31/12/2024"), day("03/01/2025"),
                                      ALBACUMARTICULOS(true, {{1, 3}}, {{1, 3}})));
    EXPECT_DOUBLE_EQ(shop.counters(1).sales, 3);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("UNO"), std::string::npos);
}

}  // namespace
}  // namespace vyr::commerce
