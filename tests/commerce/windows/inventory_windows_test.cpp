/*
 * Drives the stock-count editor, its list and the chooser through their own entry points, then
 * checks grid cells, window state and the saved tables. A value given to GRIDPONVALOR lands in the
 * document's lines, COLUMNA reads it back from the line table's current row, and the Accept
 * command writes the inventory. The tables keep one cursor each, shared by test and window, so a
 * test places the row with GOTO before a call that works on the current one. Questions, pop-ups
 * and modal windows run inside the call that opens them, so their answers and handlers are queued
 * beforehand. Settings, the video store and the formats factory are process-wide, and values
 * changed there outlive the test body unless it puts them back.
 */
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
#include "commerce/windows/varticulos.h"
#include "commerce/windows/vinventarios.h"
#include "commerce_company.h"
#include "core/globals.h"
#include "printing/document_formats.h"
#include "runtime/codepage.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "support/dbfread.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/grid_core.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/jddw.h"
#include "ui/windows/jgride.h"
#include "ui/windows/jtoolbar.h"
#include "ui/windows/list_window_core.h"
#include "ui/windows/vjlee.h"

namespace vyr::commerce {
namespace {

using runtime::Symbol;
using runtime::Value;
using test::day;

// Gives each test its own company with two items that the tests tell apart by code, name and
// purchase price: item 1 is T-4 at 0.1 and item 2 is E-1 at 7.5. The expected amounts further down
// rest on these prices.
class InventoryWindows : public ::testing::Test {
protected:
    InventoryWindows() {
        shop.addItem(1, "TORNILLO M4", "T-4");
        // Writes to the item just added, because addItem leaves the items table on the new record;
        // another move in between would price the wrong item.
        shop.items().PCOMPRA(0.1);
        shop.addItem(2, "ESMALTE BLANCO", "E-1");
        shop.items().PCOMPRA(7.5);
    }
    // Declared before the company so that the Qt application exists by the time the company is
    // built, since members are initialised in declaration order. The comma expression only turns
    // the call into an initialiser.
    const bool application_ = (test::ensureQtApplication(), true);
    test::CommerceCompany shop;
};

// Follows one count from typed cells to the table on disk. The amounts are quantity by purchase
// price: 100 x 0.1 = 10 and 4 x 7.5 = 30, which gives the 40,00 of the sum label.
TEST_F(InventoryWindows, TheEditorFillsLinesFromCodesAndSavesTheCount) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Nuevo inventario TOTAL"));
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 1, Symbol("CANTIDAD"), Value(100));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("E-1"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CANTIDAD"), Value(4));
    // COLUMNA has no row argument and answers for the current line, hence the move to row 2 before
    // its 30,00 is read.
    editor.document().lines().GOTO(2);
    EXPECT_EQ(editor.COLUMNA(Symbol("IMPORTE")).asString(), "30,00");
    EXPECT_EQ(editor.findChild<QLabel*>(QStringLiteral("ODCSUMA"))->text(),
              QStringLiteral("40,00"));
    editor.dateField()->TEXTVALUE("31/12/2024");
    ui::setMultiLineText(editor.notesField(), runtime::w1252("Recuento anual\r\nAlmacén central"));

    // Printed as the window shows it: two detail lines, the fields as the
    // grid shows them, a field the grid lacks empty.
    InventoryPrintProtocol& print = editor.printProtocol();
    EXPECT_EQ(print.FMNUMAPUNTES(), 2);
    const std::vector<printing::SheetColumn> columns{
        {Symbol("CODIGO"), ""}, {Symbol("CANTIDAD"), ""}, {Symbol("TIPO"), ""}};
    EXPECT_EQ(print.FMAPUNTE(columns, 1), (std::vector<std::string>{"T-4", "100", ""}));
    EXPECT_EQ(print.FMAPUNTE(columns, 2), (std::vector<std::string>{"E-1", "4", ""}));
    // Variable names are accepted in either case, as "tipo" and "nota_2" show. NOTA_n picks the
    // nth line of the notes, split at the line break, and a line past the last one prints as empty
    // text.
    EXPECT_EQ(print.FMVARIABLE("tipo"), "TOTAL");
    EXPECT_EQ(print.FMVARIABLE("SUMAIMPORTES"), "40,00");
    EXPECT_EQ(print.FMVARIABLE("NUMAPUNTES"), "2");
    EXPECT_EQ(print.FMVARIABLE("nota_2"), runtime::w1252("Almacén central"));
    EXPECT_EQ(print.FMVARIABLE("NOTA_3"), "");
    EXPECT_EQ(print.FMVARIABLE("PRECIOS"), std::string(18, '+'));
    editor.document().lines().GOTOP();
    editor.setUpFrame();
    editor.show();
    EXPECT_TRUE(test::grabToArtifact(&editor, QStringLiteral("veinventarios")));
    editor.COMANDO(ui::Cmd::Accept);
    ASSERT_EQ(editor.saved(), 1u);
    // Reads the file itself and not the open table, so the check covers what really reached the
    // disk. The kind, the date and the item number are repeated on each line, and the price is the
    // one taken from the item.
    EXPECT_EQ(test::dbfreadFields(shop.company.folder() / "F_apu.dbf",
                                  "TALBARAN,FECHA,ARTICULO,CANTIDAD,PRECIO"),
              (std::vector<std::string>{"T|2024-12-31|1|100|0.1", "T|2024-12-31|2|4|7.5"}));
    EXPECT_DOUBLE_EQ(shop.counters(2).inventory, 4);
}

// Both an empty date and an impossible one must stop Accept before anything is written: saved()
// stays 0, a message is shown and the table remains empty.
TEST_F(InventoryWindows, AnInventoryWithoutAValidDateIsNotSaved) {
    using What = test::ScriptedUserInterface::What;
    const struct {
        const char* typed;
        const char* error;
    } cases[] = {
        {"", "Falta indicar la fecha"}, {"31/02/2025", "Falta indicar la fecha"},  // no such day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        VEINVENTARIOS editor(nullptr, 0, "%");
        editor.dateField()->TEXTVALUE(c.typed);
        editor.COMANDO(ui::Cmd::Accept);
        EXPECT_EQ(editor.saved(), 0u);
        // Checked with ASSERT because back() on an empty list is undefined. The same scripted
        // interface serves both cases, so its last text is the one that belongs to the current
        // case.
        ASSERT_FALSE(shop.company.ui.texts(What::Message).empty());
        EXPECT_EQ(shop.company.ui.texts(What::Message).back(), c.error);
    }
    EXPECT_EQ(shop.inventories().RECCOUNT(), 0u);
}

// Saves a total inventory through the document alone, without an editor, then reads its kind from
// the list and changes it there.
TEST_F(InventoryWindows, TheListShowsKindsAndChangesThem) {
    {
        InventoryDocument doc(0, "T");
        // The code and the quantity go to the document's current line, so a line must be chosen
        // before either is set.
        doc.lines().GOTO(1);
        doc.CAMBIACODIGOEAN13("T-4", "CODIGO", 4, {});
        doc.lines().FIELDPUT(Value("CANTIDAD"), Value(3));
        doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    }
    InventoryList list(nullptr);
    EXPECT_EQ(list.logic().grid()->state().ACOLUMNASGRID.size(), 4u)
        << "without a saved layout the notes are not shown";
    // The list's COLUMNA reads the shared table's current record, so the test places that cursor
    // itself. The later check for PARCIAL relies on OTROS leaving it on the same record.
    shop.inventories().GOTOP();
    EXPECT_EQ(list.logic().COLUMNA(Symbol("TIPO")).asString(), "TOTAL");
    list.window().show();
    EXPECT_TRUE(test::grabToArtifact(&list.window(), QStringLiteral("vinventarios")));
    // Queued before OTROS(2), which asks for confirmation while it runs.
    shop.company.ui.answerYes();
    list.logic().OTROS(2);
    EXPECT_EQ(list.logic().COLUMNA(Symbol("TIPO")).asString(), "PARCIAL");
}

// Takes the path for a new inventory from the pop-up menu through the editor to its cancellation.
// EDITA(0) does not return until both have closed, so everything the user would do is arranged
// before that call.
TEST_F(InventoryWindows, ANewInventoryIsChosenFromThePopUpMenu) {
    InventoryList list(nullptr);
    QString menuTexts;
    // A zero timer fires once an event loop runs, which here is the loop of the menu opened by
    // EDITA(0). The ASSERTs inside leave only the lambda, not the test.
    QTimer::singleShot(0, [&menuTexts] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* partial = nullptr;
        for (QAction* action : menu->actions()) {
            // A separator is recorded as a bar and an entry as its text with a semicolon, so a
            // single string checks the entries, their order and the line between them.
            menuTexts += action->isSeparator() ? QStringLiteral("|") : action->text() + ";";
            if (action->text() == QStringLiteral("Inventario Parcial")) partial = action;
        }
        ASSERT_NE(partial, nullptr);
        // A real click at the centre of the entry closes the menu with that choice, as a user's
        // click would.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(partial).center());
    });
    QString caption;
    // Closing the editor in the handler below raises the cancel question, so the answer has to be
    // waiting already. EDITA then returns false because nothing was saved.
    shop.company.ui.answer(test::ScriptedUserInterface::Answer::Yes);  // "¿ Cancelamos ?"
    test::whenModalShows([&caption](QWidget* shown) {
        caption = shown->windowTitle();
        shown->close();
    });
    EXPECT_EQ(list.logic().EDITA(0), Value(false));
    EXPECT_EQ(menuTexts, QStringLiteral("Inventario Total;|Inventario Parcial;"));
    EXPECT_EQ(caption, QStringLiteral("Nuevo inventario PARCIAL"));
    EXPECT_EQ(shop.inventories().RECCOUNT(), 0u) << "the editor was cancelled";
}

