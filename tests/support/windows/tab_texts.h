// The captions of a tab control's tabs, in their order, as the program's own
// Windows-1252 texts.
#pragma once

#include <QTabWidget>
#include <string>
#include <vector>

#include "platform/system_text.h"

namespace vyr::test {

inline std::vector<std::string> tabTexts(const QTabWidget* tabs) {
    std::vector<std::string> texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.push_back(platform::fromQString(tabs->tabText(i)));
    return texts;
}

}  // namespace vyr::test
