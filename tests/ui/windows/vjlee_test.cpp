/*
 * Exercises the small input dialogs for a text, number, date or memo. Some tests call the blocking
 * functions, and then the code that plays the user has to be registered before the call, since the
 * call returns only when the dialog closes. Others build a VJLEE directly, give it SETUP and then
 * a value, and send it toolbar commands. The results separate two questions: whether the dialog
 * was accepted, and whether what it holds is a valid value.
 */
#include "ui/windows/vjlee.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "../program_forms.h"
#include "support/scripted_user_interface.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/desformatea.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/framework.h"
#include "ui/windows/jtoolbar.h"
#include "whole_text.h"

using vyr::runtime::Date;
using vyr::runtime::Value;
using vyr::ui::VJLEE;
namespace ui = vyr::ui;

namespace {

class InputDialogs : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    vyr::test::ProgramForms forms_;
};

TEST_F(InputDialogs, TextAcceptedWithEnterOrCancelledWithEscape) {
    // An ASSERT inside this handler leaves only the handler, not the test, so the call below still
    // has to come back by itself or through the dialog.
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Título"));
        const auto* prompt = d->findChild<QLabel*>(QStringLiteral("FT"));
        EXPECT_EQ(prompt->text(), QStringLiteral("Nombre :"));
        // The prompt in the captions' dark blue.
        EXPECT_EQ(prompt->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        // The field is filled with blanks up to its length of 10. The caret is put at 3, right
        // behind "Ana", so that the typed text follows the name; the blanks at the end are gone
        // from the returned value.
        EXPECT_EQ(d->field()->text(), QStringLiteral("Ana       "));
        d->field()->setCursorPosition(3);
        QTest::keyClicks(d->field(), " Mª");
        QTest::keyClick(d->field(), Qt::Key_Return);
    });
    // Strings passed to and from the dialogs have one byte per character: \xED is the "í" of the
    // title and \xAA the "ª" just typed, while the widgets hold Unicode.
    EXPECT_EQ(ui::LEETEXTO(nullptr, "T\xEDtulo", "Nombre :", "Ana", 10, "?"), "Ana M\xAA");

    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        QTest::keyClicks(d->field(), "xyz");
        QTest::keyClick(d->field(), Qt::Key_Escape);
    });
    // Cancelling returns the last argument, neither the proposed "Ana" nor the typed "xyz".
    EXPECT_EQ(ui::LEETEXTO(nullptr, "T", "P", "Ana", 10, "sin cambio"), "sin cambio");
}

TEST_F(InputDialogs, TabAcceptsAndAltKeysRunTheirCommands) {
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<VJLEE*>(w);
        QTest::keyClick(d->field(), Qt::Key_Tab);
    });
    EXPECT_EQ(ui::LEETEXTO(nullptr, "T", "P", "uno", 10, "?"), "uno");

    VJLEE d(nullptr);
    d.SETUP(false, "T", "P", 'C', 10, 0);
    d.CADENA(Value("dos"));
    d.show();
    // The key is sent to the dialog and not to its field, so the command has to be found by the
    // window. A cancelled dialog has a nil result, although "dos" is still what it was given.
    QTest::keyClick(&d, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(d.CANCELADO());
    EXPECT_TRUE(d.RESULTADO().isNil());
}

TEST_F(InputDialogs, NumberAcceptedAsZeroIsNotValid) {
    VJLEE d(nullptr);
    d.SETUP(false, "T", "N\xFAmero :", 'N', 8, 0);
    d.CADENA(Value(0.0));
    d.MENUCOMMAND(1);
    // Accepting tells only how the dialog was closed. A zero is accepted and still not valid, so a
    // caller that needs a number has to ask VALIDO().
    EXPECT_TRUE(d.ACEPTADO());
    EXPECT_FALSE(d.VALIDO());

    VJLEE typed(nullptr);
    typed.SETUP(false, "T", "Importe :", 'N', 10, 2);
    // Typing starts at the left of the empty number field. The comma is the decimal sign, so
    // "1234,5" becomes 1234.5.
    typed.field()->setCursorPosition(0);
    QTest::keyClicks(typed.field(), "1234,5");
    typed.MENUCOMMAND(1);
    EXPECT_TRUE(typed.VALIDO());
    EXPECT_EQ(typed.NUMERO(), Value(1234.5));
}

