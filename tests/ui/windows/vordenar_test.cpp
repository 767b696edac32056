/*
 * Checks reordering at two levels. RowOrder works without a window and keeps the rows as a list of
 * their original numbers, counted from 1, which sorting and moving rearrange. VORDENAR puts a list
 * view over such an order: the selected row is moved or a column is picked from a pop-up menu, and
 * accepting leaves the new order in global data, where the tests read it.
 */
#include "ui/windows/vordenar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "core/globals.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/qt_application.h"
#include "ui/row_order.h"
#include "ui/windows/jlistview.h"

using vyr::ui::RowOrder;
using vyr::ui::VORDENAR;

namespace {

std::vector<long> order(const RowOrder& o) { return o.order(); }

// The same five cells serve as amounts or as texts, so only the numeric flag can cause a
// difference in the order.
RowOrder fiveRows(bool numeric) {
    RowOrder o;
    o.setColumns({{"Importe", 12, numeric}});
    for (const char* cell : {"-5", "-10", "3", "1.250,50", "20"}) o.add({cell});
    return o;
}

TEST(RowOrdering, AmountsSortAsNumbersAndTextsByTheirBytes) {
    RowOrder amounts = fiveRows(true);
    // Sorting the same column again goes through three states: ascending, descending and the
    // original order. Ascending gives -10, -5, 3, 20, 1250,50, that is rows 2, 1, 3, 5, 4; the
    // point in "1.250,50" separates thousands.
    amounts.sortBy(1);
    EXPECT_EQ(order(amounts), (std::vector<long>{2, 1, 3, 5, 4}));
    amounts.sortBy(1);
    EXPECT_EQ(order(amounts), (std::vector<long>{4, 5, 3, 1, 2}));
    amounts.sortBy(1);
    EXPECT_EQ(order(amounts), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(amounts.changedOrder());

    RowOrder texts = fiveRows(false);
    texts.sortBy(1);
    // Compared as bytes, "-10" comes before "-5", and "1.250,50" and "20" before "3", because the
    // first differing character decides.
    EXPECT_EQ(order(texts), (std::vector<long>{2, 1, 4, 5, 3}));
}

TEST(RowOrdering, AMinusSignAnywhereMakesTheAmountNegative) {
    RowOrder o;
    o.setColumns({{"Importe", 12, true}});
    for (const char* cell : {"  1.000,00", "  1.000,00-", "  0,50", "-0,75"}) o.add({cell});
    o.sortBy(1);
    // The values are 1000, -1000, 0,5 and -0,75, so a minus at the end counts as much as one in
    // front.
    EXPECT_EQ(order(o), (std::vector<long>{2, 4, 3, 1}));
}

TEST(RowOrdering, MovesAtTheEdgesChangeNothing) {
    struct Move {
        bool (RowOrder::*move)(int);
        int position;
        bool moved;
        std::vector<long> result;
    };
    // Positions count from 1, and 0 means no row. A move that cannot be made returns false and
    // leaves the order as it was; toFirst and toLast keep the other rows in their relative order,
    // so moving 3 to the front gives 3, 1, 2, 4.
    const Move moves[] = {
        {&RowOrder::toFirst, 3, true, {3, 1, 2, 4}}, {&RowOrder::up, 1, false, {1, 2, 3, 4}},
        {&RowOrder::down, 4, false, {1, 2, 3, 4}},   {&RowOrder::toLast, 2, true, {1, 3, 4, 2}},
        {&RowOrder::up, 3, true, {1, 3, 2, 4}},      {&RowOrder::down, 0, false, {1, 2, 3, 4}},
    };
    for (const Move& m : moves) {
        RowOrder o;
        o.setColumns({{"A", 5, false}});
        for (const char* cell : {"a", "b", "c", "d"}) o.add({cell});
        EXPECT_EQ((o.*m.move)(m.position), m.moved);
        EXPECT_EQ(order(o), m.result);
    }
}

class OrderDialog : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        dialog = std::make_unique<VORDENAR>(nullptr);
        dialog->setWindowTitle(QStringLiteral("Reordenación de la factura"));
        dialog->SETUP(102, std::nullopt, std::nullopt, "Ordenar");
        // The literal is split after \xED because a hexadecimal escape takes every hexadecimal
        // digit that follows, and the "c" of the next part is one.
        dialog->CABECERAS({{"Art\xED"
                            "culo",
                            12, false},
                           {"Importe", 10, true}});
        dialog->NUEVOREGISTRO({"Tornillos", "-5,00"});
        dialog->NUEVOREGISTRO({"Arandelas", "-10,00"});
        dialog->NUEVOREGISTRO({"Tuercas", "3,00"});
        dialog->show();
    }
    // The order is read from the global data, not from the dialog, and only when GR_CONDATOS()
    // says there is some. An empty vector therefore stands for nothing to change.
    std::vector<long> accepted() {
        dialog->COMANDO(vyr::ui::Cmd::Accept);
        std::vector<long> rows;
        if (vyr::core::GR_CONDATOS())
            for (const auto& v : *vyr::core::GR_DATOS.asArray()) rows.push_back(long(v.asNumber()));
        return rows;
    }
    // Picks item `n` of the column pop-up once it shows.
    static void pickColumn(int n) {
        // Has to be posted before COLUMNA(), which waits in the pop-up's own event loop; the timer
        // fires there and clicks the item. The menu's actions count from 0, hence n - 1.
        QTimer::singleShot(0, [n] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QAction* item = menu->actions().at(n - 1);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
        });
    }

    vyr::test::ScriptedUserInterface scripted;
    std::unique_ptr<VORDENAR> dialog;
};

