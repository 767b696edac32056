/*
 * Drives the calculator window through its own widgets: keys typed in the display, clicks on named
 * buttons and calls to the grid handlers, with the outcome read from labels, the tape table, the
 * bound field or the clipboard. The fixture gives each test a tape path in a temporary directory,
 * and open() builds a window over it, so a second open() in the same test meets what the first one
 * left on disk. The last test checks the function that places the window from plain rectangles,
 * without opening a window.
 */
#include "ui/windows/vcalcudw.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <functional>
#include <vector>

#include "common/number_signs.h"
#include "dbf/fieldspec.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace ui = vyr::ui;

namespace {

// Member order matters: tape is built from dir, so dir has to be declared first. TearDown deletes
// the window before the members go, so the directory outlives the window that uses it.
class CalculatorWindow : public ::testing::Test {
protected:
    // A QApplication has to exist before any widget is created. The decimal sign is not part of
    // the window, so it is set for every test; amounts such as "1,21" and "25,00" depend on the
    // comma.
    void SetUp() override {
        vyr::test::ensureQtApplication();
        vyr::common::setDecimalSign(',');
    }
    // SETUP runs before show(), with the field the result goes back to, or null for a calculator
    // on its own. The window is remembered in a single pointer, so label() and type() act on the
    // one opened last.
    ui::VCALCUDW* open(QLineEdit* field = nullptr) {
        auto* w = new ui::VCALCUDW(tape);
        w->SETUP(field);
        w->show();
        window = w;
        return w;
    }
    void type(const char* keys) { QTest::keyClicks(window->displayWidget(), keys); }
    QString label(const char* name) { return window->control<QLabel>(name)->text(); }
    // The pointer turns null by itself if the window has already been destroyed on closing, and
    // deleting null does nothing, so this works for tests that close the window and for those that
    // leave it open.
    void TearDown() override { delete window.data(); }

    vyr::test::TempDir dir;
    std::filesystem::path tape = dir / "Calcu.dat";
    QPointer<ui::VCALCUDW> window;
};

TEST_F(CalculatorWindow, TypingCalculatesAndTerminarPutsTheResultOnTheClipboard) {
    open();
    EXPECT_EQ(window->control<QPushButton>("GRABAR")->text(), "Terminar");
    type("5+3");
    // The digit after the operator starts a new number, so the display holds only "3" while the
    // pending "+" is shown in its own label.
    EXPECT_EQ(window->displayWidget()->text(), "3");
    EXPECT_EQ(label("OPERACION"), "+");
    QTest::keyClick(window->displayWidget(), Qt::Key_Return);
    EXPECT_EQ(label("RESULTADO"), "8");
    // Return closes the calculation as "=" does: the last of these 12 records is the result, 8.
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 12);
    EXPECT_TRUE(vyr::test::grabToArtifact(window, "vcalcudw"));
    type("g");
    QApplication::processEvents();
    // Closing may hide the window or destroy it, so the pointer is tested first and either outcome
    // passes.
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "8");
    EXPECT_TRUE(std::filesystem::exists(tape));
}

TEST_F(CalculatorWindow, BoundFieldStartsTheDisplayAndTakesTheResult) {
    QLineEdit field;
    field.setText("100");
    open(&field);
    EXPECT_EQ(window->displayWidget()->text(), "100");
    // The field's 100 serves as the first operand. Backspace removes the 2 and leaves the
    // multiplication pending, so "3=" gives 100 x 3 = 300.
    type("x2");
    QTest::keyClick(window->displayWidget(), Qt::Key_Backspace);
    type("3=");
    vyr::test::clickButton(window, "GRABAR");
    EXPECT_EQ(field.text(), "300");
}

// The result of a division written into an amount field of a dialog:
// "12,5" is 12,5 there, not 12.
TEST_F(CalculatorWindow, AnAmountFieldTakesTheResultWithItsDecimals) {
    ui::KELDORSLE field;
    field.FIELDSPEC(
        vyr::dbf::FIELDSPEC(vyr::dbf::HYPERLABEL(vyr::runtime::Symbol("IMPORTE")), 'N', 12, 2));
    // With two decimals in the field's specification, 25 reaches the display as "25,00". Halved,
    // it returns as the value 12.5 and is shown as "12,50"; the text is trimmed because only the
    // digits matter here.
    field.VALUE__(25.0);
    open(&field);
    EXPECT_EQ(window->displayWidget()->text(), "25,00");
    type("/2=");
    vyr::test::clickButton(window, "GRABAR");
    EXPECT_EQ(field.VALUE(), vyr::runtime::Value(12.5));
    EXPECT_EQ(field.text().trimmed(), "12,50");
}

