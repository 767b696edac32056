#include "common/windows/font_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>

#include "support/windows/artifacts.h"
#include "support/windows/modal_driver.h"
#include "support/windows/qt_application.h"

namespace vyr::common {
namespace {

// The two font dialogs; the print-font one has effects.
const struct {
    const char* name;
    std::optional<FontChoice> (*open)(QWidget*);
    bool effects;
} kDialogs[] = {{"ELIGEPRINTFONT", ELIGEPRINTFONT, true},
                {"MDCHOOSEWINFONT", MDCHOOSEWINFONT, false}};

// The print-font dialog offers the underline and strike-out boxes; the
// screen-font dialog has none. Both answer nothing when cancelled.
TEST(FontDialogs, OnlyThePrintFontDialogOffersEffects) {
    test::ensureQtApplication();
    for (const auto& c : kDialogs) {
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

// Both dialogs open with no family, style or size chosen. Accepted at once,
// the print-font dialog answers nothing and the screen-font dialog a choice
// without face or size; once the person picks a family and a size, that is
// the answer.
TEST(FontDialogs, OpenWithNothingChosen) {
    test::ensureQtApplication();
    for (const auto& c : kDialogs) {
        SCOPED_TRACE(c.name);
        QList<bool> chosenAtOpen;
        QStringList fieldsAtOpen;
        test::whenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            for (QListView* list : dialog->findChildren<QListView*>())
                chosenAtOpen << list->selectionModel()->hasSelection();
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
                if (field->objectName().isEmpty()) fieldsAtOpen << field->text();
            dialog->accept();
        });
        const std::optional<FontChoice> atOnce = c.open(nullptr);
        EXPECT_EQ(chosenAtOpen, QList<bool>({false, false, false})) << "family, style, size";
        EXPECT_EQ(fieldsAtOpen, QStringList({"", "", ""}));
        if (!c.effects) {  // the screen-font dialog
            ASSERT_TRUE(atOnce.has_value());
            EXPECT_EQ(atOnce->face, "");
            EXPECT_EQ(atOnce->points, 0);
        } else {
            EXPECT_FALSE(atOnce.has_value());
        }

        QString family, sample;
        test::whenModalShows([&](QWidget* w) {
            auto* dialog = qobject_cast<QFontDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            const QList<QListView*> lists = dialog->findChildren<QListView*>();
            ASSERT_EQ(lists.size(), 3);
            lists[0]->setCurrentIndex(lists[0]->model()->index(0, 0));
            const QModelIndexList twelve =
                lists[2]->model()->match(lists[2]->model()->index(0, 0), Qt::DisplayRole, "12");
            ASSERT_FALSE(twelve.isEmpty());
            lists[2]->setCurrentIndex(twelve.first());
            family = dialog->currentFont().family();
            sample = dialog->findChild<QLineEdit*>("qt_fontDialog_sampleEdit")->text();
            dialog->accept();
        });
        const std::optional<FontChoice> picked = c.open(nullptr);
        ASSERT_TRUE(picked.has_value());
        EXPECT_FALSE(family.isEmpty());
        EXPECT_EQ(picked->face, family.toStdString());
        EXPECT_EQ(picked->points, 12);
        EXPECT_FALSE(sample.isEmpty()) << "the sample shows the font picked";
    }
}

}  // namespace
}  // namespace vyr::common
