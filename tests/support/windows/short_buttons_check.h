#pragma once

#include <QAbstractButton>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/system_text.h"
#include "ui/windows/short_buttons.h"

namespace vyr::test {

// The program's help of letter buttons, installed for one test.
struct ShortButtonHelpInstalled {
    ShortButtonHelpInstalled() { ui::installShortButtonHelp(); }
    ~ShortButtonHelpInstalled() { ui::removeShortButtonHelp(); }
    ShortButtonHelpInstalled(const ShortButtonHelpInstalled&) = delete;
    ShortButtonHelpInstalled& operator=(const ShortButtonHelpInstalled&) = delete;
};

// The object names of the buttons of `window` a person cannot tell the use
// of: captioned with one or two characters (a letter, "+", "F+") and with
// no tooltip. Each button is polished first, as showing it does.
inline std::vector<std::string> silentShortButtons(QWidget& window) {
    std::vector<std::string> silent;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        b->ensurePolished();
        const QString caption = QString(b->text()).remove(QLatin1Char('&')).trimmed();
        if (!caption.isEmpty() && caption.size() <= 2 && b->toolTip().isEmpty())
            silent.push_back(platform::fromQString(b->objectName()));
    }
    return silent;
}

}  // namespace vyr::test