// Checks that a search text may be a date, a bare number or a number with its year, and that a
// match leaves the inventories table on the record found.
TEST_F(InventoryWindows, TheListFindsAnInventoryByDateOrNumber) {
    // The numbering pattern is converted to code page 1252, because it holds an accented letter
    // and the program's strings use that encoding.
    settings::companySettings().PLNUMALBINV = {
        {"0", "Inventarios", runtime::w1252("{INVENTARIO}/{AÑO}"), "S"}};
    int number = 0;
    for (const char* date : {"01/01/2025", "15/02/2025"}) {
        InventoryDocument doc(0, "T");
        ++number;
        // The date's own text is stored as the notes, which later identify the record found. The
        // callback puts series and number into the header, so the two records become 1 of 2025 and
        // 2 of 2025.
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
            // The field comes back padded with blanks, which are trimmed before the comparison.
            EXPECT_EQ(runtime::rtrim(shop.inventories().NOTAS()), c.notes);
        }
    }
}

// The whole window, its frame included, fills the work area in whole rows
// of the lines grid; every control stays inside it.
TEST_F(InventoryWindows, TheEditorGrowsToFillTheScreenWithWholeRows) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    const int row = editor.grid()->core().state().TAMFILA;
    for (int screen : {1400, 1000, 860, 700}) {
        SCOPED_TRACE(screen);
        // The frame is measured apart because height() leaves it out, while the limit given to
        // CAMBIANUMAPUNTES covers both.
        const int frame = ui::frameExtraHeight(&editor);
        editor.CAMBIANUMAPUNTES(screen);
        EXPECT_LE(editor.height() + frame, screen) << "frame and all";
        // With the check above, this pins the height to within one row of the limit. For a row of
        // 20 and a screen of 1000, height plus frame must lie from 981 to 1000.
        EXPECT_GT(editor.height() + frame + row, screen) << "no room left for another row";
        editor.show();
        // Pending layout and resize events must run before the geometry of the grid and the other
        // controls is read.
        QApplication::processEvents();
        EXPECT_EQ((editor.grid()->height() - 8) % row, 0) << "whole rows";
        for (QWidget* child : editor.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // A child that is a window of its own is not placed inside the editor, and the
            // geometry of a hidden control does not matter.
            if (child->isWindow() || !child->isVisibleTo(&editor)) continue;
            EXPECT_TRUE(editor.rect().contains(child->geometry()))
                << child->objectName().toStdString();
        }
        editor.hide();
    }
}

