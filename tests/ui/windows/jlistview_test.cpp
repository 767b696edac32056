/*
 * Drives a list view wrapper laid over a QTreeWidget, then reads the outcome back both through the
 * wrapper and from the Qt widget itself. The fixture builds a new widget and wrapper for each of
 * its tests; headers go in first, then rows, and the assertions follow. The wrapper numbers rows
 * and columns from 1 and Qt from 0, so row 2 here is topLevelItem(1). The scroll arithmetic is
 * tested on its own, without a widget.
 */
#include "ui/windows/jlistview.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/list_view_rows.h"

namespace ui = vyr::ui;
using vyr::runtime::Array;
using vyr::runtime::Value;

namespace {

class ListView : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs an application object before the first widget is built.
        vyr::test::ensureQtApplication();
        control = std::make_unique<QTreeWidget>();
        // This name is what the key hooks later receive as their caption.
        control->setObjectName("LVORDEN");
        control->resize(320, 200);
        view = new ui::JLISTVIEW(control.get());
    }
    // Row i gets "Fila i" and i * 1.5, so row 1 holds 1.5 and row 2 holds 3. With 0 rows it still
    // sets the headers.
    void fill(int rows) {
        // The widths put the first column at x 0 to 120 and the second at 120 to 200, which the
        // test of points relies on.
        view->CABECERAS({{"Campo", 120}, {"Importe", 80, 1}});
        for (int i = 1; i <= rows; ++i)
            view->NUEVOREGISTRO({Value("Fila " + std::to_string(i)), Value(i * 1.5)});
    }
    std::unique_ptr<QTreeWidget> control;
    ui::JLISTVIEW* view = nullptr;
};

TEST_F(ListView, SecondHeadersOnlyEmptyTheRowsUntilTheyAreRemoved) {
    fill(3);
    EXPECT_TRUE(view->LYACABECERAS);
    EXPECT_EQ(view->extendedStyle(), ui::JLISTVIEW::kGridLines | ui::JLISTVIEW::kFullRowSelect);
    // Headers are already in place, so this call clears the rows and leaves both columns as they
    // were; "Otra" is dropped.
    view->CABECERAS({{"Otra", 50}});
    EXPECT_EQ(view->rowCount(), 0);
    ASSERT_EQ(view->columns().size(), 2u);
    EXPECT_EQ(control->headerItem()->text(0), "Campo");
    // The name comes from the column's position, not from its title, which is "Importe".
    EXPECT_EQ(view->columns()[1].name, "C2");

    view->BORRACABECERAS();
    EXPECT_FALSE(view->LYACABECERAS);
    view->CABECERAS({{"Otra", 50}});
    ASSERT_EQ(view->columns().size(), 1u);
    EXPECT_EQ(control->headerItem()->text(0), "Otra");
}

