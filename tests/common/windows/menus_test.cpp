/*
 * Builds pop-up menus from item arrays and reads them back as lines of text, then checks picked
 * commands, colours, pointer positions and window helpers. Pop-up menus and dialogs run their own
 * event loop, so a test queues a zero-delay timer first and the timer's function acts once the
 * menu or dialog is open. Built menus stay in a shared list reached through popupMenu(index),
 * which a later pop-up replaces, and command numbers come from a shared counter. The exit check
 * needs a process of its own, since it creates and ends its own application object.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/windows/bitmap_resources.h"
#include "common/windows/lanzamenu.h"
#include "common/windows/window_utilities.h"
#include "support/windows/field_in_window.h"
#include "support/windows/qt_application.h"

namespace vyr::common {
namespace {

using test::FieldInWindow;

using runtime::Array;
using runtime::Value;

// "Editar", "%Consulta", {"Más", "=Uno", "#Dos"}
Array sampleItems() {
    // Program text is Windows-1252, so the accented letter is the single byte E1; rows() returns
    // UTF-8, where the same letter is C3 A1. The first element of a nested array is the submenu's
    // title and the rest are its items.
    return {Value("Editar"), Value("%Consulta"),
            Value::array({Value("M\xE1s"), Value("=Uno"), Value("#Dos")})};
}

// The command and caption rows of a menu: separators as "-", submenus as
// ">" + title.
std::vector<std::string> rows(QMenu* menu) {
    // Submenus are not entered: a submenu adds just its title here, and its items are read from
    // its own place in the menu list. The suffixes come in a fixed order, ticked, grey, picture,
    // and the expected texts below rely on it.
    std::vector<std::string> out;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            out.push_back("-");
        } else if (a->menu()) {
            out.push_back(">" + a->text().toStdString());
        } else {
            out.push_back(a->text().toStdString() + " " + std::to_string(a->data().toInt()) +
                          (a->isChecked() ? " ticked" : "") + (a->isEnabled() ? "" : " grey") +
                          (a->icon().isNull() ? "" : " picture"));
        }
    }
    return out;
}

// Being both a widget and a command target, it can own a pop-up and keep the commands sent to it
// in order, so a test sees a missing or doubled command.
class Recorder : public QWidget, public MenuCommandTarget {
public:
    std::vector<int> commands;
    void menuCommand(int command) override { commands.push_back(command); }
};

// A program that ends its application object after a pop-up menu must exit
// cleanly: the menus may not outlive the application in static storage.
void popUpMenuAndEndTheApplication() {
    // QApplication keeps a reference to argc and uses argv throughout its life, so both are
    // declared outside the inner block and outlive it.
    int argc = 1;
    char name[] = "menus";
    char* argv[] = {name, nullptr};
    {
        QApplication app(argc, argv);
        popupMenu(LANZAMENUUNO(sampleItems(), false))->show();
        QApplication::processEvents();
    }
    // Exit runs the destructors of static objects, by now without an application. A menu still
    // held in static storage would be destroyed here, too late for a widget.
    std::exit(0);
}

TEST(PopupMenusDeathTest, MenusGoWithTheApplication) {
    // The threadsafe style starts the test program afresh for the child instead of continuing from
    // a plain fork, so the child does not inherit an application object or threads from this
    // process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(popUpMenuAndEndTheApplication(), ::testing::ExitedWithCode(0), "");
}

TEST(PopupMenus, ItemArrayBecomesNumberedMenus) {
    test::ensureQtApplication();
    const Array items = sampleItems();
    Recorder owner;
    // LANZAMENU does not return until the menu closes, so the closing is queued beforehand and
    // runs inside the menu's own event loop.
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menu->close();
    });
    EXPECT_EQ(LANZAMENU(&owner, items, 5200), 0) << "cancelled";
    EXPECT_TRUE(owner.commands.empty());
    ASSERT_EQ(popupMenuCount(), 3u) << "carrier, content, submenu";
    // Numbers go to commands alone, in reading order: separators and the submenu title take none.
    // From 5200 the items get 5200 and 5201, and the submenu continues with 5202 and 5203.
    EXPECT_EQ(rows(popupMenu(1)),
              (std::vector<std::string>{"Editar 5200", "-", "Consulta 5201", ">M\xC3\xA1s"}));
    EXPECT_EQ(rows(popupMenu(2)), (std::vector<std::string>{"Uno 5202 ticked", "Dos 5203 grey"}));
    // Editar, Consulta, Uno and Dos are the four commands; the title of the nested array is not
    // counted.
    EXPECT_EQ(LANZAMENUOPCIONULTIMA(items), 4);
}

TEST(PopupMenus, ChosenCommandReachesTheOwnerAndOldMenusGo) {
    test::ensureQtApplication();
    Recorder owner;
    LANZAMENUUNO({}, false);
    // A QPointer turns null when its object is deleted, so the check at the end can look at the
    // old menu without touching freed memory.
    QPointer<QMenu> old = popupMenu(0);
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        QAction* second = menu->actions().at(1);
        // The click goes to the middle of the second entry, in the menu's own coordinates.
        // Starting at 100, that entry is command 101, which must be both returned and sent to the
        // owner once.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(second).center());
    });
    EXPECT_EQ(LANZAMENU(&owner, {Value("Uno"), Value("Dos")}, 100), 101);
    EXPECT_EQ(owner.commands, std::vector<int>{101});
    EXPECT_TRUE(old.isNull()) << "the menus of the previous pop-up are destroyed";
}

TEST(PopupMenus, MarksInAnyOrder) {
    test::ensureQtApplication();
    // The counter is shared by all menus built, so it is set here to make the numbers below start
    // at 1.
    setMenuCounter(1);
    const std::size_t p =
        LANZAMENUUNO({Value("?#Borrar"), Value("#?Borrar"), Value("%%[Editar"), Value("=?Marca"),
                      Value::array({Value("#=Sub"), Value("x")})},
                     false);
    // Each percent sign adds one separator, so two of them give two rows before Editar. The other
    // marks combine in either order and do not show in the caption.
    EXPECT_EQ(rows(popupMenu(p)),
              (std::vector<std::string>{"Borrar 1 grey picture", "Borrar 2 grey picture", "-", "-",
                                        "Editar 3 picture", "Marca 4 ticked picture", ">Sub"}));
    EXPECT_EQ(rows(popupMenu(p + 1)), std::vector<std::string>{"x 5"})
        << "marks on a title have no effect";

    // With both picture marks, in either order, the pencil is shown.
    const QImage pencil = QIcon(BMPESCRIBE()).pixmap(16).toImage();
    const QImage danger = QIcon(BMPPELIGRO()).pixmap(16).toImage();
    // If the two pictures were equal, the comparisons below could not tell which mark had won.
    ASSERT_NE(pencil, danger);
    const std::size_t both =
        LANZAMENUUNO({Value("[?Borrar"), Value("?[Borrar"), Value("?Borrar")}, false);
    const QList<QAction*> items = popupMenu(both)->actions();
    EXPECT_EQ(items.at(0)->icon().pixmap(16).toImage(), pencil);
    EXPECT_EQ(items.at(1)->icon().pixmap(16).toImage(), pencil);
    EXPECT_EQ(items.at(2)->icon().pixmap(16).toImage(), danger);

    QMenu plain;
    plain.addAction("a")->setData(7);
    plain.addMenu("sub")->addAction("b")->setData(8);
    // Command 8 sits inside the submenu, so the search has to go down into it; command 7 at the
    // top level must stay without a picture.
    PONMENUPELIGRO(&plain, 8);
    EXPECT_TRUE(plain.actions().at(0)->icon().isNull());
    EXPECT_FALSE(plain.actions().at(1)->menu()->actions().at(0)->icon().isNull());
}

TEST(WindowUtilities, ColoursAndCursorPoints) {
    test::ensureQtApplication();
    // Red is the low byte, then green, then blue: 33023 is 255 + 128 * 256 + 0 * 65536.
    EXPECT_EQ(INVRGB(33023), (std::array<int, 3>{255, 128, 0}));
    EXPECT_EQ(INVRGB(0xFFFFFF), (std::array<int, 3>{255, 255, 255}));
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->currentColor(), QColor(255, 128, 0));
        dialog->reject();
    });
    EXPECT_EQ(CAMBIACOLOR(nullptr, 33023), 33023u);
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setCurrentColor(QColor(1, 2, 3));
        dialog->accept();
    });
    // An accepted colour is packed the same way, 1 + 512 + 196608 = 197121; the cancelled dialog
    // above returned the number it was given.
    EXPECT_EQ(CAMBIACOLOR(nullptr, 33023), 1u + 2u * 256 + 3u * 65536);

    const QRect r(10, 20, 101, 51);
    const std::pair<const char*, QPoint> cases[] = {
        {"C", QPoint(60, 45)},   {"DA", QPoint(111, 20)}, {"ID", QPoint(10, 71)},
        {"DD", QPoint(111, 71)}, {"", QPoint(10, 20)},    {"XX", QPoint(10, 20)},
    };
    // The far edges lie at left plus width and top plus height, one beyond QRect's right() and
    // bottom(): 10 + 101 = 111 and 20 + 51 = 71. The centre uses whole halves, 10 + 50 and 20 +
    // 25, and an empty or unknown code gives the top left corner.
    for (const auto& [code, point] : cases) EXPECT_EQ(cursorPoint(r, code), point) << code;
}

// The pointer goes to the point of the window's rectangle on the screen: a
// field inside a window is found where the window stands, not at its place
// inside the window.
TEST(WindowUtilities, PoncursorPutsThePointerOnTheWindowOnTheScreen) {
    test::ensureQtApplication();
    FieldInWindow placed({300, 200, 400, 300}, {10, 20, 101, 21});
    QWidget& window = placed.window;
    QLineEdit& field = placed.field;
    const QPoint fieldCorner = field.mapToGlobal(QPoint(0, 0));
    // Were the field's screen corner equal to its place inside the window, a mix-up of the two
    // would go unnoticed.
    ASSERT_NE(fieldCorner, QPoint(10, 20));
    // The window rows use frameGeometry(), so the frame counts as part of a top-level window.
    // QRect's bottom is the last row inside, hence the extra 1 for the bottom edge.
    const struct {
        const char* what;
        QWidget* target;
        const char* code;
        QPoint point;
    } cases[] = {
        {"field centre", &field, "C", fieldCorner + QPoint(50, 10)},
        {"field bottom right", &field, "DD", fieldCorner + QPoint(101, 21)},
        {"field top left", &field, "", fieldCorner},
        {"window top left", &window, "", window.frameGeometry().topLeft()},
        {"window bottom left", &window, "ID", window.frameGeometry().bottomLeft() + QPoint(0, 1)},
    };
    for (const auto& c : cases) {
        PONCURSOR(c.target, c.code);
        EXPECT_EQ(QCursor::pos(), c.point) << c.what;
    }
}

TEST(WindowUtilities, ClicksSelectionAndMainWindow) {
    test::ensureQtApplication();
    QPushButton button("x");
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    EXPECT_TRUE(MOUSECLICK(&button));
    // Pending events are handled before counting, so a click that was merely queued is counted
    // too.
    QApplication::processEvents();
    EXPECT_EQ(clicks, 1);

    QLineEdit edit("texto");
    edit.show();
    SLEPRIMERO(&edit);
    EXPECT_EQ(edit.selectedText(), "texto");

    QWidget main;
    main.show();
    // This test has set no main window yet; the call just has to return.
    VISUALIZASHELL(false);
    setMainWindow(&main);
    VISUALIZASHELL(false);
    EXPECT_TRUE(main.isMinimized());
    VISUALIZASHELL(true);
    EXPECT_FALSE(main.isMinimized());
    // The main window is a local object, so its address is withdrawn before it is destroyed and
    // later tests cannot reach it.
    setMainWindow(nullptr);
}

}  // namespace
}  // namespace vyr::common