// The row buttons show their captions whole, "Buscar - Prov" too.
TEST_F(InventoryWindows, TheEditorsButtonsShowTheirCaptionsWhole) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    editor.show();
    QApplication::processEvents();
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // captions that were cut. The window has to be shown and its events processed first, so that
    // the buttons have their final sizes.
    EXPECT_EQ(test::clippedTexts(editor), std::vector<std::string>{});
}

// The window's width follows the grid's columns: ANCHURA plus 13, at most the screen's available
// width on opening and at least 400 once columns are hidden. A grid of 350 would give 363, so the
// window stays at 400.
TEST_F(InventoryWindows, TheEditorIsAsWideAsItsShownColumns) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    const ui::GridCore& grid = editor.grid()->core();
    const int screen = editor.screen()->availableGeometry().width();
    const int opened = editor.width();
    EXPECT_EQ(opened, std::min(grid.ANCHURA() + 2 * 4 + 5, screen));
    // CONFIGURACION switches a column between shown and hidden and resizes the editor at once;
    // item 1 brings back the default layout.
    editor.CONFIGURACION(4);  // Texto hidden
    EXPECT_LT(editor.width(), opened);
    EXPECT_EQ(editor.width(), std::max(grid.ANCHURA() + 2 * 4 + 5, 400));
    for (int item : {3, 5, 6}) editor.CONFIGURACION(item);  // Código, Cantidad, Precio
    EXPECT_EQ(editor.width(), 400) << "narrow columns: the minimum";
    editor.CONFIGURACION(1);
    EXPECT_EQ(editor.width(), opened) << "the default layout as it opened";
}

