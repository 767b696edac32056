/*
 * Opens the modal warning, lets a callback read and close it while it is on screen, and checks the
 * answer that comes back. The calls block until the dialog closes, so the callback is armed first
 * and copies what it sees into locals that are checked afterwards. The last test reaches the
 * dialog through the hook of the settings module instead of calling it directly.
 */
#include "ui/windows/vadvierte.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>

#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "support/windows/artifacts.h"
#include "support/windows/clipped_text.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace ui = vyr::ui;

namespace {

class Warning : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    // Shows the warning and lets `act` close it; the answer.
    ui::AdvierteAnswer run(
        bool withCancel, std::function<void(ui::VADVIERTE*)> act,
        const std::string& text = vyr::runtime::w1252("Este vencimiento ya está pagado")) {
        // Has to come before ADVIERTE, which returns only once the dialog is closed. It follows
        // that act must close the dialog, or the test hangs.
        vyr::test::whenModalShows([act](QWidget* w) { act(static_cast<ui::VADVIERTE*>(w)); });
        return ui::ADVIERTE(nullptr, text, withCancel);
    }
};

TEST_F(Warning, OnlyContinuarAnswersNotCancelledAndTheBoxIsReadWhateverCloses) {
    struct Case {
        const char* name;
        bool withCancel;
        bool tick;
        std::function<void(ui::VADVIERTE*)> close;
        bool cancelled;
    };
    const auto click = [](const char* button) {
        return [button](ui::VADVIERTE* w) { vyr::test::clickButton(w, button); };
    };
    // Enter on the dialog counts as cancelling, just like the close box. The tick is expected back
    // in cancelled answers too: "cancelar ticked" wants both cancelled and doNotShowAgain.
    for (const Case& c : std::vector<Case>{
             {"continuar", true, false, click("OCCSEGUIR"), false},
             {"cancelar ticked", true, true, click("OCCCANCELAR"), true},
             {"enter", true, false, [](ui::VADVIERTE* w) { QTest::keyClick(w, Qt::Key_Return); },
              true},
             {"close box without cancel", false, true, [](ui::VADVIERTE* w) { w->close(); }, true},
             {"continuar ticked", false, true, click("OCCSEGUIR"), false},
         }) {
        // Starts true so that the cases without a cancel button pass only if the callback really
        // ran and saw it hidden.
        bool cancelShown = true;
        const ui::AdvierteAnswer answer = run(c.withCancel, [&](ui::VADVIERTE* w) {
            // Read before the dialog closes, because a child of a hidden window reports itself as
            // not visible.
            cancelShown = w->control<QPushButton>("OCCCANCELAR")->isVisible();
            if (c.tick) w->control<QCheckBox>("ODCNOMOSTRAR")->setChecked(true);
            c.close(w);
        });
        EXPECT_EQ(answer.cancelled, c.cancelled) << c.name;
        EXPECT_EQ(answer.doNotShowAgain, c.tick) << c.name;
        EXPECT_EQ(cancelShown, c.withCancel) << c.name;
    }
}

TEST_F(Warning, LongTextScrollsInsideItsReadOnlyBox) {
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "Línea " + std::to_string(i) + " del aviso\r\n";
    bool scrolls = false, readOnly = false;
    run(
        true,
        [&](ui::VADVIERTE* w) {
            auto* box = w->control<QPlainTextEdit>("ODCTEXTO");
            readOnly = box->isReadOnly();
            // A scroll bar whose maximum is 0 has nowhere to go, so a value above 0 means the 40
            // lines do not fit in the box.
            scrolls = box->verticalScrollBar()->maximum() > 0;
            EXPECT_TRUE(
                box->toPlainText().startsWith(QStringLiteral("Línea 1 del aviso\nLínea 2")));
            EXPECT_TRUE(vyr::test::grabToArtifact(w, "vadvierte"));
            vyr::test::clickButton(w, "OCCSEGUIR");
        },
        vyr::runtime::w1252(text));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(scrolls);
}

// The "do not show again" box is the warning's pale pink band at its foot,
// inside the dialog, its text whole; the warning itself stays dark red.
TEST_F(Warning, TheDoNotShowAgainBoxIsThePalePinkBandOfTheWarning) {
    QImage shot;
    QRect band, dialog;
    std::vector<std::string> clipped;
    run(true, [&](ui::VADVIERTE* w) {
        auto* box = w->control<QCheckBox>("ODCNOMOSTRAR");
        band = box->geometry();
        dialog = w->rect();
        shot = w->grab().toImage();
        clipped = vyr::test::clippedTexts(*w);
        vyr::test::clickButton(w, "OCCSEGUIR");
    });
    EXPECT_TRUE(dialog.contains(band)) << "the band lies inside the warning";
    // QRect::right() is the last column inside the rectangle, so a band from 0 to 99 is sampled at
    // column 95. Widget positions serve as image positions here, which holds at a device pixel
    // ratio of 1.
    EXPECT_EQ(shot.pixelColor(band.right() - 4, band.center().y()), QColor(255, 244, 244));
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(128, 0, 0));
    EXPECT_EQ(clipped, std::vector<std::string>{});
}

TEST_F(Warning, SettingsWarningsShowThisDialog) {
    ui::installWarningDialog();
    // Installing an empty box hands back the one in place before, so the test gets the function
    // that installWarningDialog registered and leaves none behind.
    const vyr::settings::WarningBox installed = vyr::settings::installWarningBox({});
    ASSERT_TRUE(installed);
    bool cancelShown = true;
    vyr::test::whenModalShows([&](QWidget* w) {
        cancelShown = w->findChild<QPushButton*>("OCCCANCELAR")->isVisible();
        w->findChild<QCheckBox*>("ODCNOMOSTRAR")->setChecked(true);
        vyr::test::clickButton(w, "OCCSEGUIR");
    });
    const vyr::settings::WarningAnswer answer = installed("Stock negativo", false);
    EXPECT_FALSE(cancelShown);
    EXPECT_FALSE(answer.cancelled);
    EXPECT_TRUE(answer.dontShowAgain);
}

}  // namespace
