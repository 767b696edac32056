#pragma once

#include <functional>
#include <string>

#include "platform/window_handle.h"
#include "runtime/value.h"

namespace vyr::shell {

// What the maintenance commands need of the main window that runs them: the
// owner of their wait windows and dialogs, and the reset after a command
// (close every table, commit, a new registry, the next background picture),
// the rebuild of its general menu and of its company menu, its pop-up menu,
// the opening of a company in it, the end of the program's work and its
// caption. The main window fills it; a
// command handed an empty function skips that step.
struct ShellHost {
    platform::WindowHandle owner;
    std::function<void()> SIGUE;
    std::function<void()> PONMENUINICIO;
    std::function<void()> PONMENUEMPRESA;
    // Shows a pop-up menu of `items` (texts, "%" before one that follows a
    // separator; a submenu is the array {title, items}) whose entries send
    // the commands `first`, `first` + 1 ... in order.
    std::function<void(const runtime::Array& items, int first)> LANZAMENU;
    // Makes the company `number` with that folder (ending in "/") and name
    // the open one: caption, network slot, settings, company menu. False
    // when it could not be opened (the reason told).
    std::function<bool(int number, const std::string& folder, const std::string& name)> ABREEMPRESA;
    // Ends the main window's work as its "Terminar" does.
    std::function<void()> TERMINAR;
    // Shows `subject` in the main window's caption after the program's name.
    std::function<void(const std::string& subject)> PONCAPTION;

    void sigue() const {
        if (SIGUE) SIGUE();
    }
    void menuInicio() const {
        if (PONMENUINICIO) PONMENUINICIO();
    }
    void menuEmpresa() const {
        if (PONMENUEMPRESA) PONMENUEMPRESA();
    }
    void terminar() const {
        if (TERMINAR) TERMINAR();
    }
    void caption(const std::string& subject) const {
        if (PONCAPTION) PONCAPTION(subject);
    }
};

}  // namespace vyr::shell
