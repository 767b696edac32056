/*
 * Checks the figures, cells, search, order and printed columns of the asset book. Tests append
 * assets through the fixture, which leaves the new one current, and the functions under test read
 * that current record. An asset's depreciation comes from its schedule memo, one line per period,
 * where X lines name an extra movement and M lines carry a manual amount. Account digits and
 * accounting periods are shared settings, so the tests that change them also reset them.
 */
#include "assets/asset_book.h"

#include <gtest/gtest.h>

#include "core/globals.h"

#include <string>
#include <vector>

#include "asset_fixture.h"
#include "data/ffacturas.h"
#include "data/fterceros.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::assets {
namespace {

using runtime::Symbol;
using test::ymd;

// Shortens the two ways of reading the current asset: column gives the text of a cell in the book,
// and printed gives the number behind a printed column.
class AssetBookTest : public ::testing::Test {
protected:
    std::string column(const char* key) { return bookColumn(f.assets(), Symbol(key)).asString(); }
    double printed(const char* key) { return bookReportValue(f.assets(), Symbol(key)).asNumber(); }
    test::AssetFixture f;
};

TEST_F(AssetBookTest, AmountsOfTheSchedule) {
    // Extra movement 4 charges 2500 to the depreciation account; the first line of the schedule
    // refers to it by that number.
    f.addExtraLine(4, "6810000", "D", 2500);
    // Fields are parted by \xB7 and lines by a line break: year, from, to, planned amount, X or M,
    // and then the extra's number or the manual amount. The literals are split after \xB7 where a
    // digit follows, since it would be read as part of the escape.
    f.addAsset("TORNO",
               "2021\xB7"
               "01/01/21\xB7"
               "31/12/21\xB7"
               "2500.00\xB7X\xB7"
               "4\r\n"
               "2022\xB7"
               "01/01/22\xB7"
               "31/12/22\xB7"
               "2500.00\xB7M\xB7"
               "300.00\r\n"
               "2023\xB7"
               "01/01/23\xB7"
               "31/12/23\xB7"
               "2500.00\xB7X\xB7"
               "0");
    f.assets().COSTE(8000);
    f.assets().RESIDUAL(500);
    AssetAmounts a(f.assets());
    // 2500 from extra 4 plus 300 by hand. The third line names extra 0, so its 2500 is planned but
    // not yet depreciated.
    EXPECT_EQ(a.depreciated(), 2800);
    EXPECT_EQ(a.byExtras(), 2500);
    EXPECT_EQ(a.manual(), 300);
    EXPECT_EQ(a.pending(), 7500 - 2800);
    // The amount to depreciate is cost less residual value, 8000 - 500 = 7500, and 7500 - 2800
    // leaves 4700 pending.
    EXPECT_EQ(column("IMPORTE"), "7.500,00");
    EXPECT_EQ(column("AMORTIZADO"), "2.800,00");
    EXPECT_EQ(column("AMORTIZADOEXTRAS"), "2.500,00");
    EXPECT_EQ(column("PENDIENTESI"), "4.700,00");
    EXPECT_EQ(column("PENDIENTE"), "4.700,00");
    EXPECT_EQ(printed("AMORT_MANUAL"), 300);
    // The expected end is the last schedule line's closing date, even though that line is not
    // booked.
    EXPECT_EQ(bookReportValue(f.assets(), Symbol("FBAJAPREV")).asDate(), ymd(2023, 12, 31));
}

TEST_F(AssetBookTest, EmptyScheduleShowsNothingDepreciated) {
    f.addAsset("SILLA", "");
    f.assets().COSTE(100);
    EXPECT_EQ(column("AMORTIZADO"), "");
    // Without a schedule PENDIENTE stays blank, while PENDIENTESI still shows the full 100.
    EXPECT_EQ(column("PENDIENTE"), "");
    EXPECT_EQ(column("PENDIENTESI"), "100,00");
    EXPECT_TRUE(bookReportValue(f.assets(), Symbol("FBAJAPREV")).asDate().empty());
    EXPECT_EQ(column("RECIBIDA"), "");
    EXPECT_EQ(column("PROVEEDOR"), "");
    f.assets().REGISTRO(12345);
    EXPECT_EQ(column("REGISTRO"), "12.345");
}

// The invoice and supplier cells: the chosen supplier first, else the
// linked invoice's; a missing invoice or supplier shows nothing.
TEST_F(AssetBookTest, InvoiceAndSupplierCells) {
    auto& suppliers = *f.registry.N<data::FPROVEEDORES>(data::kProveedores);
    for (auto [number, name] : {std::pair{3.0, "SUMINISTROS NORTE"}, std::pair{4.0, "OTRO"}}) {
        ASSERT_TRUE(suppliers.APPEND());
        suppliers.NUMERO(number);
        suppliers.NOMBRE(name);
    }
    auto& invoices = *f.registry.N<data::FRECIBIDAS>(data::kRecibidas);
    ASSERT_TRUE(invoices.APPEND());
    invoices.NUMERO(12);
    invoices.TIPONUM("9");
    // The cell shows this alternative number, F-77, and not the invoice's own number 12.
    invoices.CNUMALT("F-77");
    invoices.PROVEEDOR(3);
    f.addAsset("TORNO", "");
    data::FLBI& t = f.assets();
    t.RECIBIDA(12);
    EXPECT_EQ(column("RECIBIDA"), "F-77");
    EXPECT_EQ(column("PROVEEDOR"), "SUMINISTROS NORTE");
    t.PROVEEDOR(4);
    EXPECT_EQ(column("PROVEEDOR"), "OTRO");
    // No invoice 13 exists, and supplier 0 means none chosen, so both cells have nothing to show.
    t.RECIBIDA(13);
    t.PROVEEDOR(0);
    EXPECT_EQ(column("RECIBIDA"), "");
    EXPECT_EQ(column("PROVEEDOR"), "");
    t.PROVEEDOR(9);
    EXPECT_EQ(column("PROVEEDOR"), "");
}

TEST_F(AssetBookTest, SearchWrapsAndSkipsTheCurrentRecord) {
    f.addAsset("torno grande", "");
    f.addAsset("FRESADORA", "");
    f.addAsset("Mesa", "");
    data::FLBI& t = f.assets();
    t.GOTO(2);
    // From record 2 the search passes the end and reaches record 1; it ignores case.
    EXPECT_TRUE(findAsset(t, "TORNO"));
    EXPECT_EQ(t.RECNO(), 1u);
    EXPECT_TRUE(findAsset(t, "mesa"));
    EXPECT_EQ(t.RECNO(), 3u);
    EXPECT_FALSE(findAsset(t, "mesa"));  // only the current record holds it
    // A failed search leaves the table where it was.
    EXPECT_EQ(t.RECNO(), 3u);
}

TEST_F(AssetBookTest, RegistryNumberOfAnotherRowKeepsTheCurrentOne) {
    f.addAsset("A", "");
    f.addAsset("B", "");
    data::FLBI& t = f.assets();
    t.GOTO(2);
    // Writes 77 to record 1 and returns to record 2, so a caller's position in the list is not
    // lost.
    setRegistryNumber(t, 1, 77);
    EXPECT_EQ(t.RECNO(), 2u);
    t.GOTO(1);
    EXPECT_EQ(t.REGISTRO(), 77);
}

TEST_F(AssetBookTest, OrderOfTheBookIsRemembered) {
    // -1 only asks for the order in use; another value sets it. The first check needs the order
    // still to be at its starting value of 1.
    EXPECT_EQ(LBI_INDICE(-1), 1);
    EXPECT_EQ(orderOfColumn(Symbol("FECHA")), 2);
    // 0 marks a column by which the book cannot be ordered.
    EXPECT_EQ(orderOfColumn(Symbol("IMPORTE")), 0);
    EXPECT_EQ(LBI_INDICE(2), 2);
    EXPECT_EQ(LBI_INDICE(-1), 2);
}

// The account columns widen by 1.75 a digit past seven, that extra rounded
// to one decimal.
TEST_F(AssetBookTest, PrintedAccountColumnsFollowTheDigits) {
    const std::int16_t saved = core::NDIGITOSCUENTA;
    const struct {
        std::int16_t digits;
        int dbf;
        double width;
    } cases[] = {{6, 7, 12.3}, {7, 7, 12.3}, {8, 8, 14.1}, {9, 9, 15.8}, {12, 12, 21.1}};
    // For 8 digits the extra 1.75 rounds to 1.8, and 12.3 + 1.8 = 14.1; for 12 it is 8.75, rounded
    // to 8.8, giving 21.1. Six digits are treated as seven.
    for (const auto& c : cases) {
        core::NDIGITOSCUENTA = c.digits;
        const auto columns = bookReportColumns();
        for (int column : {1, 10, 11}) {
            EXPECT_EQ(columns[column].NANCHODBF, c.dbf) << c.digits;
            EXPECT_DOUBLE_EQ(columns[column].DANCHO, c.width) << c.digits;
        }
    }
    core::NDIGITOSCUENTA = saved;
}

TEST_F(AssetBookTest, PrintedColumnsWithPeriods) {
    settings::RPARAMETROS& company = settings::companySettings();
    company.APERIODOSCONTABLES = {{ymd(2023, 1, 1), ymd(2023, 3, 31)},
                                  {ymd(2023, 4, 1), ymd(2023, 6, 30)},
                                  {ymd(2023, 7, 1), ymd(2023, 9, 30)},
                                  {ymd(2023, 10, 1), ymd(2023, 12, 31)}};
    const auto columns = bookReportColumns();
    // The 20 fixed columns come first, then one for each of the four periods, at positions 20 to
    // 23.
    ASSERT_EQ(columns.size(), 24u);
    EXPECT_EQ(columns[20].SCLAVE, Symbol("AMORT_P1"));
    EXPECT_EQ(columns[20].CCABECERA, "Amort. 01/01/23 - 31/03/23");
    EXPECT_EQ(columns[23].SCLAVE, Symbol("AMORT_P4"));
    EXPECT_EQ(columns[1].NANCHODBF, 7);
    EXPECT_DOUBLE_EQ(columns[1].DANCHO, 12.3);
    EXPECT_FALSE(columns[12].totalled());  // coefficient
    EXPECT_FALSE(columns[13].totalled());  // periods
    EXPECT_TRUE(columns[2].totalled());
    EXPECT_TRUE(columns[14].totalled());  // VAT

    f.addExtraLine(1, "6810000", "D", 100);
    f.addExtraLine(2, "6810000", "D", 200);
    f.addExtraLine(3, "6810000", "D", 400);
    f.addAsset("TORNO",
               "2023\xB7"
               "01/01/23\xB7"
               "31/03/23\xB7"
               "100.00\xB7X\xB7"
               "1\r\n"
               "2023\xB7"
               "01/04/23\xB7"
               "30/06/23\xB7"
               "200.00\xB7X\xB7"
               "2\r\n"
               "2023\xB7"
               "01/04/23\xB7"
               "30/06/23\xB7"
               "50.00\xB7M\xB7"
               "50.00\r\n"
               "2024\xB7"
               "01/01/24\xB7"
               "31/03/24\xB7"
               "400.00\xB7X\xB7"
               "3");
    EXPECT_EQ(printed("AMORT_P1"), 100);
    // The second period has 200 from extra 2 and 50 by hand, and only the 200 is printed. The key
    // is accepted in lower case.
    EXPECT_EQ(printed("amort_p2"), 200);  // manual lines do not count
    EXPECT_EQ(printed("AMORT_P3"), 0);
    EXPECT_EQ(printed("AMORT_P4"), 400);  // after the last period: the last one
    company.APERIODOSCONTABLES.clear();
}

}  // namespace
}  // namespace vyr::assets
