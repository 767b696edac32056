#pragma once

#include <functional>

class QWidget;

namespace vyr::ui {

// Windows of other parts of the program that every framework window opens
// from its hot keys. The program installs them as those windows exist; an
// empty entry means the program has no such window and the key does nothing.
struct FrameworkServices {
    // Alt+1: the calculator, over `owner`; `field` is the focused numeric
    // masked field that may take the result, or nullptr.
    std::function<void(QWidget* owner, QWidget* field)> calculator;
    // Alt+2: the reminders window, shown also when no reminder is due.
    std::function<void(QWidget* owner)> reminders;
    // Alt+9: whether the signed-in user may relaunch, and the relaunch.
    std::function<bool()> relaunchAllowed;
    std::function<void(QWidget* owner)> relaunch;
};
FrameworkServices& frameworkServices();

}  // namespace vyr::ui
