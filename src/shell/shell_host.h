#pragma once

#include <functional>

#include "platform/window_handle.h"

namespace vyr::shell {

// What the maintenance commands need of the main window that runs them: the
// owner of their wait windows and dialogs, and the reset after a command
// (close every table, commit, a new registry, the next background picture)
// and the rebuild of its general menu and of its company menu. The main
// window fills it; a command handed an empty function skips that step.
struct ShellHost {
    platform::WindowHandle owner;
    std::function<void()> SIGUE;
    std::function<void()> PONMENUINICIO;
    std::function<void()> PONMENUEMPRESA;

    void sigue() const {
        if (SIGUE) SIGUE();
    }
    void menuInicio() const {
        if (PONMENUINICIO) PONMENUINICIO();
    }
    void menuEmpresa() const {
        if (PONMENUEMPRESA) PONMENUEMPRESA();
    }
};

}  // namespace vyr::shell
