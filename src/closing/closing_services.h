#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::closing {

// A company of the company list as the new-company dialog answers it.
struct NewCompany {
    int number = 0;
    std::string name;
};

// What the closing takes from the suite's main window and company services,
// which sit above it (the program's start installs them). While an entry is
// empty the closing into another company section is not available in this
// build: it tells the user so and writes nothing.
struct ClosingServices {
    // VNEMPRESAS over the company list: the number and name the user
    // accepted for a new company (the name proposed as given), nothing when
    // cancelled.
    std::function<std::optional<NewCompany>(platform::WindowHandle owner,
                                            const std::string& proposedName)>
        VNEMPRESAS;
    // CREANUEVAEMPRESA: makes company `number` named `name` as a copy of the
    // open company with its movements emptied and its investment goods kept,
    // in euros or not, opening at `apertura`, and leaves it as the open
    // company. False when it could not be made (told).
    std::function<bool(platform::WindowHandle owner, int number, const std::string& name,
                       bool euros, runtime::Date apertura)>
        CREANUEVAEMPRESA;
    // Makes company `number` named `name` the open company of the whole
    // program (settings, table folder and registry, the main window's
    // caption). False when it could not be opened (told). The main window's
    // company menu is rebuilt by PONMENUEMPRESA once the closing window has
    // ended, outside the handler of the menu that opened it.
    std::function<bool(int number, const std::string& name)> ABREOTRAEMPRESA;
    std::function<void()> PONMENUEMPRESA;
};

// The installed services (empty until the program's start fills them).
ClosingServices& closingServices();

}  // namespace vyr::closing
