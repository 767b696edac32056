#pragma once

#include <functional>

class QWidget;

namespace vyr::ui {

// What the window framework reads of the program-wide settings. The start
// copies the general settings here once they are read; until then the
// defaults of an empty settings table hold.
struct FrameworkOptions {
    // Edit dialogs of documents and parties ask "¿ Cancelamos ?" before an
    // edit is abandoned.
    bool SIMENSCANCELAR = true;
    // Menu items without their own "&" get a numbered mnemonic.
    bool SIMENUSNUMERADOS = false;
};
FrameworkOptions& frameworkOptions();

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
