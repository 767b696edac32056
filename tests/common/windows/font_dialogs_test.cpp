#include "common/windows/font_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDialog>

#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::common {
namespace {

// The print-font dialog offers the underline and strike-out boxes; the
// screen-font dialog has none. Both answer nothing when cancelled.
TEST(FontDialogs, OnlyThePrintFontDialogOffersEffects) {
    test::ensureQtApplication();
    const struct {
        const char* name;
        std::optional<FontChoice> (*open)(QWidget*);
        bool effects;
    } cases[] = {{"ELIGEPRINTFONT", ELIGEPRINTFONT, true},
                 {"MDCHOOSEWINFONT", MDCHOOSEWINFONT, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int shownBoxes = -1;
        test::whenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            shownBoxes = 0;
            for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
                if (box->isVisibleTo(dialog)) ++shownBoxes;
            EXPECT_TRUE(test::grabToArtifact(dialog, QString::fromLatin1(c.name)));
            dialog->reject();
        });
        EXPECT_EQ(c.open(nullptr), std::nullopt);
        if (c.effects)
            EXPECT_EQ(shownBoxes, 2);
        else
            EXPECT_EQ(shownBoxes, 0);
    }
}

}  // namespace
}  // namespace vyr::common