TEST_F(ListView, RowsShowTheirValuesAndKeepThem) {
    fill(2);
    EXPECT_EQ(control->topLevelItem(1)->text(0), "Fila 2");
    // 2 * 1.5 shows without decimals, while 1.5 in the row above shows with a decimal comma.
    EXPECT_EQ(control->topLevelItem(1)->text(1), "3");
    EXPECT_EQ(control->topLevelItem(0)->text(1), "1,5");
    EXPECT_EQ(view->value(1, 2), Value(1.5));
    // A row past the end reads as nil instead of failing.
    EXPECT_TRUE(view->value(3, 1).isNil());
    // The mask drops the vertical flags, which would otherwise spoil the comparison.
    EXPECT_EQ(control->topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST_F(ListView, SelectionReadsRowsInOrder) {
    view->CABECERAS({{"A", 40}});
    EXPECT_EQ(view->UNSELECCIONADO(), 0);
    EXPECT_TRUE(view->ASELECCIONADOS().empty());
    view->NUEVOREGISTRO({Value("a")});
    // The second argument selects the new row. Rows 2 and 4 get true, so the list is {2, 4} and
    // the single-row query gives the first of them; with nothing selected it gives 0.
    view->NUEVOREGISTRO({Value("b")}, true);
    view->NUEVOREGISTRO({Value("c")}, false);
    view->NUEVOREGISTRO({Value("d")}, true);
    EXPECT_EQ(view->ASELECCIONADOS(), (std::vector<int>{2, 4}));
    EXPECT_EQ(view->UNSELECCIONADO(), 2);
}

TEST(ListViewScroll, RowAndPageEnd) {
    struct Case {
        int row, count, perPage, wantRow, wantEnd;
    };
    // The row is held to the count, and the page end is row + perPage - 1, held between the row
    // and the count. Row 3 with 5 per page ends at 7; row 8 would end at 12 and stops at 10; row 2
    // with 0 per page would end at 1 and stays at 2.
    for (const Case& c : std::vector<Case>{{0, 10, 5, 0, 0},
                                           {3, 0, 5, 0, 0},
                                           {99, 10, 5, 10, 10},
                                           {3, 10, 5, 3, 7},
                                           {8, 10, 5, 8, 10},
                                           {2, 10, 0, 2, 2}}) {
        ui::ListViewScroll s = ui::listViewScroll(c.row, c.count, c.perPage);
        EXPECT_EQ(s.row, c.wantRow) << c.row << " of " << c.count;
        EXPECT_EQ(s.pageEnd, c.wantEnd) << c.row << " of " << c.count;
    }
}

TEST_F(ListView, SelectingABeyondRowPicksTheLastAndNothingSelectsNothing) {
    view->SELECCIONA(1);
    EXPECT_EQ(view->UNSELECCIONADO(), 0);
    fill(10);
    view->SELECCIONA(0);
    EXPECT_EQ(view->UNSELECCIONADO(), 0);
    view->SELECCIONA(99);
    EXPECT_EQ(view->ASELECCIONADOS(), std::vector<int>{10});
    EXPECT_EQ(control->currentItem(), control->topLevelItem(9));
}

TEST_F(ListView, SelectingAddsToTheSelectionUnlessTheListTakesOne) {
    fill(5);
    view->SELECCIONA(2);
    view->SELECCIONA(4);
    EXPECT_EQ(view->ASELECCIONADOS(), (std::vector<int>{2, 4}));
    // Empties the selection so that the single-selection half starts from nothing.
    control->clearSelection();
    control->setSelectionMode(QAbstractItemView::SingleSelection);
    view->SELECCIONA(2);
    view->SELECCIONA(4);
    EXPECT_EQ(view->ASELECCIONADOS(), std::vector<int>{4});
    EXPECT_EQ(control->currentItem(), control->topLevelItem(3));
}

TEST_F(ListView, OnlyRowsTickedWhileBoxesAreOnAreMarked) {
    view->CABECERAS({{"A", 40}});
    // The mark asked for while boxes are off is not kept: the item has no check state at all, and
    // row 1 stays unmarked once boxes are turned on.
    view->NUEVOREGISTRO({Value("a")}, std::nullopt, true);
    EXPECT_TRUE(view->AMARCADOS().empty());
    EXPECT_FALSE(control->topLevelItem(0)->data(0, Qt::CheckStateRole).isValid());
    view->CHECKBOXES(true);
    EXPECT_TRUE(view->SICASILLAS);
    view->NUEVOREGISTRO({Value("b")}, std::nullopt, true);
    view->NUEVOREGISTRO({Value("c")});
    EXPECT_EQ(view->AMARCADOS(), std::vector<int>{2});
    view->setMarked(3, true);
    EXPECT_EQ(view->AMARCADOS(), (std::vector<int>{2, 3}));
    view->CHECKBOXES(false);
    EXPECT_TRUE(view->AMARCADOS().empty());
}

TEST_F(ListView, ColumnUnderAPointAndNoneBelowTheRows) {
    fill(3);
    // The item rectangles used below need the widget laid out.
    control->show();
    const QRect cell = control->visualItemRect(control->topLevelItem(1));
    auto column = view->GETCOLUMNATPOSITION(QPoint(130, cell.center().y()));
    ASSERT_TRUE(column.has_value());
    EXPECT_EQ(column->name, "C2");
    column = view->GETCOLUMNATPOSITION(QPoint(10, cell.center().y()));
    ASSERT_TRUE(column.has_value());
    EXPECT_EQ(column->name, "C1");
    // Row 3 ends one row height below this cell, so three heights down is past the last row.
    EXPECT_FALSE(view->GETCOLUMNATPOSITION(QPoint(10, cell.bottom() + 3 * cell.height())));
    // Still inside the 320 pixel widget, but beyond the second column's end at 200.
    EXPECT_FALSE(view->GETCOLUMNATPOSITION(QPoint(300, cell.center().y())));
    EXPECT_TRUE(vyr::test::grabToArtifact(control.get(), "jlistview"));
}

TEST_F(ListView, KeysReachOnlyTheHooksTheOwnerDeclares) {
    fill(2);
    std::vector<std::string> calls;
    ui::JLISTVIEW::Hooks hooks;
    // The lambdas hold calls by reference, so it must outlive the key clicks.
    hooks.ENTER = [&](const std::string& caption) { calls.push_back("ENTER " + caption); };
    hooks.MENOS = [&](const std::string& caption) { calls.push_back("MENOS " + caption); };
    view->setHooks(hooks);
    QTest::keyClick(control.get(), Qt::Key_Return);
    QTest::keyClick(control.get(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(control.get(), Qt::Key_Minus);
    QTest::keyClick(control.get(), Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(control.get(), Qt::Key_Escape);
    // Two minus keys are pressed and one MENOS call is expected; the keys without a hook leave no
    // trace.
    EXPECT_EQ(calls, (std::vector<std::string>{"ENTER LVORDEN", "MENOS LVORDEN"}));
}

TEST_F(ListView, ColumnListMessage) {
    // Has to exist before the message is raised, so that it can record the text.
    vyr::test::ScriptedUserInterface scripted;
    fill(0);
    view->XMCABECERAS();
    EXPECT_EQ(scripted.texts(vyr::test::ScriptedUserInterface::What::Message),
              std::vector<std::string>{"1 Campo 120\r\n2 Importe 80"});
}

}  // namespace
