#include "common/windows/font_dialogs.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>

namespace vyr::common {

namespace {

// The font dialog, nothing preselected; its effects group (underline and
// strike-out) only when `effects`. The chosen font, nothing when cancelled.
std::optional<QFont> askFont(QWidget* owner, bool effects) {
    QFontDialog dialog(QFont(), owner);
    // Qt's own dialog, whose groups can be hidden, on every platform.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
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
    return dialog.selectedFont();
}

}  // namespace

std::optional<FontChoice> ELIGEPRINTFONT(QWidget* owner) {
    const std::optional<QFont> font = askFont(owner, true);
    if (!font) return std::nullopt;
    return printFontChoice(*font);
}

std::optional<FontChoice> MDCHOOSEWINFONT(QWidget* owner) {
    const std::optional<QFont> font = askFont(owner, false);
    if (!font) return std::nullopt;
    FontChoice c = fontChoice(*font);
    c.underline = false;
    return c;
}

}  // namespace vyr::common