TEST_F(OrderDialog, AcceptingWithoutMovesChangesNothing) { EXPECT_TRUE(accepted().empty()); }

TEST_F(OrderDialog, TheSelectedRowMovesAndStaysSelected) {
    QTreeWidget* tree = dialog->LV().control();
    const QRect second = tree->visualItemRect(tree->topLevelItem(1));
    const QRect third = tree->visualItemRect(tree->topLevelItem(2));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, second.center());
    // One row at a time: Ctrl picks another row, never a second one.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
    ASSERT_EQ(dialog->LV().ASELECCIONADOS(), (std::vector<int>{3}));
    // Row 3 goes to the top, giving 3, 1, 2, and then down one place, giving 1, 3, 2. The
    // selection goes with it, so the second move acts on the same row.
    dialog->PRIMERO();
    EXPECT_EQ(dialog->LV().UNSELECCIONADO(), 1);
    dialog->SIGUIENTE();
    EXPECT_EQ(dialog->LV().UNSELECCIONADO(), 2);
    EXPECT_EQ(dialog->LV().value(2, 1), vyr::runtime::Value("Tuercas"));
    EXPECT_TRUE(vyr::test::grabToArtifact(dialog.get(), QStringLiteral("row-order")));
    EXPECT_EQ(accepted(), (std::vector<long>{1, 3, 2}));
}

// The amounts column is right-aligned, heading and cells, also after the
// rows are shown again in another order.
TEST_F(OrderDialog, AmountsAreRightAlignedAndTextsLeft) {
    // The tree counts columns from 0, while pickColumn() counts from 1: the amounts are column 1
    // here and item 2 of the menu.
    QTreeWidget* tree = dialog->LV().control();
    const auto check = [tree] {
        EXPECT_TRUE(tree->headerItem()->textAlignment(1) & Qt::AlignRight);
        EXPECT_FALSE(tree->headerItem()->textAlignment(0) & Qt::AlignRight);
        for (int row = 0; row < tree->topLevelItemCount(); ++row) {
            EXPECT_TRUE(tree->topLevelItem(row)->textAlignment(1) & Qt::AlignRight) << row;
            EXPECT_FALSE(tree->topLevelItem(row)->textAlignment(0) & Qt::AlignRight) << row;
        }
    };
    check();
    pickColumn(2);
    dialog->COLUMNA();
    check();
}

TEST_F(OrderDialog, ColumnSortsCycleAndLeaveNoRowSelected) {
    pickColumn(2);
    dialog->COLUMNA();
    EXPECT_EQ(dialog->order().order(), (std::vector<long>{2, 1, 3}));
    // No row is selected after a sort (0), so ULTIMO() has nothing to move and the order stays 2,
    // 1, 3. The second sort by the same column reverses the amounts: 3, -5, -10.
    EXPECT_EQ(dialog->LV().UNSELECCIONADO(), 0);
    dialog->ULTIMO();
    EXPECT_EQ(dialog->order().order(), (std::vector<long>{2, 1, 3}));
    pickColumn(2);
    dialog->COLUMNA();
    EXPECT_EQ(dialog->order().order(), (std::vector<long>{3, 1, 2}));
    EXPECT_EQ(accepted(), (std::vector<long>{3, 1, 2}));
}

}  // namespace
