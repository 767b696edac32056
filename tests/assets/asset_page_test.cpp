/*
 * Moves an asset between its table record and the texts of its edit page, fills a page from
 * invoice data, and prints the page with its schedule as a sheet. Amounts and dates are held in
 * the page as formatted text, and accounts as code and name together. The sheet asks for the page
 * each time a variable is read, so it follows later edits.
 */
#include "assets/asset_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_fixture.h"
#include "runtime/symbol.h"
#include "runtime/text.h"

namespace vyr::assets {
namespace {

using test::ymd;

class AssetPageTest : public ::testing::Test {
protected:
    // Tests that never touch its tables still need it: the account names on the page come from its
    // chart.
    test::AssetFixture f;
};

TEST_F(AssetPageTest, LoadsAndSavesTheRecord) {
    data::FLBI& t = f.assets();
    f.addAsset("TORNO", "");
    t.CUENDOTA("6819999");  // not in the chart any more
    t.MESES(0);
    t.COSTE(1234.5);
    t.FECHA(ymd(2021, 5, 10));
    t.NOTAS("uno\r\ndos");
    AssetPage page = loadAssetPage(t);
    // A record with 0 months loads as 12, and saving the page writes that 12 back.
    EXPECT_EQ(page.MESES, "12");
    EXPECT_EQ(page.COSTE, "1234,50");
    EXPECT_EQ(page.FECHA, "10/05/21");
    EXPECT_EQ(page.elemento, "2130000 : MAQUINARIA");
    // An account missing from the chart keeps its code with an empty name on loading; saving then
    // clears it from the record, as checked below.
    EXPECT_EQ(page.dotacion, "6819999 : ");
    page.NOMBRE = "TORNO CNC";
    page.RESIDUAL = "200,00";
    page.FBAJA = "";
    saveAssetPage(t, page);
    EXPECT_EQ(t.MESES(), 12);
    EXPECT_EQ(runtime::rtrim(t.CUENDOTA()), "");
    EXPECT_EQ(t.CUENBIEN(), "2130000");
    EXPECT_EQ(t.RESIDUAL(), 200);
    EXPECT_EQ(t.COSTE(), 1234.5);
    EXPECT_EQ(runtime::rtrim(t.NOMBRE()), "TORNO CNC");
    EXPECT_TRUE(t.FBAJA().empty());
}

TEST_F(AssetPageTest, InvoiceDataClearsTheLinks) {
    AssetPage page = newAssetPage();
    page.RECIBIDA = 5;
    page.PROVEEDOR = 3;
    takeInvoiceData(page, ymd(2024, 2, 1), 1000, 210, "213");
    EXPECT_EQ(page.FECHA, "01/02/24");
    EXPECT_EQ(page.COSTE, "1000,00");
    EXPECT_EQ(page.IVA, "210,00");
    // The short account 213 is filled with zeros to the seven digits of the chart and given its
    // name.
    EXPECT_EQ(page.elemento, "2130000 : MAQUINARIA");
    EXPECT_EQ(page.RECIBIDA, 0);
    EXPECT_EQ(page.PROVEEDOR, 0);
}

TEST_F(AssetPageTest, SheetVariablesAndDetailLines) {
    AssetPage page = newAssetPage();
    page.NOMBRE = "TORNO";
    page.COSTE = "10000,00";
    page.RESIDUAL = "1000,00";
    page.elemento = "2130000 : MAQUINARIA";
    page.NOTAS = "uno\r\ndos\r\ntres";
    const Schedule schedule{{2021, ymd(2021, 1, 1), ymd(2021, 12, 31), 3000, "X", 4, 3000},
                            {2022, ymd(2022, 1, 1), ymd(2022, 12, 31), 3000, "M", 500, 500},
                            {2023, ymd(2023, 1, 1), ymd(2023, 12, 31), 3000, "X", 0, 0}};
    AssetSheet sheet([&] { return page; }, schedule);
    EXPECT_EQ(sheet.FMVARIABLE("coste"), "10.000,00");
    // 3000 + 500, with nothing from 2023, gives 3500; pending is 10000 - 1000 - 3500 = 5500.
    EXPECT_EQ(sheet.FMVARIABLE("TOTAMORT"), "3.500,00");
    EXPECT_EQ(sheet.FMVARIABLE("TOTPTE"), "5.500,00");
    EXPECT_EQ(sheet.FMVARIABLE("TOTPTESI"), "5.500,00");
    page.RESIDUAL = "0,00";  // read as it stands when asked
    EXPECT_EQ(sheet.FMVARIABLE("TOTPTESI"), "6.500,00");
    EXPECT_EQ(sheet.FMVARIABLE("CUENTA"), "2130000");
    EXPECT_EQ(sheet.FMVARIABLE("NCUENTA"), "MAQUINARIA");
    // NOTA_0 is the whole text, NOTA_n its nth line, and a line past the end is blank.
    EXPECT_EQ(sheet.FMVARIABLE("NOTA_0"), "uno\r\ndos\r\ntres");
    EXPECT_EQ(sheet.FMVARIABLE("nota_2"), "dos");
    EXPECT_EQ(sheet.FMVARIABLE("NOTA_12"), "");
    EXPECT_EQ(sheet.FMVARIABLE("otra"), "OTRA No encontrado");
    EXPECT_EQ(sheet.FMLISTAVARIABLES().size(), 31u);

    EXPECT_EQ(sheet.FMINITRABAJO(0).size(), 7u);
    const std::vector<printing::SheetColumn> columns{{runtime::Symbol("EJERCICIO"), ""},
                                                     {runtime::Symbol("AMORT_REF"), ""},
                                                     {runtime::Symbol("AMORT_ACUM"), ""}};
    EXPECT_EQ(sheet.FMAPUNTE(columns, 1), (std::vector<std::string>{"2021", "", "3.000,00"}));
    // AMORT_ACUM is a running total, 3000 + 500 here; it is blank for 2023, where nothing is
    // booked.
    EXPECT_EQ(sheet.FMAPUNTE(columns, 2), (std::vector<std::string>{"2022", "M", "3.500,00"}));
    EXPECT_EQ(sheet.FMAPUNTE(columns, 3), (std::vector<std::string>{"2023", "", ""}));
    sheet.FMINITRABAJO(0);
    EXPECT_EQ(sheet.FMAPUNTE({{runtime::Symbol("HASTA"), ""}, {runtime::Symbol("DESDE"), "S"}}, 4),
              (std::vector<std::string>{"31/12/21", "01/01/22"}));
}

}  // namespace
}  // namespace vyr::assets
