/*
 * Builds document lines of several kinds and checks what ItemMovements gives for them on screen,
 * in filters and in print. Its values belong to the current record of lines(), so the tests step
 * through that table and ask for each value by name. Item, delivery note and party are looked up
 * from the line, and some lines point to records that do not exist.
 */
#include "commerce/item_movements.h"

#include <gtest/gtest.h>

#include "commerce_company.h"
#include "data/falbaranes.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"
#include "printing/clcolreport.h"

namespace vyr::commerce {
namespace {

using test::day;

TEST(ItemMovementsList, LinesShowTheirMovementDocumentAndParty) {
    test::CommerceCompany shop;
    shop.addItem(1, "TORNILLO", "T-1");
    shop.company.addParty(data::kClientes, 9, "FERRETERIA PEREZ", "");
    auto& notes = *shop.company.registry.N<data::FALBEMI>(data::kAlbaranesEmitidos);
    ASSERT_TRUE(notes.APPEND());
    notes.NUMERO(5);
    notes.CLIENTE(9);
    notes.FECHA(day("03/01/2025"));
    shop.addInventory("%", 2, day("01/01/2025"));
    shop.addLine("%", 2, day("01/01/2025"), 1, 10, 3.5);
    shop.addLine("E", 5, day("03/01/2025"), 1, 2, 6);
    // Item 0 marks a line without an item; it must not appear among the rows.
    shop.addLine("E", 5, day("03/01/2025"), 0, 1, 6);  // a text line
    ItemMovements movements;
    data::FAPUNTES& lines = movements.lines();
    std::vector<std::string> rows;
    for (lines.GOTOP(); !lines.EOF_(); lines.SKIP()) {
        // The value functions take no record, so they have to be called before the SKIP. The
        // amounts are 10 * 3.5 = 35,00 and 2 * 6 = 12,00; the price itself shows no padding
        // decimals.
        rows.push_back(movements.COLUMNA("TIPO") + "|" + movements.COLUMNA("CODIGO") + "|" +
                       movements.COLUMNA("CLIPROV") + "|" + movements.COLUMNA("CLIENTE") + "|" +
                       movements.COLUMNA("PROVEEDOR") + "|" + movements.COLUMNA("PRECIO") + "|" +
                       movements.COLUMNA("PXQ") + "|" +
                       std::to_string(static_cast<int>(movements.NAGENTE("CLIENTE"))));
    }
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Inventario|T-1||||3,5|35,00|0",
                                        "Venta|T-1|FERRETERIA PEREZ|FERRETERIA PEREZ||6|12,00|9"}));
}

TEST(ItemMovementsList, TheFilterAsksTheItemsFamilyAndTheDocumentsParty) {
    test::CommerceCompany shop;
    shop.addFamily(3, 0, "PINTURA");
    shop.addItem(1, "ESMALTE", "E-1");
    shop.items().FAMILIA(3);
    shop.addItem(2, "TORNILLO", "T-1");
    auto& suppliers = *shop.company.registry.N<data::FPROVEEDORES>(data::kProveedores);
    ASSERT_TRUE(suppliers.APPEND());
    suppliers.FIELDPUT("NUMERO", runtime::Value(4));
    auto& received = *shop.company.registry.N<data::FALBREC>(data::kAlbaranesRecibidos);
    ASSERT_TRUE(received.APPEND());
    received.NUMERO(8);
    received.PROVEEDOR(4);
    shop.addLine("R", 8, day("02/01/2025"), 1, 4, 2.5);
    shop.addLine("R", 9, day("03/01/2025"), 2, 3, 1.25);  // its note is gone
    shop.addLine("E", 8, day("04/01/2025"), 7, 1, 1);     // its item is gone
    ItemMovements movements;
    data::FAPUNTES& lines = movements.lines();
    const struct {
        // The first line finds family 3 and supplier 4, and 4 * 2.5 is 10. The second has an item
        // without family and no note 9, so both are 0. The third has number 8 too, but as an
        // issued note: the received note 8 must not lend it supplier 4.
        double family, customer, supplier, grossAmount;
    } expected[] = {{3, 0, 4, 10}, {0, 0, 0, 3.75}, {0, 0, 0, 1}};
    lines.GOTOP();
    for (const auto& e : expected) {
        SCOPED_TRACE(lines.RECNO());
        // The rows are expected in this order, and a missing one stops the test before values are
        // read past the end.
        ASSERT_FALSE(lines.EOF_());
        EXPECT_EQ(movements.FILTRODAME("FAMILIA").asNumber(), e.family);
        EXPECT_EQ(movements.FILTRODAME("CLIENTE").asNumber(), e.customer);
        EXPECT_EQ(movements.FILTRODAME("PROVEEDOR").asNumber(), e.supplier);
        EXPECT_EQ(movements.FILTRODAME("ALMACEN").asNumber(), 0);
        // The printed gross amount is the number, rounded to the money
        // decimals, not the text on the screen.
        EXPECT_DOUBLE_EQ(movements.IMPFUNCION("PXQ").asNumber(), e.grossAmount);
        lines.SKIP();
    }
}

TEST(ItemMovementsList, ThePrintedColumnsAreTheLinesFieldsAndComputedValues) {
    test::CommerceCompany shop;
    std::string keys;
    std::string byDefault;
    for (const printing::CLCOLREPORT& c : ItemMovements::FR_()) {
        // A star marks a column printed straight from a field of the line; the others are
        // computed. The digits in byDefault follow the same order, so the first ten columns, FECHA
        // to IMPORTE, are the ones chosen at the start.
        keys += c.SCLAVE.name() + (c.SICAMPO ? "* " : " ");
        byDefault += c.SIPORDEFECTO ? "1" : "0";
    }
    EXPECT_EQ(keys,
              "FECHA* TIPO ALBARAN CODIGO TEXTO* PRECIO* CANTIDAD* CLIPROV DCTO1* IMPORTE* EAN13 "
              "REPARTO* DCTO2* DCTO3* TEXTO2* TEXTO3* GRUPO* PXQ ALMACEN FAMILIA CLIENTE "
              "PROVEEDOR ");
    EXPECT_EQ(byDefault, "1111111111000000000000");
}

}  // namespace
}  // namespace vyr::commerce
