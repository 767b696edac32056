/*
 * Checks that a plain dialog opens the reminders and the calculator through its commands, and that
 * the calculator itself ignores the hot keys for them. The fixture installs the tool windows
 * before the test and empties the global hooks after it.
 */
#include "ui/windows/tool_windows.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <string>

#include "core/globals.h"
#include "settings/rpargen.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/tktask.h"
#include "ui/windows/framework.h"
#include "ui/windows/jddl.h"
#include "ui/windows/vcalcudw.h"

namespace ui = vyr::ui;

namespace {

class ToolWindows : public ::testing::Test {
protected:
    // The common folder is a global path; it points to a temporary folder during the test, and
    // TearDown puts the old one back.
    void SetUp() override {
        vyr::test::ensureQtApplication();
        shared_ = vyr::core::CARPETACOMUN;
        vyr::core::CARPETACOMUN = dir.path().string() + "/";
        ui::installToolWindows();
    }
    void TearDown() override {
        ui::frameworkServices() = {};
        ui::installTaskWaiter({});
        vyr::settings::installWarningBox({});
        vyr::core::CARPETACOMUN = shared_;
    }
    static vyr::platform::DialogTemplate table() {
        vyr::platform::DialogTemplate t;
        t.name = "Plain";
        t.width = 120;
        t.height = 40;
        return t;
    }
    vyr::test::TempDir dir;
    std::string shared_;
};

TEST_F(ToolWindows, EveryDialogReachesTheCalculatorAndTheReminders) {
    ui::JDDL dialog(nullptr, table());
    dialog.SETUP(5);
    QString opened;
    // The reminders window is modal, so the callback must be ready before the command and must
    // close the window for COMANDO to return.
    vyr::test::whenModalShows([&](QWidget* w) {
        opened = w->objectName();
        w->close();
    });
    dialog.COMANDO(ui::Cmd::Reminders);
    EXPECT_EQ(opened, "VAVISOS");

    dialog.COMANDO(ui::Cmd::Calculator);
    ui::VCALCUDW* calculator = nullptr;
    // The calculator is not modal: the command has already returned, and the window is looked for
    // among the visible top-level ones.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = dynamic_cast<ui::VCALCUDW*>(w); c && c->isVisible()) calculator = c;
    ASSERT_NE(calculator, nullptr);
    // The calculator answers none of the hot keys of the other windows.
    int asked = 0;
    // Counters replace the real services once the calculator is open, so a hot key that got
    // through would be counted.
    ui::frameworkServices().reminders = [&](QWidget*) { ++asked; };
    ui::frameworkServices().calculator = [&](QWidget*, QWidget*) { ++asked; };
    QApplication::setActiveWindow(calculator);
    const QString shown = calculator->displayWidget()->text();
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3})
        QTest::keyClick(calculator->displayWidget(), key, Qt::AltModifier);
    EXPECT_EQ(asked, 0);
    // The digits pressed with Alt must not be typed into the display either.
    EXPECT_EQ(calculator->displayWidget()->text(), shown);
    delete calculator;
}

}  // namespace