TEST_F(InputDialogs, DateResultAndUnreadableDate) {
    VJLEE d(nullptr);
    d.SETUP(false, "T", "Fecha :", 'D', 8, 0);
    d.FECHA(Date::fromYmd(2026, 2, 14));
    d.MENUCOMMAND(1);
    EXPECT_EQ(d.FECHA(), Value(Date::fromYmd(2026, 2, 14)));

    VJLEE empty(nullptr);
    empty.SETUP(false, "T", "Fecha :", 'D', 8, 0);
    empty.MENUCOMMAND(1);
    // A date field left blank behaves like the zero above: the dialog closes as accepted, without
    // a valid value.
    EXPECT_TRUE(empty.ACEPTADO());
    EXPECT_FALSE(empty.VALIDO());
}

// The date prompts of the ContaPlus entry import: the field shows the
// proposed date selected, the user types over it and presses Enter.
struct TypedDate {
    const char* typed;
    Date date;
};

// The parameter is passed to ProgramForms in each test, so every prompt runs with dates displayed
// both with and without the century.
class DatePrompt : public InputDialogs, public ::testing::WithParamInterface<bool> {
protected:
    // Runs the prompt, acting on it once it is active with the focus in its
    // field; answers the dialog.
    static void ask(VJLEE& d, const std::function<void(VJLEE*)>& act) {
        d.SETUP(false, "Asientos a importar desde ContaPLUS", "Desde Fecha :", 'D', 8, 0);
        d.FECHA(Date::fromYmd(2026, 12, 17));
        // The handler captures by reference, which holds because exec() does not return to ask()
        // until the dialog has closed.
        vyr::test::whenModalShows([&](QWidget* w) {
            auto* shown = qobject_cast<VJLEE*>(w);
            ASSERT_NE(shown, nullptr);
            shown->activateWindow();
            // A field gets the focus only in an active window, so the activation is waited for
            // before any key is sent.
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            EXPECT_TRUE(shown->field()->hasFocus());
            act(shown);
            // If the action leaves the dialog open, it is closed here; otherwise exec() would
            // never return and the test would hang.
            if (shown->isVisible()) shown->reject();
        });
        d.exec();
    }
};

TEST_P(DatePrompt, TypedYearKeepsItsCenturyWhateverTheDisplayOfDates) {
    vyr::test::ProgramForms display(GetParam());
    // The day comes first, so "01/02/25" is 1 February. A year typed with four digits is kept,
    // 1925 included, even when dates are displayed without the century; the two-digit 25 is read
    // as 2025.
    const TypedDate cases[] = {
        {"01/01/2025", Date::fromYmd(2025, 1, 1)},
        {"31/12/1925", Date::fromYmd(1925, 12, 31)},
        {"01/02/25", Date::fromYmd(2025, 2, 1)},
    };
    for (const TypedDate& c : cases) {
        VJLEE d(nullptr);
        ask(d, [&](VJLEE* shown) {
            QTest::keyClicks(shown->field(), c.typed);
            QTest::keyClick(shown->field(), Qt::Key_Return);
        });
        EXPECT_TRUE(d.ACEPTADO()) << c.typed;
        EXPECT_EQ(d.FECHA(), Value(c.date)) << c.typed;
    }
}

TEST_P(DatePrompt, AnUnreadableDateClosesThePromptWithoutAValidDate) {
    vyr::test::ProgramForms display(GetParam());
    // Has to exist before the prompt runs, so that a message shown while accepting would be
    // recorded and the last check could see it.
    vyr::test::ScriptedUserInterface scripted;
    VJLEE d(nullptr);
    ask(d, [&](VJLEE* shown) {
        QTest::keyClicks(shown->field(), "31/02/25");
        QTest::keyClick(shown->field(), Qt::Key_Return);
        // Checked inside the action because ask() closes a dialog that is still open, which would
        // hide the difference afterwards. There is no 31 February, and Enter closes the prompt all
        // the same.
        EXPECT_FALSE(shown->isVisible());
    });
    EXPECT_TRUE(d.ACEPTADO());
    EXPECT_FALSE(d.VALIDO());
    EXPECT_EQ(d.FECHA(), Value(Date()));
    EXPECT_TRUE(scripted.texts(vyr::test::ScriptedUserInterface::What::Message).empty());
}

