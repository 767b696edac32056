#include "common/windows/font_dialogs.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>

namespace vyr::common {

namespace {

// The family, style and size lists of Qt's font dialog, the fields above
// them in the same order, and the sample.
struct FontLists {
    QList<QListView*> lists;
    QList<QLineEdit*> fields;
    QLineEdit* sample = nullptr;
};

// Nothing when the dialog is not built that way.
std::optional<FontLists> fontLists(QFontDialog& dialog) {
    FontLists f;
    f.lists = dialog.findChildren<QListView*>();
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>()) {
        if (field->objectName().isEmpty())
            f.fields.push_back(field);
        else
            f.sample = field;
    }
    if (f.lists.size() != 3 || f.fields.size() != 3 || !f.sample) return std::nullopt;
    return f;
}

// The font dialog, nothing preselected: no family, style or size is chosen
// until the person picks one. Its effects group (underline and strike-out)
// only when `effects`. The choice, with no face while no family
// was picked and 0 points while no size was; nothing when cancelled.
std::optional<FontChoice> askFont(QWidget* owner, bool effects) {
    QFontDialog dialog(QFont(), owner);
    // Qt's own dialog, whose groups can be hidden, on every platform.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const std::optional<FontLists> f = fontLists(dialog);
    if (f) {
        const QString sampleText = f->sample->text();
        for (int i = 0; i < 3; ++i) {
            f->lists[i]->clearSelection();
            f->lists[i]->setCurrentIndex(QModelIndex());
            f->fields[i]->clear();
        }
        // The dialog empties its sample while no family is chosen and never
        // writes it again: it comes back with the first choice.
        QObject::connect(&dialog, &QFontDialog::currentFontChanged, f->sample,
                         [sample = f->sample, sampleText] {
                             if (sample->text().isEmpty()) sample->setText(sampleText);
                         });
    }
    if (!effects) {
        // The sample beside the group keeps the height it had with it, so
        // its text still shows.
        int room = 0;
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
            if (group->findChildren<QCheckBox*>().isEmpty()) continue;
            room += group->sizeHint().height();
            group->hide();
        }
        for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
            if (!group->isHidden()) group->setMinimumHeight(group->sizeHint().height() + room);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    FontChoice c = fontChoice(dialog.selectedFont());
    if (f && !f->lists[0]->selectionModel()->hasSelection()) c.face.clear();
    if (f && f->fields[2]->text().trimmed().toDouble() <= 0) c.points = 0;
    return c;
}

}  // namespace

std::optional<FontChoice> ELIGEPRINTFONT(QWidget* owner) {
    const std::optional<FontChoice> chosen = askFont(owner, true);
    if (!chosen) return std::nullopt;
    return printFontChoice(*chosen);
}

std::optional<FontChoice> MDCHOOSEWINFONT(QWidget* owner) {
    std::optional<FontChoice> c = askFont(owner, false);
    if (!c) return std::nullopt;
    c->underline = false;
    return c;
}

}  // namespace vyr::common