// The chooser returns its result through the global GR_DATOS and not as a return value. Accepting
// without moving picks the row the list opens on, which is the second inventory saved.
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
    // Must hold before the next check, which dereferences the result as an array.
    ASSERT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ((*core::GR_DATOS.asArray()).at(0).asNumber(), 2) << "the latest inventory";
    // The result is process-wide, so it is emptied here; left in place, a later GR_CONDATOS would
    // still report data.
    core::GR_LIMPIA();
}

// The fields of the grid's shown columns, in order.
std::string shownColumns(VEINVENTARIOS& editor) {
    std::string fields;
    // Joins the names with single blanks and none in front, so a whole layout can be compared as
    // one string.
    for (const auto& [field, width] : editor.grid()->core().ACOLUMNAS())
        fields += (fields.empty() ? "" : " ") + field.name();
    return fields;
}

// An item's discounts go into one combined figure while only the first discount column is shown,
// and into separate cells once the second is shown too. The combined figure is 1 - 0.90 x 0.95 =
// 0.145, shown as 14,50.
TEST_F(InventoryWindows, TheDiscountsShownDecideHowAnItemFillsTheRow) {
    // The fixture leaves the table on item 2, so item 1 has to be read before its discounts are
    // written.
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
    // The layout counts at the moment the row is filled: this second row, with the same code as
    // the first, gets 10,00 and 5,00 apart.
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
    // A leading equals sign marks a column that is now shown, and a hidden one has none. A column
    // sits at its item number less two, so Dcto2, item 11, is at index 9.
    EXPECT_EQ(columns[5].asString(), "=Descuento");
    EXPECT_EQ(columns[9].asString(), "Descuento2");
    lines.GOTO(1);
    // The search column takes input only: it reads as empty even on a row that holds an item.
    EXPECT_EQ(editor.COLUMNA(Symbol("BUSQNOM")).asString(), "");
}

TEST_F(InventoryWindows, TheUpdateMarkIsACheckBoxTheUserCannotSwitch) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    ui::GridCore& core = editor.grid()->core();
    core.REFRESH(2);
    // Column numbers in the grid's calls start at 1, and the mark is the seventh of the default
    // layout. The array of grid columns starts at 0, hence the subtraction below.
    constexpr int kActColumn = 7;
    const ui::GridColumn& act = core.state().ACOLUMNASGRID[kActColumn - 1];
    EXPECT_EQ(act.caption, "Act.");
    EXPECT_EQ(int(act.display), ui::GridAlign::CheckBox);
    EXPECT_EQ(core.BUFFERVALOR(1, kActColumn), Value(true)) << "a line filled from an item";
    EXPECT_EQ(core.BUFFERVALOR(2, kActColumn), Value(false)) << "a blank row";
    EXPECT_FALSE(editor.GRIDSIEDITAMOS(grid, 1, Symbol("ACTUALIZAR")));
    // On paper the mark is an X.
    ASSERT_EQ(editor.printProtocol().FMNUMAPUNTES(), 1);
    EXPECT_EQ(editor.printProtocol().FMAPUNTE({{Symbol("ACTUALIZAR"), ""}}, 1),
              (std::vector<std::string>{"X"}));
    editor.document().lines().GOTO(1);
    // Asking the editor for a field that is not one of its columns gives the text "ERROR", whereas
    // printing the same field through FMAPUNTE gives an empty text.
    EXPECT_EQ(editor.COLUMNA(Symbol("TIPO")).asString(), "ERROR") << "not a cell of its own text";
}

