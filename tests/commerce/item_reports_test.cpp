#include "commerce/item_reports.h"

#include <gtest/gtest.h>

#include "commerce_company.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using test::day;

TEST(ItemReports, PrintedFiguresAreTheValuesThemselves) {
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    data::FARTICULOS& items = shop.items();
    items.PCOMPRA(100);
    items.PCDCTO(10);
    items.PCDCTO2(5);
    items.DCTO(10);
    items.DCTO2(10);
    items.PVENTA(10);
    shop.addItem(2, "DOS");
    ASSERT_TRUE(GRABAARTCARACTERISTICAS(1, {{3, "ROJO"}}));
    items.SETORDER(1);
    ItemListReport report(items);
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("DCTOCOMPRA")).asNumber(), 14.5);
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("PNETOCOMPR")).asNumber(), 85.5);
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("DCTOVENTA")).asNumber(), 19);
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("PVENTAIVA")).asNumber(), 8.1)
        << "no output VAT type: the discounted price";
    EXPECT_EQ(report.IMPFUNCION(Symbol("CAR_3")).asString(), "ROJO");
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(false).asLogical());
    EXPECT_EQ(report.IMPFUNCION(Symbol("CAR_3")).asString(), "") << "never the last item's";
    EXPECT_EQ(report.IMPFUNCION(Symbol("PROVEEDOR")).asString(), "");
    EXPECT_FALSE(report.IMPNUEVOREGISTRO(false).asLogical());
    EXPECT_EQ(ItemListReport::FR_().size(), 29u + 20u);
}

TEST(ItemReports, TheSummaryValuesTheStockInMoneyDecimals) {
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    shop.addLine("R", 1, day("03/03/2025"), 1, 3, 1.2345);
    shop.items().SETORDER(1);
    const CLRESUMENART summary(day("01/03/2025"), day("31/03/2025"), "");
    ItemSummaryReport report(shop.items(), summary);
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("VALORSTOCKPMC")).asNumber(), 3.70);
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("QCOMPRAS")).asNumber(), 3);
    EXPECT_EQ(report.IMPFUNCION(Symbol("FULTCOMPRA")).asDate(), day("03/03/2025"));
    const auto columns = ItemSummaryReport::FR_();
    EXPECT_EQ(columns[10].NDECIMALES, 2);
    EXPECT_TRUE(columns[10].SISUMAR);
}

}  // namespace
}  // namespace vyr::commerce
