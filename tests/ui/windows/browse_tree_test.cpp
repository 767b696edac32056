/*
 * Checks the tree-item helpers on a hand-built three-level tree and the browser on a model of
 * three rows and two columns. The tree is never shown, while the browser is, so that simulated
 * clicks land on laid-out cells. Both tests first make sure a Qt application exists, because no
 * widget can be built without one.
 */
#include "ui/windows/browse_tree.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTest>

#include "support/windows/qt_application.h"

namespace {

using namespace vyr::ui;

TEST(TreeItems, AncestorsChildrenAndNumbers) {
    vyr::test::ensureQtApplication();
    QTreeWidget tree;
    auto* top = new QTreeWidgetItem(&tree);
    setItemName(top, "A1");
    auto* child = new QTreeWidgetItem(top);
    setItemName(child, "B20");
    auto* grandchild = new QTreeWidgetItem(child);
    setItemName(grandchild, "F123");
    EXPECT_FALSE(ISCHILDOF(top, "A1"));  // the item itself does not count
    EXPECT_TRUE(ISCHILDOF(grandchild, "A1"));
    EXPECT_TRUE(ISCHILDOF(grandchild, "B20"));
    EXPECT_FALSE(ISCHILDOF(nullptr, "A1"));
    EXPECT_EQ(GETCHILDITEM(tree, "A1"), child);
    EXPECT_EQ(GETCHILDITEM(tree, "F123"), nullptr);
    // The digits after the letter make the number, and a name without digits gives 0.
    EXPECT_EQ(NUMERO(itemName(grandchild)), 123);
    EXPECT_EQ(NUMERO("X"), 0);
}

TEST(Browser, WidthsAndTheRightButton) {
    vyr::test::ensureQtApplication();
    int rightClicks = 0;
    BD_DATABROWSER browser(nullptr, [&] { ++rightClicks; });
    QStandardItemModel model(3, 2);
    browser.setModel(&model);
    const int character = browser.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    browser.horizontalHeader()->resizeSection(0, 10 * character);
    browser.horizontalHeader()->resizeSection(1, 25 * character);
    EXPECT_EQ(ANCHURA(browser, false), 35);
    EXPECT_EQ(ANCHURA(browser), 35 * character);
    browser.resize(400, 200);
    browser.show();
    // The left click leaves row 2 current, so the right click on row 1 has to move the selection
    // for the last check to hold.
    const QPoint cell = browser.visualRect(model.index(2, 0)).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(rightClicks, 0);
    QTest::mouseClick(browser.viewport(), Qt::RightButton, {},
                      browser.visualRect(model.index(1, 0)).center());
    EXPECT_EQ(rightClicks, 1);
    EXPECT_EQ(browser.currentIndex().row(), 1);  // the selection moved first
}

}  // namespace
