/*
 * Builds a small company, opens the item movements window on it and checks what is listed,
 * filtered, chosen and printed. The rows are read through the window's own table: moving that
 * table selects the record, and COLUMNA then gives the texts of that record. Filters act on the
 * same table, so a walk from GOTOP to EOF_ sees just the listed lines. Dialogs and the report
 * window are replaced by callbacks, which have to be in place before the call that opens them.
 */
#include <gtest/gtest.h>

#include "commerce/windows/vfamilias.h"
#include "commerce/windows/vmovart.h"
#include "commerce_company.h"
#include "data/falbaranes.h"
#include "data/fapuntes.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "printing/clfiltro.h"
#include "printing/jformreport.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using test::day;

TEST(ItemMovementsWindow, ListsTheItemLinesByDateAndLeavesTheTableAsItWas) {
    test::ensureQtApplication();
    test::CommerceCompany shop;
    shop.addItem(1, "TORNILLO", "T-1");
    // The purchase is added first but dated three days after the sale, so the expected Venta,
    // Compra cannot be the order of entry.
    shop.addLine("R", 1, day("05/01/2025"), 1, 10, 2);
    shop.addLine("E", 1, day("02/01/2025"), 1, 3, 4);
    shop.addLine("E", 1, day("02/01/2025"), 0, 0, 0);
    data::FAPUNTES& lines = shop.lines();
    // Gives the table a known order beforehand, so the check after the window has closed has a
    // value to compare with.
    lines.SETORDER(1);
    {
        ItemMovementsWindow window(nullptr);
        // The literal is split after \xED because a hex escape takes in every hex digit that
        // follows, and the c of "culos" is one.
        EXPECT_EQ(window.window().caption(),
                  "Consulta de movimientos de art\xED"
                  "culos");
        EXPECT_EQ(window.logic().CLAVEVIDEO(), "035") << "its layout is kept by table number";
        lines.GOTOP();
        EXPECT_EQ(window.logic().COLUMNA(Symbol("TIPO")).asString(), "Venta");
        lines.SKIP();
        EXPECT_EQ(window.logic().COLUMNA(Symbol("TIPO")).asString(), "Compra");
        lines.SKIP();
        EXPECT_TRUE(lines.EOF_()) << "the line without item is not listed";
        // The walk above left the table at its end, so it goes back to the first row before the
        // window is shown and grabbed.
        lines.GOTOP();
        window.window().show();
        EXPECT_TRUE(test::grabToArtifact(&window.window(), QStringLiteral("vmovart")));
    }
    // Checked after the block has destroyed the window, as that is when its order and filter must
    // be gone from the shared table.
    EXPECT_EQ(lines.INDEXORD(), 1);
    EXPECT_TRUE(lines.FILTER().empty());
}

class ItemMovementsFilterAndPrint : public ::testing::Test {
protected:
    ItemMovementsFilterAndPrint() {
        test::ensureQtApplication();
        shop.addFamily(3, 0, "PINTURA");
        shop.addItem(1, "ESMALTE", "E-1");
        // Sets the family on the current record, which is item 1 only until the next addItem; item
        // 2 stays without a family.
        shop.items().FAMILIA(3);
        shop.addItem(2, "TORNILLO", "T-1");
        shop.company.addParty(data::kClientes, 9, "FERRETERIA PEREZ", "");
        // The sale line is given no customer, just note number 5; this header is what ties it to
        // customer 9.
        auto& notes = *shop.company.registry.N<data::FALBEMI>(data::kAlbaranesEmitidos);
        // A constructor cannot use ASSERT_TRUE, which returns from the function, so a failed
        // append is reported and the set-up goes on.
        EXPECT_TRUE(notes.APPEND());
        notes.NUMERO(5);
        notes.CLIENTE(9);
        shop.addInventory("T", 1, day("01/01/2025"));
        shop.addLine("T", 1, day("01/01/2025"), 1, 10, 2);
        shop.addLine("T", 1, day("01/01/2025"), 2, 50, 0.1);
        shop.addLine("E", 5, day("03/01/2025"), 1, 2, 4);
        shop.addLine("E", 5, day("03/01/2025"), 0, 1, 1);  // a text line
    }
    // The movement and item code of every listed line.
    std::vector<std::string> listed(ItemMovementsWindow& window) {
        std::vector<std::string> rows;
        data::FAPUNTES& lines = window.movements().lines();
        for (lines.GOTOP(); !lines.EOF_(); lines.SKIP())
            rows.push_back(window.logic().COLUMNA(Symbol("TIPO")).asString() + " " +
                           window.logic().COLUMNA(Symbol("CODIGO")).asString());
        return rows;
    }
    // Outlives the windows, which the tests make as locals while reading these tables.
    test::CommerceCompany shop;
};

