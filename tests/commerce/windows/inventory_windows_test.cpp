#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "commerce/inventory.h"
#include "commerce/items.h"
#include "commerce/windows/vinventarios.h"
#include "commerce_company.h"
#include "core/globals.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/list_window_core.h"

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

TEST_F(InventoryWindows, TheEditorGrowsToFillTheScreenWithWholeRows) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    const int row = editor.grid()->core().state().TAMFILA;
    for (int screen : {1400, 1000}) {
        SCOPED_TRACE(screen);
        editor.CAMBIANUMAPUNTES(screen);
        editor.show();
        QApplication::processEvents();
        EXPECT_EQ((editor.grid()->height() - 8) % row, 0) << "whole rows";
        EXPECT_LE(editor.height(), screen);
        EXPECT_GT(editor.height() + row, screen) << "no room left for another row";
    }
}

TEST_F(InventoryWindows, TheEditorIsAsWideAsItsShownColumns) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    const ui::GridCore& grid = editor.grid()->core();
    const int screen = editor.screen()->availableGeometry().width();
    const int opened = editor.width();
    EXPECT_EQ(opened, std::min(grid.ANCHURA() + 2 * 4 + 5, screen));
    editor.CONFIGURACION(4);  // Texto hidden
    EXPECT_LT(editor.width(), opened);
    EXPECT_EQ(editor.width(), std::max(grid.ANCHURA() + 2 * 4 + 5, 400));
    for (int item : {3, 5, 6}) editor.CONFIGURACION(item);  // Código, Cantidad, Precio
    EXPECT_EQ(editor.width(), 400) << "narrow columns: the minimum";
    editor.CONFIGURACION(1);
    EXPECT_EQ(editor.width(), opened) << "the default layout as it opened";
}

TEST_F(InventoryWindows, TheChooserHandsBackTheInventoryAccepted) {
    for (const char* date : {"01/01/2025", "15/02/2025"}) {
        InventoryDocument doc(0, "%");
        doc.GRABADATOS(day(date), date, nullptr, {});
    }
    test::whenModalShows([](QWidget* shown) {
        auto* list = dynamic_cast<ui::JDLV*>(shown);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->windowTitle(), QStringLiteral("Elija un Inventario"));
        list->logic().COMANDO(ui::Cmd::Accept);
    });
    EDICIONINVENTARIOS(nullptr, false, false);
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ((*core::GR_DATOS.asArray()).at(0).asNumber(), 2) << "the latest inventory";
    core::GR_LIMPIA();
}

// The fields of the grid's shown columns, in order.
std::string shownColumns(VEINVENTARIOS& editor) {
    std::string fields;
    for (const auto& [field, width] : editor.grid()->core().ACOLUMNAS())
        fields += (fields.empty() ? "" : " ") + field.name();
    return fields;
}

TEST_F(InventoryWindows, TheDiscountsShownDecideHowAnItemFillsTheRow) {
    LEEARTICULO(1);
    shop.items().PCDCTO(10);
    shop.items().PCDCTO2(5);
    VEINVENTARIOS editor(nullptr, 0, "T");
    EXPECT_EQ(shownColumns(editor), "CODIGO TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR");
    const Symbol grid("DLV");
    ui::JTABLA& lines = editor.document().lines();
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    lines.GOTO(1);
    EXPECT_EQ(editor.COLUMNA(Symbol("DCTO1")).asString(), "14,50") << "the three combined";

    // Column items follow the default and captions ones: item 11 is Dcto2.
    ASSERT_TRUE(ui::ListWindowCore::defaults().SIGRABARAUTOMATICO);
    editor.CONFIGURACION(11);
    EXPECT_EQ(shownColumns(editor), "CODIGO TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR DCTO2");
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("T-4"));
    lines.GOTO(2);
    EXPECT_EQ(editor.COLUMNA(Symbol("DCTO1")).asString(), "10,00");
    EXPECT_EQ(editor.COLUMNA(Symbol("DCTO2")).asString(), "5,00");
    editor.CONFIGURACION(1);
    EXPECT_EQ(shownColumns(editor), "CODIGO TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR");
    const runtime::Array menu = editor.configurationItems();
    ASSERT_EQ(menu.size(), 3u) << "no item to store the layout while it is stored on closing";
    const runtime::Array& columns = *menu[2].asArray();
    ASSERT_EQ(columns.size(), 14u);
    EXPECT_EQ(columns[5].asString(), "=Descuento");
    EXPECT_EQ(columns[9].asString(), "Descuento2");
    lines.GOTO(1);
    EXPECT_EQ(editor.COLUMNA(Symbol("BUSQNOM")).asString(), "");
}

TEST_F(InventoryWindows, TheGridsMenuMovesInsertsAndDeletesRows) {
    VEINVENTARIOS editor(nullptr, 0, "%");
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("E-1"));
    ui::JTABLA& lines = editor.document().lines();
    const auto names = [&lines] {
        std::string all;
        for (long row = 1; row <= 3; ++row) {
            lines.GOTO(row);
            all += std::string(runtime::rtrim(lines.FIELDGET(Value("TEXTO")).asString())) + "|";
        }
        return all;
    };
    lines.GOTO(2);
    editor.OTROS(1);  // Subir
    EXPECT_EQ(names(), "ESMALTE BLANCO|TORNILLO M4||");
    lines.GOTO(1);
    editor.OTROS(4);  // Insertar un registro
    EXPECT_EQ(names(), "|ESMALTE BLANCO|TORNILLO M4|");
    lines.GOTO(1);
    editor.OTROS(5);  // Borrar el registro actual
    EXPECT_EQ(names(), "ESMALTE BLANCO|TORNILLO M4||");
    lines.GOTO(1);
    editor.PULSADODELETE();
    EXPECT_EQ(names(), "TORNILLO M4|||");
}

TEST_F(InventoryWindows, ANameTypedInTheSearchColumnFillsTheRow) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    const Symbol grid("DLV");
    ui::JTABLA& lines = editor.document().lines();
    editor.GRIDPONVALOR(grid, 1, Symbol("BUSQNOM"), Value("zz"));
    lines.GOTO(1);
    EXPECT_EQ(lines.FIELDGET(Value("ARTICULO")).asNumber(), 0) << "no item of that name";
    editor.GRIDPONVALOR(grid, 1, Symbol("BUSQNOM"), Value(" esmalte"));
    lines.GOTO(1);
    EXPECT_EQ(lines.FIELDGET(Value("ARTICULO")).asNumber(), 2);
    EXPECT_EQ(lines.FIELDGET(Value("PRECIO")).asNumber(), 7.5);
}

TEST_F(InventoryWindows, TheGridsLayoutIsKeptBetweenEditors) {
    ui::DATOSVIDEO store((shop.company.folder() / "Video").string());
    ui::DATOSVIDEO* previous = ui::setDatosVideo(&store);
    {
        VEINVENTARIOS editor(nullptr, 0, "T");
        editor.CONFIGURACION(10);  // EAN13 shown
        editor.CONFIGURACION(3);   // Código hidden
        editor.reject();
    }
    VEINVENTARIOS editor(nullptr, 0, "T");
    EXPECT_EQ(shownColumns(editor), "TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR EAN13");
    ui::setDatosVideo(previous);
}

}  // namespace
}  // namespace vyr::commerce