INSTANTIATE_TEST_SUITE_P(Display, DatePrompt, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithCentury" : "WithoutCentury";
                         });

TEST_F(InputDialogs, DateFieldShowsAWholeFourDigitYearDate) {
    VJLEE d(nullptr);
    d.SETUP(false, "Asientos a importar desde ContaPLUS", "Desde Fecha :", 'D', 8, 0);
    d.FECHA(Date::fromYmd(2028, 8, 28));
    d.show();
    // SETUP is given a length of 8, but the date with its whole year takes 10 characters, so the
    // width has to come from the field's template.
    EXPECT_GE(d.field()->width(), d.field()->templateWidth());
    EXPECT_EQ(d.field()->text(), QStringLiteral("28/08/2028"));
    EXPECT_TRUE(vyr::test::showsWholeText(d.field()));
    EXPECT_TRUE(vyr::test::grabToArtifact(&d, QStringLiteral("vjlee_fecha")));
}

// A parent window that can also search. The flag of the answer says whether something was found,
// and the counter shows that the dialog did ask.
struct Searcher : QWidget, ui::JLeeSearchOwner {
    std::pair<bool, std::string> answer{true, "hallado"};
    int asked = 0;
    std::pair<bool, std::string> JLEEBUSCAR(VJLEE&) override {
        ++asked;
        return answer;
    }
};

TEST_F(InputDialogs, SearchButtonAsksTheOwner) {
    Searcher owner;
    VJLEE d(&owner);
    d.SETUP(true, "T", "P", 'C', 10, 0);
    EXPECT_NE(d.toolbar()->commandAction(3), nullptr);
    d.MENUCOMMAND(3);
    // A found text replaces the field's content and is filled up to 10 characters. In the second
    // search the flag is false: the owner is asked again, but "otro" is ignored and the earlier
    // text stays.
    EXPECT_EQ(d.field()->text(), QStringLiteral("hallado   "));
    owner.answer = {false, "otro"};
    d.MENUCOMMAND(3);
    EXPECT_EQ(owner.asked, 2);
    EXPECT_EQ(d.field()->text(), QStringLiteral("hallado   "));

    // The owner can still search, but the first argument of SETUP is false, and that alone leaves
    // the button out.
    VJLEE plain(&owner);
    plain.SETUP(false, "T", "P", 'C', 10, 0);
    EXPECT_EQ(plain.toolbar()->commandAction(3), nullptr);
}

TEST_F(InputDialogs, CalculatorIsBoundToNumberFieldsOnly) {
    std::vector<QWidget*> bound;
    auto saved = ui::frameworkServices().calculator;
    // The service is shared by the program and this replacement refers to a local list, so the
    // saved one has to be back before the test ends. The number dialog passes its field; the text
    // dialog passes null, which opens the calculator without a field to write to.
    ui::frameworkServices().calculator = [&](QWidget*, QWidget* field) { bound.push_back(field); };
    VJLEE number(nullptr);
    number.SETUP(false, "T", "P", 'N', 8, 2);
    number.MENUCOMMAND(7300);
    VJLEE text(nullptr);
    text.SETUP(false, "T", "P", 'C', 8, 0);
    text.MENUCOMMAND(7300);
    ui::frameworkServices().calculator = saved;
    EXPECT_EQ(bound, (std::vector<QWidget*>{number.field(), nullptr}));
}