TEST_F(ItemMovementsFilterAndPrint, TheRecordFilterSelectsByFamilyAndPartyAndShowsAllAgain) {
    ItemMovementsWindow window(nullptr);
    printing::CLFILTRO* filter = window.logic().OFILTRO();
    ASSERT_NE(filter, nullptr);
    using printing::Comparison;
    // Item 2 has no family and is matched as family 0, so "0;5" finds its inventory line. Party 9
    // exists as a customer, so asking for supplier 9 lists nothing although the number is the
    // same.
    const struct {
        const char* field;
        Comparison comparison;
        const char* value;
        std::vector<std::string> rows;
    } cases[] = {
        {"FAMILIA", Comparison::Equal, "3", {"Inventario E-1", "Venta E-1"}},
        {"FAMILIA", Comparison::OneOf, "0;5", {"Inventario T-1"}},
        {"CLIENTE", Comparison::Equal, "9", {"Venta E-1"}},
        {"PROVEEDOR", Comparison::Equal, "9", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        // Each filter replaces the one before: were they added up, CLIENTE 9 after the families 0
        // and 5 would leave no row.
        ASSERT_TRUE(filter->APLICA({"", {{c.field, c.comparison, c.value}}}, false));
        EXPECT_EQ(listed(window), c.rows);
    }
    filter->MOSTRARTODOS();
    EXPECT_EQ(listed(window),
              (std::vector<std::string>{"Inventario E-1", "Inventario T-1", "Venta E-1"}))
        << "every line with an item again, the text line still left out";
}

TEST_F(ItemMovementsFilterAndPrint, TheFamiliesOfTheFilterArePickedInTheFamilyChooser) {
    shop.addFamily(5, 0, "TORNILLERIA");
    ItemMovementsWindow window(nullptr);
    EXPECT_FALSE(window.logic().filterChoice("ALMACEN"));
    const auto choose = window.logic().filterChoice("FAMILIA");
    ASSERT_TRUE(choose);
    // The handler is set before choose() is called, because that call does not return until the
    // modal chooser closes.
    test::whenModalShows([](QWidget* shown) {
        auto* chooser = dynamic_cast<VFAMILIAS*>(shown);
        ASSERT_NE(chooser, nullptr);
        // Picked as 5 and then 3, so the "3;5" expected below shows that the order of picking does
        // not count.
        for (int number : {5, 3}) {
            chooser->select(number);
            chooser->EDITAR();
        }
        chooser->COMANDO(ui::Cmd::Accept);
    });
    EXPECT_EQ(choose(), "3;5") << "in the list's order";
    test::whenModalShows(
        [](QWidget* shown) { dynamic_cast<VFAMILIAS*>(shown)->COMANDO(ui::Cmd::Cancel); });
    // Cancelling gives no value at all, which a caller can tell from an empty selection.
    EXPECT_EQ(choose(), std::nullopt);
}

TEST_F(ItemMovementsFilterAndPrint, PrintingFillsTheCustomerColumnsOfSalesOnly) {
    ItemMovementsWindow window(nullptr);
    std::vector<std::string> names;
    std::vector<double> gross;
    std::size_t columns = 0;
    const auto previous = printing::installReportWindow([&](const printing::ReportRequest& r) {
        EXPECT_EQ(r.workTitle, runtime::w1252("Movimientos de artículos"));
        EXPECT_EQ(r.job, 35);
        EXPECT_EQ(r.orientation, 2) << "landscape";
        columns = r.columns.size();
        // Reads the rows as a report does: true moves to the first record, false to the next, and
        // a false answer ends the loop, also when there is no row.
        for (bool more = r.provider->IMPNUEVOREGISTRO(true).asLogical(); more;
             more = r.provider->IMPNUEVOREGISTRO(false).asLogical()) {
            names.push_back(std::string(
                runtime::rtrim(r.provider->IMPFUNCION(Symbol("ZC_NOMBRE")).asString())));
            gross.push_back(r.provider->IMPFUNCION(Symbol("PXQ")).asNumber());
        }
    });
    window.logic().IMPRIME();
    // The callback holds references to this test's locals, so the previous report window is put
    // back before they go.
    printing::installReportWindow(previous);
    EXPECT_GT(columns, ItemMovements::FR_().size()) << "the parties' columns follow";
    EXPECT_EQ(names, (std::vector<std::string>{"", "", "FERRETERIA PEREZ"}));
    // Quantity by price of each row: 10 × 2 = 20, 50 × 0.1 = 5 and 2 × 4 = 8.
    EXPECT_EQ(gross, (std::vector<double>{20, 5, 8}));
}

}  // namespace
}  // namespace vyr::commerce
