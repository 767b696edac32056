#include "common/windows/font_dialogs.h"

#include <QFontDialog>

namespace vyr::common {

std::optional<FontChoice> ELIGEPRINTFONT(QWidget* owner) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(), owner);
    if (!ok) return std::nullopt;
    return printFontChoice(font);
}

std::optional<FontChoice> MDCHOOSEWINFONT(QWidget* owner) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, QFont(), owner);
    if (!ok) return std::nullopt;
    FontChoice c = fontChoice(font);
    c.underline = false;
    return c;
}

}  // namespace vyr::common
