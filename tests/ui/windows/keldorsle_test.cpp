#include "ui/windows/keldorsle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cstdlib>

#include "../program_forms.h"
#include "common/number_signs.h"
#include "dbf/fieldspec.h"
#include "runtime/expression.h"
#include "runtime/symbol.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/pecalendar.h"

using vyr::runtime::Date;
using vyr::runtime::Value;
using vyr::ui::KELDORSLE;
using vyr::ui::SLEMIRAENTER;

namespace {

class Field : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    vyr::test::ProgramForms forms_;
};

struct Hooks : vyr::ui::KeldorsleOwner {
    int enters = 0, escapes = 0, escapeHook = 0;
    bool handlesEscape = false;
    std::vector<int> menu;
    bool ESCAPE() override {
        ++escapeHook;
        return handlesEscape;
    }
    void PULSADOENTER(KELDORSLE&) override { ++enters; }
    void PULSADOESCAPE() override { ++escapes; }
    void LANZAMENU(int command) override { menu.push_back(command); }
};

TEST_F(Field, KeysReachTheEngineAndTheValueFollows) {
    KELDORSLE f;
    f.TYPE('N');
    f.PICTURE("999.99");
    f.VALUE__(0.0);
    f.setCursorPosition(0);
    QTest::keyClicks(&f, "53,7");
    EXPECT_EQ(f.text(), QStringLiteral(" 53,70"));
    EXPECT_EQ(f.VALUE(), Value(53.7));
    // Backspace and Delete are the engine's, not the QLineEdit's.
    f.setCursorPosition(3);
    QTest::keyClick(&f, Qt::Key_Backspace);
    EXPECT_EQ(f.text(), QStringLiteral("  5,70"));  // the last integer digit goes
    EXPECT_EQ(f.cursorPosition(), 3);
}

// "1,5" typed in a quantity without decimals is not 15: the field keeps 1
// and beeps at the sign and the digit after it, saying nothing more.
TEST_F(Field, ADecimalSignInAFieldWithoutDecimalsIsRefusedWithABeep) {
    KELDORSLE f;
    f.TYPE('N');
    f.PICTURE("99,999,999");
    f.VALUE__(0.0);
    f.show();
    f.setFocus();
    f.setCursorPosition(0);
    QTest::keyClicks(&f, "1,5");
    EXPECT_EQ(f.VALUE(), Value(1.0));
    EXPECT_EQ(f.engine().beeps(), 2);
    EXPECT_FALSE(QToolTip::isVisible());
}

// A click puts the caret where it lands, in an empty field as in a filled
// one: typing starts there (what the engine then does with the keys is
// MaskedClick's).
TEST_F(Field, AClickLeavesTheCaretWhereItLands) {
    const struct {
        char type;
        int length;
        int decimals;
    } fields[] = {{'C', 30, 0}, {'D', 8, 0}, {'N', 12, 2}};
    for (const auto& c : fields) {
        for (double share : {0.1, 0.5, 0.9}) {
            SCOPED_TRACE(std::string(1, c.type) + " at " + std::to_string(share));
            // The click brings the focus in from another field, as in a
            // dialog.
            QWidget window;
            QLineEdit other(&window);
            KELDORSLE f(&window);
            f.setGeometry(0, 30, 200, 24);
            f.FIELDSPEC(vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("CAMPO")),
                                            c.type, c.length, c.decimals));
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QApplication::setActiveWindow(&window);
            other.setFocus();
            const QPoint at(int(share * f.width()), 12);
            const int landing = f.cursorPositionAt(at);
            QTest::mouseClick(&f, Qt::LeftButton, {}, at);
            EXPECT_TRUE(f.hasFocus());
            EXPECT_EQ(f.cursorPosition(), landing);
            EXPECT_EQ(f.engine().caret(), landing + 1);
        }
    }
}

