#include <gtest/gtest.h>

#include "commerce/windows/vmovart.h"
#include "commerce_company.h"
#include "data/fapuntes.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using test::day;

TEST(ItemMovementsWindow, ListsTheItemLinesByDateAndLeavesTheTableAsItWas) {
    test::ensureQtApplication();
    test::CommerceCompany shop;
    shop.addItem(1, "TORNILLO", "T-1");
    shop.addLine("R", 1, day("05/01/2025"), 1, 10, 2);
    shop.addLine("E", 1, day("02/01/2025"), 1, 3, 4);
    shop.addLine("E", 1, day("02/01/2025"), 0, 0, 0);
    data::FAPUNTES& lines = shop.lines();
    lines.SETORDER(1);
    {
        ItemMovementsWindow window(nullptr);
        EXPECT_EQ(window.window().caption(),
                  "Consulta de movimientos de art\xED"
                  "culos");
        lines.GOTOP();
        EXPECT_EQ(window.logic().COLUMNA(Symbol("TIPO")).asString(), "Venta");
        lines.SKIP();
        EXPECT_EQ(window.logic().COLUMNA(Symbol("TIPO")).asString(), "Compra");
        lines.SKIP();
        EXPECT_TRUE(lines.EOF_()) << "the line without item is not listed";
        lines.GOTOP();
        window.window().show();
        EXPECT_TRUE(test::grabToArtifact(&window.window(), QStringLiteral("vmovart")));
    }
    EXPECT_EQ(lines.INDEXORD(), 1);
    EXPECT_TRUE(lines.FILTER().empty());
}

}  // namespace
}  // namespace vyr::commerce