// Moves, inserts and deletes rows by menu command and again by key, comparing the first three
// names after each step. Rows close up after a deletion, and blank rows remain at the end.
TEST_F(InventoryWindows, TheGridsMenuMovesInsertsAndDeletesRows) {
    VEINVENTARIOS editor(nullptr, 0, "%");
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 2, Symbol("CODIGO"), Value("E-1"));
    ui::JTABLA& lines = editor.document().lines();
    // Leaves the cursor on row 3, which is why each command below is preceded by a GOTO.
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
    // The new blank row goes in before the current one, so both items move down by one.
    editor.OTROS(4);  // Insertar un registro
    EXPECT_EQ(names(), "|ESMALTE BLANCO|TORNILLO M4|");
    lines.GOTO(1);
    editor.OTROS(5);  // Borrar el registro actual
    EXPECT_EQ(names(), "ESMALTE BLANCO|TORNILLO M4||");
    lines.GOTO(1);
    editor.PULSADODELETE();
    EXPECT_EQ(names(), "TORNILLO M4|||");

    // The same commands from the grid's function keys.
    editor.show();
    lines.GOTO(1);
    // On the grid F5 inserts a row, F2 moves the current one up and F8 deletes it, with the same
    // results as the menu commands above.
    QTest::keyClick(editor.grid(), Qt::Key_F5);
    EXPECT_EQ(names(), "|TORNILLO M4||");
    lines.GOTO(2);
    QTest::keyClick(editor.grid(), Qt::Key_F2);
    EXPECT_EQ(names(), "TORNILLO M4|||");
    lines.GOTO(1);
    QTest::keyClick(editor.grid(), Qt::Key_F8);
    EXPECT_EQ(names(), "|||");
}

// In a new inventory the first copy goes to row 1 and the next to row 2,
// and the cursor follows each copy.
TEST_F(InventoryWindows, ACopyGoesAfterTheLastCopyAndBecomesTheCurrentRow) {
    VEINVENTARIOS editor(nullptr, 0, "%");
    editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol("CODIGO"), Value("E-1"));
    ui::JTABLA& lines = editor.document().lines();
    std::vector<long> current;
    // The first copy, of row 2, goes to row 1 and gives ESMALTE, TORNILLO, ESMALTE. The source is
    // then at row 3, and its second copy goes to row 2, giving ESMALTE, ESMALTE, TORNILLO,
    // ESMALTE.
    for (long row : {2, 3}) {  // ESMALTE BLANCO, pushed down by the first copy
        lines.GOTO(row);
        editor.GRIDTECLACONTROL({}, 118);
        // Read straight after the key, before the names loop moves the cursor.
        current.push_back(lines.RECNO());
    }
    EXPECT_EQ(current, (std::vector<long>{1, 2}));
    std::string names;
    for (long row = 1; row <= 4; ++row) {
        lines.GOTO(row);
        names += std::string(runtime::rtrim(lines.FIELDGET(Value("TEXTO")).asString())) + "|";
    }
    EXPECT_EQ(names, "ESMALTE BLANCO|ESMALTE BLANCO|TORNILLO M4|ESMALTE BLANCO|");
}

// A code that finds an item leaves the rows as they are; any other cell
// keeps blank rows at the end.
TEST_F(InventoryWindows, OnlyACellThatFindsNoItemAddsBlankRows) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    ui::JTABLA& lines = editor.document().lines();
    ASSERT_EQ(lines.RECCOUNT(), 25);
    editor.GRIDPONVALOR(Symbol("DLV"), 21, Symbol("CODIGO"), Value("T-4"));
    EXPECT_EQ(lines.RECCOUNT(), 25) << "a found code does nothing more";
    // The same row as before, now through a cell that looks up no item: this time 25 further blank
    // rows are added.
    editor.GRIDPONVALOR(Symbol("DLV"), 21, Symbol("CANTIDAD"), Value(3.0));
    EXPECT_EQ(lines.RECCOUNT(), 50);
}

// After a cell is filled, the grid is told which field to edit next and in which direction:
// DIREDICION is 6 when the edit goes down a row and 5 otherwise. All cases work on row 2 of one
// editor, so they build on each other.
TEST_F(InventoryWindows, AfterACellTheEditMovesToWhereTheUserTypesNext) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    ui::GridCore& grid = editor.grid()->core();
    const struct {
        const char* field;
        int column;  // the active one, of the default layout
        const char* value;
        const char* next;
        bool down;
    } cases[] = {
        {"CODIGO", 1, "T-4", "CANTIDAD", false},  // an item: its quantity
        {"CODIGO", 1, "ZZ-9", "TEXTO", false},    // no item: the next cell
        {"PRECIO", 4, "2", "DCTO1", false},
        {"DCTO1", 5, "5", "CODIGO", true},  // amount and mark are not typed in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        // The next cell is worked out from the active column, so it has to match the field being
        // filled.
        grid.COLUMNAACTIVA(c.column);
        editor.GRIDPONVALOR(Symbol("DLV"), 2, Symbol(c.field), Value(c.value));
        EXPECT_EQ(grid.state().SCAMPOSALTO, Symbol(c.next));
        EXPECT_EQ(grid.DIREDICION(), c.down ? 6 : 5);
    }
}