TEST_F(CalculatorWindow, CharactersItDoesNotKnowAreDropped) {
    open();
    type("12");
    // Letters with accents, AltGr characters and Ctrl characters, as the
    // keyboard sends them.
    const struct {
        // Key, modifiers and text are given separately because the events are built by hand: the
        // text need not be what the key code alone would give. Ctrl+V carries the control
        // character 0x16, not a "v".
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } keys[] = {{Qt::Key_Ntilde, Qt::NoModifier, "ñ"},
                {Qt::Key_unknown, Qt::GroupSwitchModifier, "€"},
                {Qt::Key_masculine, Qt::NoModifier, "º"},
                {Qt::Key_Q, Qt::NoModifier, "q"},
                {Qt::Key_V, Qt::ControlModifier, "\x16"}};
    for (const auto& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromUtf8(k.text));
        QApplication::sendEvent(window->displayWidget(), &press);
    }
    EXPECT_EQ(window->displayWidget()->text(), "12");
}

TEST_F(CalculatorWindow, EscapeLeavesTheTapeFileAlone) {
    open();
    type("7+");
    QTest::keyClick(window->displayWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    // Escape discards the pending 7+ without creating the tape. SALIR, further down, does write
    // it, and the third window then takes up the operation where it stood: "+" pending on 7.
    EXPECT_FALSE(std::filesystem::exists(tape));
    open();
    type("7+");
    vyr::test::clickButton(window, "SALIR");
    ASSERT_TRUE(std::filesystem::exists(tape));
    open();
    EXPECT_EQ(label("OPERACION"), "+");
    EXPECT_EQ(label("RESULTADO"), "7");
}

TEST_F(CalculatorWindow, FunctionKeysAreDefinedInTheirOwnMode) {
    open();
    EXPECT_FALSE(window->control<QPushButton>("F2")->isEnabled());
    // The same button enters the definition mode and leaves it. Inside, the display and the tape
    // give way to the edit fields, and its caption changes to "Fin".
    vyr::test::clickButton(window, "FDEF");
    auto* edit = window->control<QLineEdit>("EF2");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_FALSE(window->displayWidget()->isVisible());
    EXPECT_FALSE(window->tapeGrid()->isVisible());
    EXPECT_EQ(window->control<QPushButton>("FDEF")->text(), "Fin");
    EXPECT_TRUE(vyr::test::grabToArtifact(window, "vcalcudw_funciones"));
    QTest::keyClicks(edit, "total*1,21");
    // The field turns what is typed into capitals, so the word in the formula is stored as TOTAL.
    EXPECT_EQ(edit->text(), "TOTAL*1,21");
    vyr::test::clickButton(window, "FDEF");
    EXPECT_TRUE(window->displayWidget()->isVisible());
    EXPECT_TRUE(window->tapeGrid()->isVisible());
    EXPECT_FALSE(window->control(100)->isVisible());
    EXPECT_TRUE(window->control<QPushButton>("F2")->isEnabled());
    // TOTAL stands for the number in the display when the key is pressed: 200 * 1,21 = 242. The F2
    // button was disabled until this formula existed.
    type("200");
    QTest::keyClick(window->displayWidget(), Qt::Key_F2);
    EXPECT_EQ(window->displayWidget()->text(), "242");
}

TEST_F(CalculatorWindow, DoubleClickOnTheTapeResumesThere) {
    open();
    type("5+3=4+");
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 13);
    EXPECT_EQ(window->tapeTable().RECNO(), 13);
    // The handler works on the tape's current record, so the table is moved first. Resuming at
    // record 10 drops the three after it and restores that row's state, 5 with "+" pending,
    // instead of the later 4+.
    window->tapeTable().GOTO(10);
    window->GRIDDOBLECLICK(vyr::runtime::Symbol("HISTORICO"));
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 10);
    EXPECT_EQ(label("OPERACION"), "+");
    EXPECT_EQ(label("RESULTADO"), "5");
}

// Each calculation shows the tape from its last row with the active row put
// past the page, so no record is current until the grid paints again.
TEST_F(CalculatorWindow, TheTapeLeavesNoRowActiveAfterACalculation) {
    open();
    QApplication::processEvents();
    type("5+3=");
    const vyr::ui::GridCore& grid = window->tapeGrid()->core();
    EXPECT_EQ(grid.state().NFILAACTIVA, 11);
    EXPECT_EQ(grid.GETCURREC(), 0u);
    // The rows shown end at the tape's last row, the closing result.
    ASSERT_GE(grid.state().NFILASPAGINA, 1);
    // The index is the row number itself, without subtracting one, so this is the last row of the
    // page. The assertion above keeps a page without rows from becoming a wrong index.
    EXPECT_EQ(grid.state().AREGISTROS[std::size_t(grid.state().NFILASPAGINA)], 12u);
}

TEST_F(CalculatorWindow, KeysTypedOnTheTapeReachTheCalculator) {
    open();
    // The grid hands over characters and control keys through two handlers: 7, + and 2 go through
    // the first, Enter (13) through the second. The result and the record count have to match
    // those of a calculation typed in the display.
    window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), '7', 0, vyr::runtime::Symbol());
    window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), '+', 0, vyr::runtime::Symbol());
    window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), '2', 0, vyr::runtime::Symbol());
    window->GRIDTECLACONTROL(vyr::runtime::Symbol("HISTORICO"), 13);
    EXPECT_EQ(label("RESULTADO"), "9");
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 12);
}

