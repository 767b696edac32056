#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "commerce/inventory.h"
#include "commerce/windows/vinventarios.h"
#include "commerce_company.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jgride.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::day;

class InventoryWindows : public ::testing::Test {
protected:
    InventoryWindows() {
        shop.addItem(1, "TORNILLO M4", "T-4");
        shop.items().PCOMPRA(0.1);
        shop.addItem(2, "ESMALTE BLANCO", "E-1");
        shop.items().PCOMPRA(7.5);
    }
    const bool application_ = (test::ensureQtApplication(), true);
    test::CommerceCompany shop;
};

TEST_F(InventoryWindows, TheEditorFillsLinesFromCodesAndSavesTheCount) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Nuevo inventario TOTAL"));
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 1, Symbol("CANTIDAD"), Value(100));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CANTIDAD"), Value(4));
    editor.document().lines().GOTO(2);
    EXPECT_EQ(editor.COLUMNA(Symbol("IMPORTE")).asString(), "30,00");
    EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("ODCSUMA"))->text(),
              QStringLiteral("40,00"));
    editor.dateField()->setText(QStringLiteral("31/12/2024"));
    editor.notesField()->setText(QStringLiteral("Recuento anual\r\nAlmacén central"));

    // Printed as the window shows it: two detail lines, the fields as the
    // grid shows them, a field the grid lacks empty.
    InventoryPrintProtocol& print = editor.printProtocol();
    EXPECT_EQ(print.FMNUMAPUNTES(), 2);
    const std::vector<printing::SheetColumn> columns{
        {Symbol("CODIGO"), ""}, {Symbol("CANTIDAD"), ""}, {Symbol("TIPO"), ""}};
    EXPECT_EQ(print.FMAPUNTE(columns), (std::vector<std::string>{"T-4", "100", ""}));
    EXPECT_EQ(print.FMAPUNTE(columns), (std::vector<std::string>{"E-1", "4", ""}));
    EXPECT_EQ(print.FMVARIABLE("tipo"), "TOTAL");
    EXPECT_EQ(print.FMVARIABLE("SUMAIMPORTES"), "40,00");
    EXPECT_EQ(print.FMVARIABLE("NUMAPUNTES"), "2");
    EXPECT_EQ(print.FMVARIABLE("nota_2"), runtime::w1252("Almacén central"));
    EXPECT_EQ(print.FMVARIABLE("NOTA_3"), "");
    EXPECT_EQ(print.FMVARIABLE("PRECIOS"), std::string(18, '+'));
    editor.document().lines().GOTOP();
    editor.show();
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("veinventarios")));
    ASSERT_TRUE(editor.ACEPTAR());
    EXPECT_EQ(editor.saved(), 1u);
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_apu.dbf",
                                  "TALBARAN,FECHA,ARTICULO,CANTIDAD,PRECIO"),
              (std::vector<std::string>{"T|2024-12-31|1|100|0.1", "T|2024-12-31|2|4|7.5"}));
    EXPECT_DOUBLE_EQ(shop.counters(2).inventory, 4);
}

TEST_F(InventoryWindows, AnInventoryWithoutADateIsNotSaved) {
    VEINVENTARIOS editor(nullptr, 0, "%");
    editor.dateField()->clear();
    EXPECT_FALSE(editor.ACEPTAR());
    EXPECT_EQ(shop.company.ui.texts(test::ScriptedUserInterface::What::Message).back(),
              "Falta indicar la fecha");
}

TEST_F(InventoryWindows, TheListShowsKindsAndChangesThem) {
    {
        InventoryDocument doc(0, "T");
        doc.lines().GOTO(1);
        doc.CAMBIACODIGOEAN13("T-4", "CODIGO", 4, {});
        doc.lines().FIELDPUT(Value("CANTIDAD"), Value(3));
        doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    }
    InventoryList list(nullptr);
    shop.inventories().GOTOP();
    EXPECT_EQ(list.logic().COLUMNA(Symbol("TIPO")).asString(), "TOTAL");
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vinventarios")));
    shop.company.ui.answerYes();
    list.logic().OTROS(2);
    EXPECT_EQ(list.logic().COLUMNA(Symbol("TIPO")).asString(), "PARCIAL");
}

TEST_F(InventoryWindows, ANewInventoryIsChosenFromThePopUpMenu) {
    InventoryList list(nullptr);
    QString menuTexts;
    QTimer::singleShot(0, [&menuTexts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* partial = nullptr;
        for (QAction* action : menu->actions()) {
            menuTexts += action->isSeparator() ? QStringLiteral("|") : action->text() + ";";
            if (action->text() == QStringLiteral("Inventario Parcial")) partial = action;
        }
        ASSERT_NE(partial, nullptr);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(partial).center());
    });
    QString caption;
    test::whenModalShows([&caption](QWidget* shown) {
        caption = shown->windowTitle();
        shown->close();
    });
    EXPECT_EQ(list.logic().EDITA(0), Value(false));
    EXPECT_EQ(menuTexts, QStringLiteral("Inventario Total;|Inventario Parcial;"));
    EXPECT_EQ(caption, QStringLiteral("Nuevo inventario PARCIAL"));
    EXPECT_EQ(shop.inventories().RECCOUNT(), 0u) << "the editor was cancelled";
}

TEST_F(InventoryWindows, TheListFindsAnInventoryByDateOrNumber) {
    settings::companySettings().PLNUMALBINV = {
        {"0", "Inventarios", runtime::w1252("{INVENTARIO}/{AÑO}"), "S"}};
    int number = 0;
    for (const char* date : {"01/01/2025", "15/02/2025"}) {
        InventoryDocument doc(0, "T");
        ++number;
        doc.GRABADATOS(day(date), date,
                       [number](data::FALBINV& header) {
                           header.TIPONUM("0");
                           header.CNUMERO(number);
                       },
                       {});
    }
    InventoryList list(nullptr);
    const struct {
        const char* typed;
        bool found;
        const char* notes;  // of the inventory found
    } cases[] = {
        {"15/02/2025", true, "15/02/2025"}, {"1/1/2025", true, "01/01/2025"},
        {"2", true, "15/02/2025"},          {"1/2025", true, "01/01/2025"},
        {"3/2025", false, nullptr},         {"PINTURA", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(list.logic().BUSCA(c.typed), c.found);
        if (c.found) {
            EXPECT_EQ(runtime::rtrim(shop.inventories().NOTAS()), c.notes);
        }
    }
}

}  // namespace
}  // namespace vyr::commerce