// Items ticked in the item list fill one row each from the cursor down, in the order they were
// ticked and not in the list's order. Starting at row 4, TORNILLO goes to row 4 and ESMALTE to row
// 5, while rows 3 and 6 stay blank.
TEST_F(InventoryWindows, ItemsChosenFillRowsFromTheCursorWhichStaysOnTheQuantity) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    ui::JTABLA& lines = editor.document().lines();
    test::whenModalShows([this](QWidget* shown) {
        auto& logic = dynamic_cast<VARTICULOS&>(dynamic_cast<ui::JDLV*>(shown)->logic());
        data::FARTICULOS& items = shop.items();
        // The table is ordered by name, so the first record is item 2; skipping one reaches item
        // 1, which is ticked first to make the two orders differ.
        items.GOTOP();  // ESMALTE BLANCO
        items.SKIP();   // TORNILLO M4, ticked first
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        items.GOTOP();
        logic.GRIDTECLAPULSADA(Symbol("DLV"), ' ', items.RECNO(), Symbol("NOMBRE"));
        logic.COMANDO(ui::Cmd::Accept);
    });
    lines.GOTO(4);
    editor.GRIDTECLACONTROL({}, 115);
    // Checked before the loop below moves the cursor: filling two rows must leave it where the
    // user was.
    EXPECT_EQ(lines.RECNO(), 4);
    EXPECT_EQ(editor.grid()->core().state().COLUMNAACTIVA, 3) << "Cantidad";
    std::string filled;
    for (long row = 3; row <= 6; ++row) {
        lines.GOTO(row);
        filled += std::string(runtime::rtrim(lines.FIELDGET(Value("TEXTO")).asString())) + "|";
    }
    EXPECT_EQ(filled, "|TORNILLO M4|ESMALTE BLANCO||");
    // The editor has to consume the chooser's global result, or the next user of GR_DATOS would
    // find these items.
    EXPECT_FALSE(core::GR_CONDATOS());
}

TEST_F(InventoryWindows, TheWarehouseGoesToEveryItemLineOnly) {
    {
        VEINVENTARIOS editor(nullptr, 0, "T");
        EXPECT_TRUE(editor.findChild<QWidget*>(QStringLiteral("OCCALMACEN"))->isHidden())
            << "a company without warehouses";
    }
    // Set between the two editors because each decides while it is built whether its warehouse
    // control is shown.
    settings::companySettings().AALMACENES = {{"Central", "1"}, {"Taller", "2"}};
    VEINVENTARIOS editor(nullptr, 0, "T");
    EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("OCCALMACEN"))->isHidden());
    const Symbol grid("DLV");
    editor.GRIDPONVALOR(grid, 1, Symbol("CODIGO"), Value("T-4"));
    editor.GRIDPONVALOR(grid, 3, Symbol("CODIGO"), Value("E-1"));
    ui::JTABLA& lines = editor.document().lines();
    lines.GOTO(3);
    // Has to be arranged first, as ALMACEN opens the pop-up and waits for the choice.
    test::pickPopupItem(2);  // Taller
    editor.ALMACEN();
    EXPECT_EQ(lines.RECNO(), 3) << "the current row stays";
    std::string shown;
    for (long row = 1; row <= 3; ++row) {
        lines.GOTO(row);
        // Pairs the name shown with the code stored: a filled row gives "Taller|2;" and the blank
        // one gives "|;".
        shown += editor.COLUMNA(Symbol("ALMACEN")).asString() + "|" +
                 lines.FIELDGET(Value("ALMACEN")).asString() + ";";
    }
    EXPECT_EQ(shown, "Taller|2;|;Taller|2;") << "the blank row between keeps its own";
    for (const ui::GridDefinition& d : *editor.grid()->core().state().ADLV) {
        if (d.DLV_SIMBOLO == Symbol("ALMACEN")) {
            EXPECT_EQ(d.DLV_ALINEACION, ui::GridAlign::Centre) << "the name is centred";
        }
    }
    // The settings outlive this test, and a list left filled would give the editors of later tests
    // a warehouse control.
    settings::companySettings().AALMACENES.clear();
}

