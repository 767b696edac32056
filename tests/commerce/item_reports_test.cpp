/*
 * Checks the values that the item list and the item summary hand to the printer, and the columns
 * they offer. A report is made over the item table and moved with IMPNUEVOREGISTRO, after which
 * IMPFUNCION answers by column name for the item reached. Some printed values are compared with
 * the texts of the screen list, which depend on the global price decimals.
 */
#include "commerce/item_reports.h"

#include <gtest/gtest.h>

#include "commerce_company.h"
#include "data/ffamilias.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using test::day;

TEST(ItemReports, PrintedFiguresFollowTheirColumns) {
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
    // Item 1 alone gets a characteristic, so the second line shows whether the value is read anew
    // for each item.
    ASSERT_TRUE(GRABAARTCARACTERISTICAS(1, {{3, "ROJO"}}));
    items.SETORDER(1);
    ItemListReport report(items);
    // True goes to the first item and false to the next; the result turns false once the items run
    // out, as the third call shows.
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(true).asLogical());
    // The first purchase discount only, under the heading that shows the
    // combined one, and the price less that discount: 100 less 10 %.
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("DCTOCOMPRA")).asNumber(), 10);
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("PNETOCOMPR")).asNumber(), 90);
    EXPECT_EQ(report.IMPFUNCION(Symbol("CAR_3")).asString(), "ROJO");
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(false).asLogical());
    EXPECT_EQ(report.IMPFUNCION(Symbol("CAR_3")).asString(), "") << "never the last item's";
    EXPECT_EQ(report.IMPFUNCION(Symbol("PROVEEDOR")).asString(), "");
    EXPECT_FALSE(report.IMPNUEVOREGISTRO(false).asLogical());
    EXPECT_EQ(ItemListReport::FR_().size(), 29u + 20u);
}

// The family printed is the family as stored when the line prints, also
// when it was renamed after the report was made.
TEST(ItemReports, TheFamilyPrintsAsStored) {
    test::CommerceCompany shop;
    shop.addFamily(4, 0, "PINTURA");
    shop.addItem(1, "UNO");
    shop.items().FAMILIA(4);
    shop.items().SETORDER(1);
    ItemListReport report(shop.items());
    // The rename comes after the report is made and before its first line, so a name kept from the
    // start would print as PINTURA.
    shop.families().GOTOP();
    shop.families().FIELDPUT("TEXTO", runtime::Value(std::string("PINTURAS")));
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_EQ(runtime::rtrim(report.IMPFUNCION(Symbol("FAMILIA")).asString()), "PINTURAS");
}

// The combined sale discount and the price with VAT print what the list
// shows, read back as numbers: the precision of the text (2 decimals of a
// discount, the price decimals of a price) and 0 for an empty discount.
TEST(ItemReports, TheSaleDiscountAndPriceWithVatPrintTheListsTexts) {
    const struct {
        double price, d1, d2;
        long priceDecimals;
        const char* discountShown;
        double discountPrinted;
        const char* priceShown;
        // The second case shows that the price uses the rounded discount: 10 less 19.9 % is 8.01,
        // while the full 19.8975 % would leave 8.01025 and show more at four decimals. A discount
        // of 0.0005 shows as empty and prints 0. No VAT type is set up, so the price with VAT is
        // just the discounted price.
        double pricePrinted;
    } cases[] = {
        {10, 10, 10, 4, "19 %", 19, "8,1", 8.1},
        {10, 10.5, 10.5, 4, "19,9 %", 19.9, "8,01", 8.01},  // 19,8975 %
        {1.25, 0.0005, 0, 1, "", 0, "1,3", 1.3},
        {1.23456, 0, 0, 2, "", 0, "1,23", 1.23},  // rounded on the screen, so printed
    };
    for (const auto& c : cases) {
        test::CommerceCompany shop;
        // The decimals are a global setting, so each case sets its own before any text is made.
        settings::companySettings().DECPRECIOS = c.priceDecimals;
        shop.addItem(1, "UNO");
        data::FARTICULOS& items = shop.items();
        items.PVENTA(c.price);
        items.DCTO(c.d1);
        items.DCTO2(c.d2);
        items.SETORDER(1);
        ItemListReport report(items);
        ASSERT_TRUE(report.IMPNUEVOREGISTRO(true).asLogical());
        EXPECT_EQ(itemSaleDiscountText(items), c.discountShown) << c.d1;
        EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("DCTOVENTA")).asNumber(), c.discountPrinted)
            << c.d1;
        EXPECT_EQ(itemPriceWithVatText(items), c.priceShown) << c.price;
        EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("PVENTAIVA")).asNumber(), c.pricePrinted)
            << c.price;
    }
}

