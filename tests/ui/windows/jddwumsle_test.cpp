/*
 * Drives a keyboard-navigated dialog with simulated key presses and checks where the focus lands,
 * when the dialog closes and how often it saves. Small subclasses of the dialog build the fields
 * and override its hooks to count saves and record names, so the tests observe the outcome without
 * real storage. Each test builds its dialog, sets any options, then runs SETUP, shows the window
 * and waits for it to become active before sending keys. That order matters because options and
 * fields have to be in place by the first show.
 */
#include "ui/windows/jddwumsle.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "support/scripted_user_interface.h"
#include "support/windows/qt_application.h"
#include "ui/windows/umsle.h"

using vyr::platform::ControlKind;
using vyr::platform::DialogTemplate;
using vyr::test::ScriptedUserInterface;
namespace ui = vyr::ui;

namespace {

// A keyboard-navigated dialog with `fields` edits named F1, F2... and a push
// button after them.
DialogTemplate fieldsTable(int fields) {
    DialogTemplate t;
    t.name = "Nav";
    t.caption = "Nav";
    t.width = 160;
    // Rows are 16 apart, so three fields sit at y 4, 20 and 36, the button at 52 ends at 66, and
    // the height is 68. Zero fields still leave room for the button, which ends at 18 of 20.
    t.height = 20 + 16 * fields;
    // Field ids start at 101 and the button has 200, so ids stay distinct up to 99 fields.
    for (int i = 1; i <= fields; ++i)
        t.controls.push_back(
            {100 + i, ControlKind::Edit, "F" + std::to_string(i), 10, 4 + 16 * (i - 1), 100, 12});
    t.controls.push_back({200, ControlKind::Button, "BOTON", 10, 4 + 16 * fields, 50, 14, "Otro"});
    return t;
}

class NavDialog : public ui::JDDWUMSLE {
public:
    explicit NavDialog(int fields) : ui::JDDWUMSLE(nullptr, fieldsTable(fields)) {
        // Reaches only the edits that exist at construction; one added later needs its own
        // routeNavigationKeys call.
        for (QLineEdit* e : findChildren<QLineEdit*>()) ui::routeNavigationKeys(e);
    }
    std::vector<std::string> after;  // TRASPULSARENTER names
    int writes = 0;

    QLineEdit* field(int n) { return control<QLineEdit>("F" + std::to_string(n)); }

protected:
    // Returning true reports a successful save, so an accepted dialog can close; the counter
    // separates accepting from cancelling.
    bool GRABADATOS_() override {
        ++writes;
        return true;
    }
    void TRASPULSARENTER(const std::string& name) override { after.push_back(name); }
};

class Navigation : public ::testing::Test {
protected:
    // Qt needs an application object before any widget is created, and SetUp runs ahead of each
    // test body.
    void SetUp() override { vyr::test::ensureQtApplication(); }

