#include "ui/windows/vcalcudw.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "common/number_signs.h"
#include "support/temp_dir.h"
#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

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
    QTest::keyClicks(edit, "total x 1,21");
    EXPECT_EQ(edit->text(), "TOTAL X 1,21");
    vyr::test::clickButton(window, "FDEF");
    EXPECT_TRUE(window->displayWidget()->isVisible());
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
