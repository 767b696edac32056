#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vyr::platform {

// One top-level window with a title: one of this process (`window`) or of
// another running instance of the suite's programs (`process`, with no
// window here).
struct WindowTitle {
    std::string title;
    QWidget* window = nullptr;
    long process = 0;
};

// The shown top-level windows with a non-empty title of every running
// instance of the suite's programs (this one included), the earliest started
// instance first and each instance's windows in the order the application
// lists them; they stand for the desktop's window list. Another instance is
// listed once it has entered itself (enterRunningInstances).
std::vector<WindowTitle> LISTWINDOWSTITLES();

// Enters this process among the running instances for the rest of its run
// and keeps its published titles up to date as its windows are shown,
// hidden and retitled. Needs the QApplication; a second call does nothing.
void enterRunningInstances();

}  // namespace vyr::platform
