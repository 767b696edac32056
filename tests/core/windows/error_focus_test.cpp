// The error box that gives the focus back to the control it is about.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "core/windows/error_focus.h"
#include "support/scripted_user_interface.h"
#include "support/windows/qt_application.h"

namespace vyr::core {
namespace {

using Event = test::ScriptedUserInterface::Event;
using What = test::ScriptedUserInterface::What;

// A shown, active window with two line edits and a check box; the focus and
// the caret are in the second edit, nothing selected anywhere.
class ErrorFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        name_ = new QLineEdit("CLIENTES DEL NORTE");
        other_ = new QLineEdit("430000001");
        check_ = new QCheckBox("Activo");
        layout->addWidget(name_);
        layout->addWidget(other_);
        layout->addWidget(check_);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        other_->setFocus();
        name_->setCursorPosition(3);
        ASSERT_FALSE(name_->hasSelectedText());
    }

    void expectOneErrorBox(const std::string& text) const {
        ASSERT_EQ(ui_.events().size(), 1u);
        const Event& shown = ui_.events()[0];
        EXPECT_EQ(shown.what, What::Message);
        EXPECT_EQ(shown.icon, platform::UserInterface::Icon::Error);
        EXPECT_EQ(shown.text, text);
    }

    test::ScriptedUserInterface ui_;
    std::unique_ptr<QWidget> window_;
    QLineEdit* name_ = nullptr;
    QLineEdit* other_ = nullptr;
    QCheckBox* check_ = nullptr;
};

TEST_F(ErrorFocusTest, ALineEditGetsTheFocusWithItsWholeTextSelected) {
    MUESTRAERRORF("Falta indicar el nombre", name_);
    expectOneErrorBox("Falta indicar el nombre");
    EXPECT_TRUE(name_->hasFocus());
    EXPECT_EQ(name_->selectedText(), name_->text());
    // Typing replaces what was there.
    QTest::keyClicks(name_, "X");
    EXPECT_EQ(name_->text(), "X");
}

// An edit that puts its caret at the end as it takes the focus.
class CaretOnFocusEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        setCursorPosition(int(text().size()));
    }
};

// The box's window is only active again a moment after the box closed: the
// edit takes the focus then, and its text is selected after it has.
TEST_F(ErrorFocusTest, AnEditInAWindowNotYetActiveIsSelectedWhenItTakesTheFocus) {
    auto* amount = new CaretOnFocusEdit("3.200,00", window_.get());
    window_->layout()->addWidget(amount);
    QWidget box;
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    focusControl(amount);
    EXPECT_FALSE(amount->hasFocus());
    box.hide();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_TRUE(amount->hasFocus());
    QTest::qWait(10);
    EXPECT_EQ(amount->selectedText(), amount->text());
}

TEST_F(ErrorFocusTest, AnotherControlOnlyGetsTheFocus) {
    MUESTRAERRORF("Marque la casilla", check_);
    expectOneErrorBox("Marque la casilla");
    EXPECT_TRUE(check_->hasFocus());
    EXPECT_FALSE(name_->hasSelectedText());
    EXPECT_FALSE(other_->hasSelectedText());
}

TEST_F(ErrorFocusTest, WithoutAControlOnlyTheBoxIsShown) {
    MUESTRAERRORF("Error en el periodo indicado", nullptr);
    expectOneErrorBox("Error en el periodo indicado");
    EXPECT_TRUE(other_->hasFocus());
    EXPECT_FALSE(other_->hasSelectedText());
}

}  // namespace
}  // namespace vyr::core