    void open(NavDialog& d) {
        d.SETUP(5);
        d.show();
        d.activateWindow();
        // Waits because setFocus gives real keyboard focus only inside an active window.
        // ASSERT_TRUE also requires this helper to return void.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    ScriptedUserInterface scripted;
};

TEST_F(Navigation, KeysMoveBetweenFieldsAndTheLastOneAccepts) {
    struct Step {
        int from;  // field holding the focus
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* focusAfter;  // objectName, or "" when the dialog ended
    };
    struct Case {
        const char* name;
        int fields;
        std::vector<Step> steps;
        // Expected total of saves once all steps of the case have run.
        int writes;
    };
    const Case cases[] = {
        {"enter, tab and down go forward",
         3,
         {{1, Qt::Key_Return, Qt::NoModifier, "F2"},
          {2, Qt::Key_Tab, Qt::NoModifier, "F3"},
          {1, Qt::Key_Down, Qt::NoModifier, "F2"}},
         0},
        {"shift+tab and up go back, not past the first",
         3,
         {{3, Qt::Key_Backtab, Qt::ShiftModifier, "F2"},
          {2, Qt::Key_Up, Qt::NoModifier, "F1"},
          {1, Qt::Key_Backtab, Qt::ShiftModifier, "F1"},
          {1, Qt::Key_Up, Qt::NoModifier, "F1"}},
         0},
        {"tab in the last field accepts like enter", 3, {{3, Qt::Key_Tab, Qt::NoModifier, ""}}, 1},
        {"enter in the last field accepts", 3, {{3, Qt::Key_Enter, Qt::KeypadModifier, ""}}, 1},
        {"down in the last field leaves the fields",
         3,
         {{3, Qt::Key_Down, Qt::NoModifier, "BOTON"}},
         0},
        {"one field: tab accepts", 1, {{1, Qt::Key_Tab, Qt::NoModifier, ""}}, 1},
        {"one field: up and shift+tab stay",
         1,
         {{1, Qt::Key_Up, Qt::NoModifier, "F1"}, {1, Qt::Key_Backtab, Qt::ShiftModifier, "F1"}},
         0},
        {"one field: down moves on", 1, {{1, Qt::Key_Down, Qt::NoModifier, "BOTON"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per case starts the save count at zero and undoes the closing done by an
        // earlier case.
        NavDialog d(c.fields);
        open(d);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.from);
            // Each step places the focus itself, so it need not continue from the previous one:
            // the first case goes from F3 back to field 1 for its Down key.
            d.field(s.from)->setFocus();
            QTest::keyClick(d.field(s.from), s.key, s.mods);
            // An empty string starts with the terminating zero, so it selects the closed-dialog
            // branch. Such a step belongs last in its case, as later ones need a visible dialog.
            if (*s.focusAfter) {
                ASSERT_TRUE(d.isVisible());
                ASSERT_TRUE(d.focusWidget());
                EXPECT_EQ(d.focusWidget()->objectName().toStdString(), s.focusAfter);
            } else {
                EXPECT_FALSE(d.isVisible());
            }
        }
        EXPECT_EQ(d.writes, c.writes);
    }
}

TEST_F(Navigation, AfterEnterHookFollowsEveryMoveButNotTheAccept) {
    NavDialog d(2);
    open(d);
    QTest::keyClick(d.field(1), Qt::Key_Up);  // moves nothing, still reported
    QTest::keyClick(d.field(1), Qt::Key_Return);
    // The hook gets the field where the key was pressed, not the destination: Return moves from F1
    // to F2 yet reports F1.
    EXPECT_EQ(d.after, (std::vector<std::string>{"F1", "F1"}));
    QTest::keyClick(d.field(2), Qt::Key_Return);
    EXPECT_EQ(d.after.size(), 2u);
    EXPECT_EQ(d.writes, 1);
}

TEST_F(Navigation, FirstShowFocusesTheInitialField) {
    NavDialog d(3);
    // Counted from 1, so 2 means F2. It is set before open because the first show applies it.
    d.NCAMPOINICIAL = 2;
    open(d);
    ASSERT_EQ(d.ACAMPOS().size(), 3u);
    EXPECT_EQ(d.focusWidget(), d.field(2));
}

TEST_F(Navigation, EscCancelsAfterTheQuestion) {
    // One answer per Esc, used in order: No keeps the dialog open, Yes closes it without saving.
    scripted.answer(vyr::platform::UserInterface::Answer::No)
        .answer(vyr::platform::UserInterface::Answer::Yes);
    NavDialog d(2);
    d.CONMENSCANCELAR();
    open(d);
    QTest::keyClick(d.field(2), Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    QTest::keyClick(d.field(2), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(scripted.texts(ScriptedUserInterface::What::AskYesNoCancel).size(), 2u);
    EXPECT_EQ(d.writes, 0);
}

TEST_F(Navigation, AFieldMadeAfterTheFirstShowIsNotNavigated) {
    NavDialog d(2);
    open(d);
    // Routed like the other edits, so the time of its creation is the only difference under test.
    // The dialog is its parent and deletes it.
    auto* late = new QLineEdit(&d);
    late->setObjectName("LATE");
    ui::routeNavigationKeys(late);
    late->show();
    late->setFocus();
    QTest::keyClick(late, Qt::Key_Return);
    QTest::keyClick(late, Qt::Key_Tab);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.writes, 0);
    EXPECT_EQ(d.focusWidget(), late);
    // Other keys still type.
    QTest::keyClicks(late, "abc");
    EXPECT_EQ(late->text(), "abc");
}

}  // namespace

namespace {

// Masked fields of a navigated dialog hand over the navigation keys and keep
// the others.
class MaskedNav : public ui::JDDWUMSLE {
public:
    // The table supplies just the button; both masked fields are created here, ahead of SETUP and
    // the first show, so they take part in the navigation. As children of the dialog they are
    // freed with it.
    MaskedNav() : ui::JDDWUMSLE(nullptr, fieldsTable(0)) {
        first = new ui::UMSLE(this);
        first->setObjectName("CANTIDAD");
        first->TYPE('N');
        first->PICTURE("999.99");
        first->VALUE__(0.0);
        second = new ui::UMSLE(this);
        second->setObjectName("NOTA");
        second->PICTURE("!!!!");
        second->VALUE__(vyr::runtime::Value(""));
    }
    ui::UMSLE* first;
    ui::UMSLE* second;
    int writes = 0;

protected:
    bool GRABADATOS_() override {
        ++writes;
        return true;
    }
};

TEST_F(Navigation, MaskedFieldsRouteTheNavigationKeys) {
    MaskedNav d;
    d.SETUP(5);
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    ASSERT_EQ(d.ACAMPOS().size(), 2u);
    EXPECT_EQ(d.focusWidget(), d.first);
    // Typing into a mask depends on the cursor position, so it is fixed at the start first.
    d.first->setCursorPosition(0);
    QTest::keyClicks(d.first, "5");
    QTest::keyClick(d.first, Qt::Key_Down);
    EXPECT_EQ(d.focusWidget(), d.second);
    d.second->setCursorPosition(0);
    QTest::keyClicks(d.second, "ab");
    // The picture turns typed letters into capitals. Only the first two characters are compared,
    // leaving the rest of the four-place mask out of the check.
    EXPECT_EQ(d.second->text().left(2), "AB");
    QTest::keyClick(d.second, Qt::Key_Up);
    EXPECT_EQ(d.focusWidget(), d.first);
    QTest::keyClick(d.first, Qt::Key_Tab);
    // The first Tab moved on to the last field, so this one accepts and produces the single save.
    QTest::keyClick(d.second, Qt::Key_Tab);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.writes, 1);
    // The field outlives the closing of the window, so its value can still be read: 5 typed over
    // the initial 0.0.
    EXPECT_EQ(d.first->VALUE().asNumber(), 5);
}

}  // namespace