// A name typed in the search column fills the row with the item it finds, price included. Case and
// leading blanks do not count, as " esmalte" finds ESMALTE BLANCO, and a name without a match
// leaves item number 0.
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
    // The global now points to a local object, so the previous store is put back before the test
    // ends.
    ui::DATOSVIDEO* previous = ui::setDatosVideo(&store);
    {
        VEINVENTARIOS editor(nullptr, 0, "T");
        editor.CONFIGURACION(10);  // EAN13 shown
        editor.CONFIGURACION(3);   // Código hidden
        // The layout is kept when the window closes, even though the inventory itself is
        // cancelled.
        shop.company.ui.answer(test::ScriptedUserInterface::Answer::Yes);
        editor.COMANDO(ui::Cmd::Cancel);
    }
    VEINVENTARIOS editor(nullptr, 0, "T");
    EXPECT_EQ(shownColumns(editor), "TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR EAN13");
    ui::setDatosVideo(previous);
}

// Opens the same inventory twice from the list: the first opening moves the window, and the second
// must appear where it was left.
TEST_F(InventoryWindows, TheListOpensTheEditorWhereTheUserLeftIt) {
    ui::DATOSVIDEO store((shop.company.folder() / "Video").string());
    store.MAXCLX = 1024;
    store.MAXCLY = 738;
    ui::DATOSVIDEO* previous = ui::setDatosVideo(&store);
    {
        InventoryDocument doc(0, "T");
        doc.GRABADATOS(day("01/01/2025"), "", nullptr, {});
    }
    InventoryList list(nullptr);
    shop.inventories().GOTOP();
    QPoint left;
    std::vector<QPoint> opened;
    for (int opening = 0; opening < 2; ++opening) {
        // Registered anew for each opening. It may capture locals by reference because the modal
        // runs inside the EDITA call below, while they are still alive.
        test::whenModalShows([&](QWidget* shown) {
            auto* editor = dynamic_cast<VEINVENTARIOS*>(shown);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->CLAVEVIDEO(), "E34");
            EXPECT_EQ(editor->CAYUDA(), "InventariosEdita");
            ASSERT_NE(editor->toolbar(), nullptr);
            EXPECT_LT(editor->toolbar()->geometry().bottom(), editor->grid()->y())
                << "the toolbar sits above the controls";
            // Recorded before the move, so opened[1] is the place the second editor chose by
            // itself.
            opened.push_back(editor->frameGeometry().topLeft());
            if (opening == 0) {
                editor->move(130, 90);
                // Reads the position back after the move and does not assume 130, 90, since the
                // frame's corner is what the second opening is compared with.
                left = editor->frameGeometry().topLeft();
            }
            shop.company.ui.answer(test::ScriptedUserInterface::Answer::Yes);
            editor->COMANDO(ui::Cmd::Cancel);
        });
        EXPECT_EQ(list.logic().EDITA(shop.inventories().RECNO()), Value(false));
    }
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], left) << "the second opening goes where the first was left";
    ui::setDatosVideo(previous);
}

// The formats object the editor's print commands reach.
class FormatsSpy : public printing::CLFORMATOS {
public:
    // Keeps a reference, so the string must outlive the spy; it also gathers what the factory
    // logs, which puts all calls in one sequence.
    explicit FormatsSpy(std::string& calls) : calls_(calls) {}
    void PORDEFECTOIMPRIME(const std::string& title) override {
        calls_ += "default " + title + ";";
    }
    void MENULANZA(bool all) override { calls_ += all ? "menu all;" : "menu;"; }
    void MENUEJECUTA(int item, const std::string& title) override {
        calls_ += std::to_string(item) + " " + title + ";";
    }
    // The menu's choice: its fourth format.
    void chooseFromMenu(bool all, const std::function<void(int command)>& run) override {
        // Logs the menu first and then runs the command at once, so the chosen format's entry
        // follows "menu all;" in the log.
        MENULANZA(all);
        run(205);
    }

private:
    std::string& calls_;
};

