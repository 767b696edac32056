#pragma once

#include <functional>

#include "platform/window_handle.h"

namespace vyr::shell {

// What the maintenance commands need of the main window that runs them: the
// owner of their wait windows and dialogs, and the reset after a command
// (close every table, commit, a new registry, the next background picture).
// The main window fills it; a command handed an empty reset skips it.
struct ShellHost {
    platform::WindowHandle owner;
    std::function<void()> SIGUE;

    void sigue() const {
        if (SIGUE) SIGUE();
    }
};

}  // namespace vyr::shell
