#include "commerce/item_movements.h"

#include <gtest/gtest.h>

#include "commerce_company.h"
#include "data/falbaranes.h"
#include "data/fterceros.h"
#include "data/table_numbers.h"

namespace vyr::commerce {
namespace {

using test::day;

TEST(ItemMovementsList, LinesShowTheirMovementDocumentAndParty) {
    test::CommerceCompany shop;
    shop.addItem(1, "TORNILLO", "T-1");
    auto& customers = *shop.company.registry.N<data::FCLIENTES>(data::kClientes);
    customers.APPEND();
    customers.FIELDPUT("NUMERO", runtime::Value(9));
    customers.FIELDPUT("NOMBRE", runtime::Value("FERRETERIA PEREZ"));
    auto& notes = *shop.company.registry.N<data::FALBEMI>(data::kAlbaranesEmitidos);
    notes.APPEND();
    notes.NUMERO(5);
    notes.CLIENTE(9);
    notes.FECHA(day("03/01/2025"));
    shop.addInventory("%", 2, day("01/01/2025"));
    shop.addLine("%", 2, day("01/01/2025"), 1, 10, 3.5);
    shop.addLine("E", 5, day("03/01/2025"), 1, 2, 6);
    shop.addLine("E", 5, day("03/01/2025"), 0, 1, 6);  // a text line
    ItemMovements movements;
    data::FAPUNTES& lines = movements.lines();
    std::vector<std::string> rows;
    for (lines.GOTOP(); !lines.EOF_(); lines.SKIP()) {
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

}  // namespace
}  // namespace vyr::commerce