// After a key of the window (and a key typed on the tape, and the end of
// the function editor) the display goes on at the end of its text, wherever
// its caret was.
TEST_F(CalculatorWindow, KeysLeaveTheCaretAtTheEndOfTheDisplay) {
    // These helpers return steps to be run later. The table of cases is built before any window is
    // open, so each step looks up the window when it runs, not when it is made.
    const auto caretAt = [this](int position) {
        return [this, position] { window->displayWidget()->setCursorPosition(position); };
    };
    const auto press = [this](const char* name) {
        return [this, name] { vyr::test::clickButton(window, QString::fromLatin1(name)); };
    };
    const auto typeIn = [this](const char* keys) { return [this, keys] { type(keys); }; };
    const auto onTape = [this](char c) {
        return [this, c] {
            window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), c, 0,
                                     vyr::runtime::Symbol());
        };
    };
    // The digits show where the caret ended. In "digit key after a click inside", 12 with the
    // caret at 1 takes the 3 in the middle, giving 132, and the 4 goes to the end: 1324. Had the
    // caret stayed behind the 3, the text would be 1342.
    const struct {
        const char* name;
        std::vector<std::function<void()>> steps;
        const char* display;
    } cases[] = {
        {"sign between digits",
         {press("UNO"), press("DOS"), press("SIGNO"), press("TRES")},
         "-123"},
        {"sign then a typed digit", {typeIn("12"), press("SIGNO"), typeIn("3")}, "-123"},
        {"decimals key after a click inside",
         {typeIn("12"), caretAt(1), press("DECIMALES"), typeIn("3")},
         "123"},
        {"digit key after a click inside",
         {typeIn("12"), caretAt(1), press("TRES"), typeIn("4")},
         "1324"},
        {"digit typed on the tape", {typeIn("12"), caretAt(1), onTape('3'), typeIn("4")}, "1324"},
        {"function editor left",
         {typeIn("12"), caretAt(1), press("FDEF"), press("FDEF"), typeIn("3")},
         "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        for (const auto& step : c.steps) step();
        EXPECT_EQ(window->displayWidget()->text(), QString::fromLatin1(c.display));
        EXPECT_EQ(window->focusWidget(), window->displayWidget());
        // Each case needs a fresh display, and the next open() overwrites the pointer, so the
        // window is deleted here and not left to TearDown.
        delete window.data();
    }
}

// The keys are flat; the currency keys break a name wider than themselves
// into lines at its blanks.
TEST_F(CalculatorWindow, FlatKeysAndCurrencyNamesOnTwoLines) {
    // The currency names and the rate are shared by the whole program. They are saved here and put
    // back as soon as the window is open; the captions checked below were taken while opening and
    // keep the test's names.
    const std::string main = vyr::common::MONEDAPRINCIPAL();
    const std::string second = vyr::common::MONEDASECUNDARIA();
    const double rate = vyr::common::CAMBIOMONEDAS();
    vyr::common::MONEDAS("Euros", "Dolares americanos", 1.1);
    open();
    vyr::common::MONEDAS(main, second, rate);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_TRUE(button->isFlat()) << button->objectName().toStdString();
    auto* pesetas = window->control<QPushButton>("PESETAS");
    auto* euros = window->control<QPushButton>("EUROS");
    // The main currency goes to PESETAS and the secondary one to EUROS, whatever the buttons are
    // called.
    EXPECT_EQ(pesetas->text(), "Euros");
    EXPECT_EQ(euros->text(), "Dolares\namericanos");
    const QFontMetrics metrics(euros->font());
    for (const QString& line : euros->text().split('\n'))
        EXPECT_LT(metrics.horizontalAdvance(line), euros->width()) << line.toStdString();
    EXPECT_TRUE(vyr::test::grabToArtifact(window, "vcalcudw_monedas"));
}

// Bound to a field on a screen taller than 760 pixels: as far right as the
// screen lets it, above the field when it fits there, else right below it.
TEST(CalculatorPlace, BesideItsField) {
    const QRect screen(0, 0, 1360, 860);
    const QSize size(300, 200);
    // The window is 300 wide, so its left edge can be at most 1360 - 300 = 1060. Above the field
    // it needs 200 pixels: a field at 200 leaves it at 0, one at 199 sends it below, to 199 + 20 =
    // 219. With a panel the limit is the work area's top: 229 - 200 = 29 is less than 30, so it
    // goes to 249. At a height of exactly 760 the field's corner is used as it is.
    const struct {
        const char* name;
        QRect screen;
        QRect field;
        QPoint at;
    } cases[] = {
        {"ends on the screen's last pixel", screen, {1060, 400, 80, 20}, {1060, 200}},
        {"one pixel past it", screen, {1061, 400, 80, 20}, {1060, 200}},
        {"room above, to the pixel", screen, {100, 200, 80, 20}, {100, 0}},
        {"one pixel short above", screen, {100, 199, 80, 20}, {100, 219}},
        {"work area below a top panel", {0, 30, 1360, 830}, {100, 229, 80, 20}, {100, 249}},
        {"small screen: the field's corner", {0, 0, 1024, 760}, {900, 700, 80, 20}, {900, 700}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::boundCalculatorPlace(c.screen, size, c.field), c.at);
    }
}

}  // namespace