TEST_F(Field, InputMethodTextIsTypedThroughTheTemplate) {
    KELDORSLE f;
    f.PICTURE("!!!!");
    f.VALUE__(Value(""));
    f.setCursorPosition(0);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("añ1"));
    QApplication::sendEvent(&f, &commit);
    EXPECT_EQ(f.text(), QStringLiteral("AÑ1 "));
}

TEST_F(Field, ClipboardCutAndPasteGoThroughTheEngine) {
    KELDORSLE f;
    f.TYPE('N');
    f.PICTURE("999,999.99");
    f.VALUE__(0.0);
    QApplication::clipboard()->setText(QStringLiteral("1234,5"));
    f.setCursorPosition(0);
    QTest::keyClick(&f, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.VALUE(), Value(1234.5));

    KELDORSLE t;
    t.PICTURE("XXXXX");
    t.VALUE__(Value("abcde"));
    t.setSelection(1, 2);
    QTest::keyClick(&t, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("bc"));
    EXPECT_EQ(t.text(), QStringLiteral("ade  "));
}

TEST_F(Field, ControlKeysThatEditLeaveTheTemplateWhole) {
    // The line edit's own word and line deletions would cut the text short
    // of its template; a masked field leaves them out. Moving keys still act.
    for (QKeySequence::StandardKey key :
         {QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord,
          QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine}) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(key);
        if (bindings.isEmpty()) continue;
        const QKeyCombination combination = bindings.first()[0];
        KELDORSLE f;
        f.TYPE('N');
        f.PICTURE("999.99");
        f.VALUE__(12.5);
        f.setCursorPosition(3);
        QTest::keyClick(&f, combination.key(), combination.keyboardModifiers());
        EXPECT_EQ(f.text(), QStringLiteral(" 12,50")) << bindings.first().toString().toStdString();
        EXPECT_EQ(f.VALUE(), Value(12.5));
    }
    KELDORSLE t;
    t.PICTURE("XXXXXXX");
    t.VALUE__(Value("uno dos"));
    t.setCursorPosition(0);
    QTest::keyClick(&t, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_GT(t.cursorPosition(), 0);
    EXPECT_EQ(t.text(), QStringLiteral("uno dos"));
}

TEST_F(Field, AltGrCharactersAreTypedThroughTheTemplate) {
    // Some systems report AltGr as Ctrl+Alt: "@" and "€" typed that way go
    // through the template like any other character.
    const auto altGr = [](KELDORSLE& f, Qt::Key key, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier | Qt::AltModifier, text);
        QApplication::sendEvent(&f, &press);
    };
    KELDORSLE t;
    t.PICTURE("XXXX");
    t.VALUE__(Value("    "));
    t.setCursorPosition(0);
    altGr(t, Qt::Key_2, QStringLiteral("@"));
    altGr(t, Qt::Key_E, QStringLiteral("\u20AC"));
    EXPECT_EQ(t.text(), QStringLiteral("@\u20AC  "));
    EXPECT_EQ(t.VALUE(), Value("@\x80  "));

    KELDORSLE n;
    n.TYPE('N');
    n.PICTURE("999.99");
    n.VALUE__(12.5);
    n.setCursorPosition(1);
    altGr(n, Qt::Key_2, QStringLiteral("@"));
    EXPECT_EQ(n.text(), QStringLiteral(" 12,50"));
    EXPECT_EQ(n.VALUE(), Value(12.5));
}

TEST_F(Field, DroppedTextCannotBypassTheTemplate) {
    // A drop would let the QLineEdit insert text the template refuses: a
    // number field must not take letters nor grow past its template.
    KELDORSLE f;
    f.TYPE('N');
    f.PICTURE("999.99");
    f.VALUE__(12.5);
    QMimeData data;
    data.setText(QStringLiteral("abc"));
    const QPointF at(2, f.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f, &drop);
    EXPECT_EQ(f.text(), QStringLiteral(" 12,50"));
    EXPECT_EQ(f.VALUE(), Value(12.5));
}

