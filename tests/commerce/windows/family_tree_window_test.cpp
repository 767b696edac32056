/*
 * Runs the family tree window against a small in-memory shop, calling its commands directly and
 * reading the results from the Qt tree items. Each test gets a fresh fixture with the same four
 * families, then builds its own window, so the families must be added before the window is
 * constructed. Dialogs opened by a command are filled in by a callback registered beforehand. Item
 * pointers kept across a command show whether the tree was changed in place or built anew.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "commerce/windows/vfamilias.h"
#include "commerce_company.h"
#include "platform/fonts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/framework.h"

namespace vyr::commerce {
namespace {

// FERRETERIA (1) holds TORNILLERIA (2); PINTURA (3) holds BROCHAS (4).
class FamilyTreeWindow : public ::testing::Test {
protected:
    FamilyTreeWindow() {
        shop.addFamily(1, 0, "FERRETERIA");
        shop.addFamily(2, 1, "TORNILLERIA");
        shop.addFamily(3, 0, "PINTURA");
        shop.addFamily(4, 3, "BROCHAS");
    }
    // Walks the items depth first and compares the family number stored under Qt::UserRole in
    // column 0. Returns null when no item carries the number, which is how the deletion check sees
    // that a family is gone.
    static QTreeWidgetItem* item(VFAMILIAS& editor, int number) {
        for (QTreeWidgetItemIterator it(editor.view()); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toInt() == number) return *it;
        }
        return nullptr;
    }
    // Members initialise in declaration order, so this must stay above shop for the Qt application
    // to exist first. The comma expression turns the call into a value a bool can hold.
    const bool application_ = (test::ensureQtApplication(), true);
    test::CommerceCompany shop;
};

// New, edited and deleted families change their own items; what the user
// opened or shut stays so.
TEST_F(FamilyTreeWindow, EditingKeepsTheBranchesAsTheUserLeftThem) {
    VFAMILIAS editor(nullptr);
    QTreeWidgetItem* ferreteria = item(editor, 1);
    QTreeWidgetItem* pintura = item(editor, 3);
    ASSERT_TRUE(ferreteria && pintura);
    EXPECT_TRUE(ferreteria->isExpanded() && pintura->isExpanded()) << "opened whole";
    // One branch shut and one left open, so that the checks at the end would catch a tree that
    // opens or shuts everything.
    ferreteria->setExpanded(false);

    // Registered before EDITAR, because the dialog is answered while that call is still running.
    test::whenModalShows([](QWidget* shown) {
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("NOMBRE"));
        name->setFocus();
        // With the old name selected, typing replaces it instead of adding to it.
        name->selectAll();
        QTest::keyClicks(name, "pinturas");
        dynamic_cast<VEFAMILIAS*>(shown)->COMANDO(ui::Cmd::Accept);
    });
    editor.select(3);
    editor.EDITAR();
    EXPECT_EQ(item(editor, 3), pintura) << "the item is changed in place";
    EXPECT_EQ(pintura->text(0), QStringLiteral("PINTURAS"));

    test::whenModalShows([](QWidget* shown) {
        auto* name = shown->findChild<QLineEdit*>(QStringLiteral("NOMBRE"));
        name->setFocus();
        QTest::keyClicks(name, "rodillos");
        dynamic_cast<VEFAMILIAS*>(shown)->COMANDO(ui::Cmd::Accept);
    });
    // Family 3 is still selected, so the new one goes under PINTURA, after BROCHAS, and takes
    // number 5.
    editor.NUEVO(true);
    ASSERT_EQ(pintura->childCount(), 2);
    EXPECT_EQ(pintura->child(1)->text(0), QStringLiteral("RODILLOS"));
    EXPECT_EQ(editor.selected(), 5);

    // The answer has to be waiting before BORRAR asks for confirmation.
    shop.company.ui.answerYes();
    editor.select(4);
    editor.BORRAR();
    EXPECT_EQ(item(editor, 4), nullptr);
    // BROCHAS was the first child, so the item above it is its parent 3, not its sibling 5.
    EXPECT_EQ(editor.selected(), 3) << "the item shown above";
    EXPECT_FALSE(ferreteria->isExpanded());
    EXPECT_TRUE(pintura->isExpanded());
}

// A moved branch comes back shut in its new place; the rest of the tree
// stays as it was shown.
TEST_F(FamilyTreeWindow, AMovedBranchComesBackShut) {
    VFAMILIAS editor(nullptr);
    QTreeWidgetItem* ferreteria = item(editor, 1);
    editor.select(3);
    // Moves the selected family 3 into family 1, ahead of TORNILLERIA.
    editor.drop(1, FamilyTree::Drop::FirstChild);
    ASSERT_EQ(ferreteria->childCount(), 2);
    EXPECT_EQ(ferreteria->child(0)->text(0), QStringLiteral("PINTURA"));
    EXPECT_EQ(ferreteria->child(0)->child(0)->text(0), QStringLiteral("BROCHAS"));
    EXPECT_FALSE(ferreteria->child(0)->isExpanded());
    EXPECT_TRUE(ferreteria->isExpanded());
    EXPECT_EQ(editor.selected(), 3);
    editor.select(3);
    // Dropped after family 2, PINTURA goes from index 0 to index 1 under the same parent.
    editor.drop(2, FamilyTree::Drop::After);
    EXPECT_EQ(ferreteria->child(1)->text(0), QStringLiteral("PINTURA"));

    // Built again from the list, the tree shows one level.
    editor.REHAZTV();
    // Fetched afresh from the view, since item pointers taken before a rebuild can't be relied on.
    QTreeWidgetItem* root = editor.view()->topLevelItem(0);
    EXPECT_TRUE(root->isExpanded());
    EXPECT_FALSE(root->child(0)->isExpanded());
}

// The chooser marks an item where it stands and hands back the marked
// families in the table's record order, whatever the tree's order.
TEST_F(FamilyTreeWindow, TheChooserMarksInPlaceAndAnswersInRecordOrder) {
    // The child is recorded before its parent, so record order gives 6, 7 while the tree shows 7
    // above 6.
    shop.addFamily(6, 7, "HIJA");
    shop.addFamily(7, 0, "MADRE");
    VFAMILIAS chooser(nullptr, true);
    QTreeWidgetItem* ferreteria = item(chooser, 1);
    ferreteria->setExpanded(false);
    QTreeWidgetItem* daughter = item(chooser, 6);
    // Marked in the order 7, 6, 1, so the expected 1, 6, 7 can't come from the order of marking.
    for (int number : {7, 6, 1}) {
        chooser.select(number);
        chooser.EDITAR();
    }
    EXPECT_EQ(item(chooser, 6), daughter);
    EXPECT_EQ(daughter->text(0), QStringLiteral(">>> HIJA"));
    EXPECT_FALSE(ferreteria->isExpanded());
    chooser.COMANDO(ui::Cmd::Accept);
    // Stops the test here if there is no answer, as the next line dereferences it.
    ASSERT_TRUE(chooser.chosen());
    EXPECT_EQ(*chooser.chosen(), (std::vector<int>{1, 6, 7}));
}

TEST_F(FamilyTreeWindow, TheEditorsWindowAndKeys) {
    VFAMILIAS editor(nullptr);
    EXPECT_EQ(editor.view()->font(), platform::windowsFont("Microsoft Sans Serif", 9, true));
    EXPECT_EQ(editor.view()->width(), editor.width()) << "the tree fills the window's width";
    EXPECT_GT(editor.width(), editor.height());

    // Alt+1, Alt+2, Alt+3 and Alt+9 do nothing here.
    int opened = 0;
    ui::frameworkServices().calculator = [&opened](QWidget*, QWidget*) { ++opened; };
    ui::frameworkServices().reminders = [&opened](QWidget*) { ++opened; };
    for (int command :
         {ui::Cmd::Calculator, ui::Cmd::Reminders, ui::Cmd::NetworkUsers, ui::Cmd::Relaunch})
        editor.COMANDO(command);
    // The callbacks hold a reference to the local counter, so they must be cleared before it goes
    // out of scope.
    ui::frameworkServices().calculator = nullptr;
    ui::frameworkServices().reminders = nullptr;
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace vyr::commerce