// Checks that the toolbar's commands reach the formats object, and that commands from 4950 up
// reach the grid's layout menu.
TEST_F(InventoryWindows, TheToolbarsCommandsReachPrintingAndTheGridsMenu) {
    std::string calls;
    const printing::FormatsFactory previous = printing::installFormatsFactory(
        [&calls](const std::string& kind, const std::string& title, platform::WindowHandle,
                 printing::FormatPrintOwner&) -> std::unique_ptr<printing::CLFORMATOS> {
            calls += kind + "/" + title + ";";
            return std::make_unique<FormatsSpy>(calls);
        });
    VEINVENTARIOS editor(nullptr, 0, "T");
    editor.setUpFrame();
    const std::string title = "INV" + editor.numberText();
    for (int command : {200, 201, 202, 1200, 1201}) editor.COMANDO(command);
    // One formats object serves the whole run, as "AI/ALBI" appears once. Command 200 prints the
    // default, 201 opens the menu, whose choice comes back as 205, 202 and 1200 pass through with
    // their own numbers, and 1201 logs nothing.
    EXPECT_EQ(calls, "AI/ALBI;default " + title + ";menu all;205 " + title + ";202 " + title +
                         ";1200 " + title + ";");
    const struct {
        int command;
        const char* shown;
    } cases[] = {
        {4950 + 10, "CODIGO TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR EAN13"},
        {4950 + 3, "TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR EAN13"},
        {4950 + 1, "CODIGO TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR"},
        {4950, "CODIGO TEXTO CANTIDAD PRECIO DCTO1 IMPORTE ACTUALIZAR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        editor.COMANDO(c.command);
        EXPECT_EQ(shownColumns(editor), c.shown);
    }
    // The installed factory refers to the local string, so it must not stay in place after the
    // test.
    printing::installFormatsFactory(previous);
}

// Cancel asks first while the setting is on: a no leaves the window open with its lines, a yes
// closes it. With the setting off it closes at once.
TEST_F(InventoryWindows, CancellingAsksFirstUnlessTheSettingsSayNot) {
    using Answer = test::ScriptedUserInterface::Answer;
    ASSERT_TRUE(settings::programSettings().SIMENSCANCELAR);
    {
        VEINVENTARIOS editor(nullptr, 0, "T");
        editor.setUpFrame();
        editor.show();
        editor.GRIDPONVALOR(Symbol("DLV"), 1, Symbol("CODIGO"), Value("T-4"));
        shop.company.ui.answer(Answer::No);
        editor.COMANDO(ui::Cmd::Cancel);
        EXPECT_TRUE(editor.isVisible()) << "a no keeps the lines typed";
        shop.company.ui.answer(Answer::Yes);
        editor.COMANDO(ui::Cmd::Cancel);
        EXPECT_FALSE(editor.isVisible());
    }
    settings::programSettings().SIMENSCANCELAR = false;
    VEINVENTARIOS editor(nullptr, 0, "T");
    // Switched back on before Cancel runs, yet no question comes: the editor goes by the value it
    // found when it was built.
    settings::programSettings().SIMENSCANCELAR = true;
    editor.setUpFrame();
    editor.show();
    editor.COMANDO(ui::Cmd::Cancel);
    EXPECT_FALSE(editor.isVisible()) << "closed without a question";
    EXPECT_EQ(shop.inventories().RECCOUNT(), 0u);
}

TEST_F(InventoryWindows, TheNumberTakesAtMostTwentyCharacters) {
    VEINVENTARIOS editor(nullptr, 0, "T");
    editor.show();
    auto* number = editor.findChild<ui::KELDORSLE*>(QStringLiteral("ODCCNUMERO"));
    ASSERT_NE(number, nullptr);
    // The number has to be made free to type before the keys are sent; of the 25 digits typed, the
    // field keeps 20.
    editor.showNumber("", true);  // free numbering
    number->setFocus();
    QTest::keyClicks(number, QString(25, QLatin1Char('7')));
    EXPECT_EQ(editor.numberText(), std::string(20, '7'));
}

TEST_F(InventoryWindows, EnterInTheDateFieldShowsItsNumberAndGoesToTheLines) {
    settings::companySettings().PLNUMALBINV = {
        {"0", "Inventarios", runtime::w1252("{INVENTARIO}/{AÑO}"), "S"}};
    VEINVENTARIOS editor(nullptr, 0, "T");
    editor.show();
    // Keyboard focus belongs to the active window, so hasFocus on the grid could not hold without
    // this.
    QApplication::setActiveWindow(&editor);
    editor.dateField()->setFocus();
    editor.dateField()->TEXTVALUE("31/12/2024");
    // Enter takes the new date into the number through the year in the series pattern and passes
    // the focus to the lines.
    QTest::keyClick(editor.dateField(), Qt::Key_Return);
    EXPECT_NE(editor.numberText().find("2024"), std::string::npos) << editor.numberText();
    EXPECT_TRUE(editor.grid()->hasFocus());
    editor.dateField()->TEXTVALUE("02/01/2025");
    QTest::keyClick(editor.dateField(), Qt::Key_Return);
    // A second date replaces the year in the number, so Enter works it out again and does not keep
    // the first result.
    EXPECT_NE(editor.numberText().find("2025"), std::string::npos) << editor.numberText();
}

}  // namespace
}  // namespace vyr::commerce