TEST_F(Field, EscapeGoesToTheOwnerOrOnToTheDialog) {
    Hooks hooks;
    QDialog dialog;
    auto* f = new KELDORSLE(&dialog);
    f->PICTURE("XXX");
    f->setOwnerHooks(&hooks);
    dialog.show();
    f->setFocus();
    hooks.handlesEscape = true;
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(hooks.escapeHook, 1);
    EXPECT_TRUE(dialog.isVisible());
    hooks.handlesEscape = false;
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());  // the dialog's own Escape
}

TEST_F(Field, SlemiraenterHandsEnterTabShiftTabAndEscapeToItsOwner) {
    Hooks hooks;
    QWidget window;
    auto* f = new SLEMIRAENTER(&window);
    auto* next = new KELDORSLE(&window);
    f->PICTURE("XXX");
    f->setOwnerHooks(&hooks);
    window.show();
    f->setFocus();
    QTest::keyClick(f, Qt::Key_Return);
    QTest::keyClick(f, Qt::Key_Tab);
    QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(f, Qt::Key_Escape);
    EXPECT_EQ(hooks.enters, 3);
    EXPECT_EQ(hooks.escapes, 1);
    EXPECT_FALSE(next->hasFocus());
}

TEST_F(Field, ReadOnlyDateFieldTakesDateKeysButNotTheMouse) {
    KELDORSLE f;
    f.FIELDSPEC(vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("D8")), 'D', 8, 0));
    f.TEXTVALUE("31/01/2026");
    f.setReadOnly(true);
    QTest::keyClicks(&f, "m");
    EXPECT_EQ(f.text(), QStringLiteral("28/02/2026"));
    QTest::keyClicks(&f, "7");  // no typing in a read-only field
    EXPECT_EQ(f.text(), QStringLiteral("28/02/2026"));
    QTest::mouseClick(&f, Qt::RightButton);  // no calendar opens
    EXPECT_FALSE(f.LCALCULADORA());
}

TEST_F(Field, RightButtonOnADateOpensTheCalendarWhoseEnterWritesTheDate) {
    QWidget window;
    auto* f = new KELDORSLE(&window);
    f->FIELDSPEC(vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("D8")), 'D', 8, 0));
    f->TEXTVALUE("15/06/2026");
    window.show();
    QString seenCaption;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* popup = qobject_cast<vyr::ui::DLGPECALENDAR*>(w);
        ASSERT_NE(popup, nullptr);
        seenCaption = popup->windowTitle();
        EXPECT_EQ(popup->calendar()->CURRENTDATE(), Date::fromYmd(2026, 6, 15));
        QTest::keyClick(popup->calendar(), Qt::Key_Right);
        QTest::keyClick(popup->calendar(), Qt::Key_Return);
    });
    QTest::mouseClick(f, Qt::RightButton);
    EXPECT_EQ(seenCaption, QStringLiteral("Calendario"));
    EXPECT_EQ(f->text(), QStringLiteral("16/06/2026"));
    EXPECT_TRUE(f->LCALCULADORA());
    EXPECT_EQ(f->VALUE(), Value(Date::fromYmd(2026, 6, 16)));
}

TEST_F(Field, RightButtonOnATextWithoutMenuDoesNothing) {
    Hooks hooks;
    KELDORSLE f;
    f.PICTURE("XXX");
    f.setOwnerHooks(&hooks);
    QTest::mouseClick(&f, Qt::RightButton);
    EXPECT_TRUE(hooks.menu.empty());
    EXPECT_FALSE(f.LCALCULADORA());
}