TEST(ItemReports, TheSummaryValuesTheStockAtItsFullPrecision) {
    test::CommerceCompany shop;
    shop.addItem(1, "UNO");
    shop.addLine("R", 1, day("03/03/2025"), 1, 3, 1.2345);
    // The purchase falls inside the summary's period. 3 * 1.2345 is 3.7035, which a value rounded
    // to two decimals, 3.70, would miss by more than the tolerance.
    shop.items().SETORDER(1);
    const CLRESUMENART summary(day("01/03/2025"), day("31/03/2025"), "");
    ItemSummaryReport report(shop.items(), summary);
    ASSERT_TRUE(report.IMPNUEVOREGISTRO(true).asLogical());
    EXPECT_NEAR(report.IMPFUNCION(Symbol("VALORSTOCKPMC")).asNumber(), 3.7035, 1e-9);
    EXPECT_DOUBLE_EQ(report.IMPFUNCION(Symbol("QCOMPRAS")).asNumber(), 3);
    EXPECT_EQ(report.IMPFUNCION(Symbol("FULTCOMPRA")).asDate(), day("03/03/2025"));
}

TEST(ItemReports, TheSummaryOffersTheItemColumnsUnchosenAndTheMarkLast) {
    test::CommerceCompany shop;
    // The callback receives the finished column list and may add to it; the mark it appends must
    // stay last.
    const auto columns = ItemSummaryReport::FR_([](std::vector<printing::CLCOLREPORT>& c) {
        printing::CLCOLREPORT mark;
        mark.SCLAVE = Symbol("MARCA");
        c.push_back(mark);
    });
    std::vector<std::string> keys;
    for (const auto& c : columns) keys.push_back(c.SCLAVE.name());
    EXPECT_EQ(keys, (std::vector<std::string>{"CODIGO",  "NOMBRE",     "QINICIAL",      "QCOMPRAS",
                                              "QVENTAS", "PINICIAL",   "PMCOMPRAS",     "PMVENTAS",
                                              "PVENTA",  "STOCKFECHA", "VALORSTOCKPMC", "STOCK",
                                              "PCOMPRA", "DCTOCOMPRA", "PNETOCOMPR",    "PROVEEDOR",
                                              "FAMILIA", "NOTAS",      "PVENTAIVA",     "DCTOVENTA",
                                              "MINIMO",  "FULTCOMPRA", "MARCA"}));
    const int quantities = settings::companySettings().DECCANTIDADES;
    // The checks below go by position, with 10 for VALORSTOCKPMC and 17 for NOTAS, so a column
    // inserted earlier shifts them. The list of keys above shows such a shift first.
    EXPECT_EQ(columns[10].NDECIMALES, quantities) << "the stock value has quantity decimals";
    EXPECT_EQ(columns[10].NANCHODBF, 14 + quantities);
    EXPECT_TRUE(columns[10].SISUMAR);
    // Runs from STOCK to FULTCOMPRA: i + 1 leaves out the mark, which is the caller's column.
    for (std::size_t i = 11; i + 1 < columns.size(); ++i)
        EXPECT_FALSE(columns[i].SIPORDEFECTO) << keys[i];
    EXPECT_TRUE(columns[17].SICAMPO) << "NOTAS is the item's field";
}

}  // namespace
}  // namespace vyr::commerce