TEST_F(InputDialogs, WidthFollowsFieldWithinToolbarAndScreen) {
    VJLEE narrow(nullptr);
    narrow.SETUP(false, "T", "P", 'C', 8, 0);
    narrow.show();
    const int toolbarWidth = narrow.toolbar()->ANCHO();
    // The lower limit: a short field does not make the dialog narrower than its toolbar plus 30.
    // At the other end, 400 characters are cut to the width available on the screen.
    EXPECT_EQ(narrow.frameGeometry().width(), toolbarWidth + 30);

    VJLEE wide(nullptr);
    wide.SETUP(false, "T", "Texto largo :", 'C', 400, 0);
    wide.show();
    EXPECT_EQ(wide.frameGeometry().width(),
              QApplication::primaryScreen()->availableGeometry().width());

    VJLEE fits(nullptr);
    fits.SETUP(false, "T", "Concepto :", 'C', 40, 0);
    fits.AYUDA("Texto del concepto");
    fits.show();
    const QFontMetrics fm(fits.font());
    const int prompt = fm.horizontalAdvance(QStringLiteral("Concepto :"));
    const int edit = fm.horizontalAdvance(QLatin1Char('Z')) * 40;
    // Between the limits the width is the prompt, 40 times the width of a "Z", and 26 pixels more.
    // Of those, 16 lie between the prompt's width and the field's start, which leaves 10 after the
    // field.
    EXPECT_EQ(fits.frameGeometry().width(), std::max(edit + prompt + 26, toolbarWidth + 30));
    EXPECT_EQ(fits.field()->x(), prompt + 16);
    EXPECT_EQ(fits.field()->width(), edit);
    EXPECT_TRUE(vyr::test::grabToArtifact(&fits, QStringLiteral("vjlee")));
}

TEST_F(InputDialogs, PositionIsFromTheOwnersCorner) {
    QWidget owner;
    owner.setGeometry(100, 80, 500, 300);
    owner.show();
    VJLEE d(&owner);
    d.SETUP(false, "T", "P", 'C', 8, 0);
    d.POSICION(QPoint(20, 30));
    d.show();
    // Both corners are those of the window frames, so title bars and borders do not enter into the
    // offset.
    EXPECT_EQ(d.frameGeometry().topLeft(), owner.frameGeometry().topLeft() + QPoint(20, 30));
}

TEST_F(InputDialogs, MemoAcceptedTrimmedCancelledNothing) {
    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VJMEMO*>(w);
        ASSERT_NE(d, nullptr);
        d->notes()->setPlainText(QStringLiteral("   "));
        d->MENUCOMMAND(1);
    });
    // Blanks alone are trimmed to an empty text, which is still an answer. Only cancelling gives
    // nullopt, so a caller can tell an emptied memo from an abandoned one.
    EXPECT_EQ(ui::LEEMEMO(nullptr, "Notas", "antes"), std::optional<std::string>(""));
    EXPECT_TRUE(ui::GR_LEE.empty());

    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VJMEMO*>(w);
        EXPECT_EQ(ui::multiLineText(d->notes()), "l\xEDnea 1\r\nl\xEDnea 2");
        d->MENUCOMMAND(2);
    });
    EXPECT_EQ(ui::LEEMEMO(nullptr, "Notas", "l\xEDnea 1\r\nl\xEDnea 2"), std::nullopt);
}

TEST_F(InputDialogs, NotesDoubleClickEditsInTheLargeEditor) {
    QWidget window;
    auto* notes = new ui::MLENOTAS(&window);
    ui::setMultiLineText(notes, "uno");
    window.show();
    QString caption;
    vyr::test::whenModalShows([&](QWidget* w) {
        auto* d = qobject_cast<ui::VJMEMO*>(w);
        caption = d->windowTitle();
        d->MENUCOMMAND(2);
    });
    // A text edit receives the mouse in its viewport, so the double click is sent there. It opens
    // the large editor, and the caption is read only after the handler has cancelled it.
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    EXPECT_EQ(caption, QStringLiteral("Texto"));
    EXPECT_EQ(ui::multiLineText(notes), "uno");

    vyr::test::whenModalShows([](QWidget* w) {
        auto* d = qobject_cast<ui::VJMEMO*>(w);
        d->notes()->setPlainText(QStringLiteral(" dos\ntres "));
        d->MENUCOMMAND(1);
    });
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    // Accepting trims both ends and writes the line break as CR LF: " dos\ntres " comes back
    // without its outer blanks.
    EXPECT_EQ(ui::multiLineText(notes), "dos\r\ntres");
}

}  // namespace