TEST_F(Field, RightButtonOnATextWithMenuHandsTheChosenItemToTheOwner) {
    // The pop-up menus stay in the menu service's static storage until the
    // application object goes, which in tests it never does: the menu runs in
    // a child process that leaves without tearing static storage down.
    EXPECT_EXIT(
        {
            Hooks hooks;
            QWidget window;
            auto* f = new KELDORSLE(&window);
            f->PICTURE("XXXXXXXXXX");
            f->setOwnerHooks(&hooks);
            f->PONLANZAMENU({Value("{FACTURA}"), Value("{NOMBRE}"), Value("{PLANTILLA}")}, 1001);
            window.show();
            QTimer::singleShot(0, [] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || menu->actions().size() != 3) std::_Exit(2);
                menu->setActiveAction(menu->actions()[1]);
                QTest::keyClick(menu, Qt::Key_Return);
            });
            QTest::mouseClick(f, Qt::RightButton);
            std::_Exit(hooks.menu == std::vector<int>{1002} && !f->LCALCULADORA() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A text typed to the end of its field shows from its first letter once the
// focus leaves, and the caret is back after it when the focus returns.
TEST_F(Field, AFieldLeftShowsItsTextFromTheStart) {
    QWidget window;
    auto* f = new KELDORSLE(&window);
    auto* other = new KELDORSLE(&window);
    f->FIELDSPEC(
        vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("NOMBRE")), 'C', 30, 0));
    f->PICTURE("@!");
    f->VALUE__(Value(std::string(30, ' ')));
    f->resize(60, 24);
    window.show();
    QApplication::setActiveWindow(&window);
    f->setFocus();
    QTest::keyClicks(f, "CONSTRUCCIONES IBARRA");
    const int caret = f->cursorPosition();
    EXPECT_GT(caret, 0);
    other->setFocus();
    EXPECT_EQ(f->cursorPosition(), 0);
    f->setFocus();
    EXPECT_EQ(f->cursorPosition(), caret);
}

// Tab selects the amount's "0,00" as it enters; a credit typed over it keeps
// its every figure: -484 is -484,00, never -4,84; and an amount typed over
// the selected credit loses its sign.
TEST_F(Field, ACreditTypedOverTheAmountTabSelectedKeepsItsFigures) {
    for (const char* keys : {"-484", "-484,00", "484-"}) {
        SCOPED_TRACE(keys);
        QWidget window;
        auto* before = new KELDORSLE(&window);
        auto* amount = new KELDORSLE(&window);
        auto* after = new KELDORSLE(&window);
        amount->FIELDSPEC(
            vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("IMPORTE")), 'N', 15, 2));
        amount->PICTURE("99,999,999,999.99");
        amount->VALUE__(0.0);
        window.show();
        QApplication::setActiveWindow(&window);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(amount->hasFocus());
        EXPECT_EQ(amount->selectedText().trimmed(), QStringLiteral("0,00"));
        QTest::keyClicks(amount, keys);
        QTest::keyClick(amount, Qt::Key_Tab);
        EXPECT_TRUE(after->hasFocus());
        EXPECT_EQ(amount->engine().value().asNumber(), -484.0);
        EXPECT_EQ(amount->text().trimmed().toStdString(), "-484,00");
        // Back over the credit, an amount typed is what was typed.
        QTest::keyClick(after, Qt::Key_Backtab);
        ASSERT_TRUE(amount->hasFocus());
        QTest::keyClicks(amount, "1210");
        QTest::keyClick(amount, Qt::Key_Tab);
        EXPECT_EQ(amount->engine().value().asNumber(), 1210.0);
    }
}

TEST_F(Field, LosingFocusCommitsTheTypedValue) {
    QWidget window;
    auto* f = new KELDORSLE(&window);
    auto* other = new KELDORSLE(&window);
    f->TYPE('N');
    f->PICTURE("99999");
    f->VALUE__(0.0);
    window.show();
    QApplication::setActiveWindow(&window);
    f->setFocus();
    f->setCursorPosition(0);
    QTest::keyClicks(f, "42");
    other->setFocus();
    EXPECT_FALSE(f->engine().MODIFIED());
    EXPECT_EQ(f->engine().value(), Value(42.0));
}

}  // namespace
