#include "ui/windows/vcalcudw.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "common/number_signs.h"
#include "dbf/fieldspec.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/keldorsle.h"

namespace ui = vyr::ui;

namespace {

class CalculatorWindow : public ::testing::Test {
protected:
    void SetUp() override {
        vyr::test::ensureQtApplication();
        vyr::common::setDecimalSign(',');
    }
    ui::VCALCUDW* open(QLineEdit* field = nullptr) {
        auto* w = new ui::VCALCUDW(tape);
        w->SETUP(field);
        w->show();
        window = w;
        return w;
    }
    void type(const char* keys) { QTest::keyClicks(window->displayWidget(), keys); }
    QString label(const char* name) { return window->control<QLabel>(name)->text(); }
    void TearDown() override { delete window.data(); }

    vyr::test::TempDir dir;
    std::filesystem::path tape = dir / "Calcu.dat";
    QPointer<ui::VCALCUDW> window;
};

TEST_F(CalculatorWindow, TypingCalculatesAndTerminarPutsTheResultOnTheClipboard) {
    open();
    EXPECT_EQ(window->control<QPushButton>("GRABAR")->text(), "Terminar");
    type("5+3");
    EXPECT_EQ(window->displayWidget()->text(), "3");
    EXPECT_EQ(label("OPERACION"), "+");
    QTest::keyClick(window->displayWidget(), Qt::Key_Return);
    EXPECT_EQ(label("RESULTADO"), "8");
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 12);
    EXPECT_TRUE(vyr::test::grabToArtifact(window, "vcalcudw"));
    type("g");
    QApplication::processEvents();
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "8");
    EXPECT_TRUE(std::filesystem::exists(tape));
}

TEST_F(CalculatorWindow, BoundFieldStartsTheDisplayAndTakesTheResult) {
    QLineEdit field;
    field.setText("100");
    open(&field);
    EXPECT_EQ(window->displayWidget()->text(), "100");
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
    vyr::test::clickButton(window, "FDEF");
    auto* edit = window->control<QLineEdit>("EF2");
    ASSERT_TRUE(edit->isVisible());
    EXPECT_FALSE(window->displayWidget()->isVisible());
    EXPECT_FALSE(window->tapeGrid()->isVisible());
    EXPECT_EQ(window->control<QPushButton>("FDEF")->text(), "Fin");
    EXPECT_TRUE(vyr::test::grabToArtifact(window, "vcalcudw_funciones"));
    QTest::keyClicks(edit, "total*1,21");
    EXPECT_EQ(edit->text(), "TOTAL*1,21");
    vyr::test::clickButton(window, "FDEF");
    EXPECT_TRUE(window->displayWidget()->isVisible());
    EXPECT_TRUE(window->tapeGrid()->isVisible());
    EXPECT_FALSE(window->control(100)->isVisible());
    EXPECT_TRUE(window->control<QPushButton>("F2")->isEnabled());
    type("200");
    QTest::keyClick(window->displayWidget(), Qt::Key_F2);
    EXPECT_EQ(window->displayWidget()->text(), "242");
}

TEST_F(CalculatorWindow, DoubleClickOnTheTapeResumesThere) {
    open();
    type("5+3=4+");
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 13);
    EXPECT_EQ(window->tapeTable().RECNO(), 13);
    window->tapeTable().GOTO(10);
    window->GRIDDOBLECLICK(vyr::runtime::Symbol("HISTORICO"));
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 10);
    EXPECT_EQ(label("OPERACION"), "+");
    EXPECT_EQ(label("RESULTADO"), "5");
}

TEST_F(CalculatorWindow, KeysTypedOnTheTapeReachTheCalculator) {
    open();
    window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), '7', 0, vyr::runtime::Symbol());
    window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), '+', 0, vyr::runtime::Symbol());
    window->GRIDTECLAPULSADA(vyr::runtime::Symbol("HISTORICO"), '2', 0, vyr::runtime::Symbol());
    window->GRIDTECLACONTROL(vyr::runtime::Symbol("HISTORICO"), 13);
    EXPECT_EQ(label("RESULTADO"), "9");
    EXPECT_EQ(window->tapeTable().RECCOUNT(), 12);
}

}  // namespace
