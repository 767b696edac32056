#include "ui/windows/dialogs_user_interface.h"

#include <gtest/gtest.h>

#include <QTest>

#include "../program_forms.h"
#include "support/temp_dir.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"
#include "ui/windows/eligedirectorio.h"
#include "ui/windows/vjlee.h"

using vyr::runtime::Date;
namespace ui = vyr::ui;

namespace {

class DialogPickers : public ::testing::Test {
protected:
    void SetUp() override { vyr::test::ensureQtApplication(); }
    vyr::test::ProgramForms forms_;
    ui::DialogsUserInterface pickers;
};

// Types into the input dialog's field and ends it with the key.
void answerInput(const char* typed, Qt::Key key, bool fromStart = true) {
    vyr::test::whenModalShows([typed, key, fromStart](QWidget* w) {
        auto* d = qobject_cast<ui::VJLEE*>(w);
        ASSERT_NE(d, nullptr);
        if (fromStart) d->field()->setCursorPosition(0);
        QTest::keyClicks(d->field(), typed);
        QTest::keyClick(d->field(), key);
    });
}

TEST_F(DialogPickers, TextNumberAndDateGoThroughTheInputDialog) {
    answerInput("", Qt::Key_Return, false);
    EXPECT_EQ(pickers.askText("Nombre :", "T", "Ana"), std::optional<std::string>("Ana"));
    answerInput("x", Qt::Key_Escape);
    EXPECT_EQ(pickers.askText("Nombre :", "T", "Ana"), std::nullopt);

    answerInput("1234,56", Qt::Key_Return);
    EXPECT_EQ(pickers.askNumber("Importe :", "T", 0, 2), std::optional<double>(1234.56));

    answerInput("01022027", Qt::Key_Return);
    EXPECT_EQ(pickers.askDate("Fecha :", "T", Date::fromYmd(2026, 1, 1)),
              std::optional<Date>(Date::fromYmd(2027, 2, 1)));
    answerInput("", Qt::Key_Escape);
    EXPECT_EQ(pickers.askDate("Fecha :", "T", Date::fromYmd(2026, 1, 1)), std::nullopt);
}

TEST_F(DialogPickers, FolderGoesThroughTheChooser) {
    vyr::test::TempDir tmp;
    vyr::test::whenModalShows([](QWidget* w) { vyr::test::clickButton(w, QStringLiteral("ok")); });
    EXPECT_EQ(pickers.askFolder("T", tmp.path().string()),
              std::optional<std::string>(tmp.path().string()));
    vyr::test::whenModalShows(
        [](QWidget* w) { vyr::test::clickButton(w, QStringLiteral("cancel")); });
    EXPECT_EQ(pickers.askFolder("T", tmp.path().string()), std::nullopt);
}

}  // namespace
