#include "parties/windows/contacts_list_view.h"

#include <gtest/gtest.h>

#include <QTreeWidget>

#include "support/scripted_user_interface.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/jlistview.h"

namespace vyr::parties {
namespace {

// The base tab's contacts list: the lines in the list view, a kind picked in
// the pop-up menu becomes a new line, the selected row is the one removed.
TEST(ContactsListView, ShowsAndEditsTheLinesOfTheMemo) {
    test::ensureQtApplication();
    test::ScriptedUserInterface ui;
    QWidget editor;
    auto* control = new QTreeWidget(&editor);
    ContactsListView view(&editor, control);
    CONTACTOS contacts(&view, "C", &view, "PAna\r\nI4300000\xB7x\r\nT91\r\n", "", "I", 6, 23);

    ui::JLISTVIEW& list = view.listView();
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.value(1, 1).asString(), "Contacto");
    EXPECT_EQ(list.value(2, 2).asString(), "91");
    EXPECT_EQ(list.columns().at(1).caption, "Descripci\xF3n");
    EXPECT_EQ(view.selectedRow(), 1);

    ui.answerText("fax");
    test::pickPopupItem(3);
    contacts.MAS();
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.value(3, 1).asString(), "Fax");
    EXPECT_EQ(view.selectedRow(), 3);

    list.SELECCIONA(1);
    control->clearSelection();
    list.SELECCIONA(2);
    contacts.MENOS();
    EXPECT_EQ(contacts.CONTENIDO(), "PAna\r\nFfax\r\n");
    EXPECT_EQ(list.rowCount(), 2);
}

}  // namespace
}  // namespace vyr::parties
