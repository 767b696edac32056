#include "platform/windows/top_windows.h"

#include <QApplication>
#include <QWidget>

#include "platform/system_text.h"

namespace vyr::platform {

std::vector<WindowTitle> LISTWINDOWSTITLES() {
    std::vector<WindowTitle> list;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->windowTitle().isEmpty()) list.push_back({fromQString(w->windowTitle()), w});
    }
    return list;
}

}  // namespace vyr::platform
