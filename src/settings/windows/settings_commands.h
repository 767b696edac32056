#pragma once

#include <functional>

#include "core/entry_functions.h"

namespace vyr::settings {

// The main window's command of the program-wide settings (19134); the open
// company's settings (19313) are the main window's own command.
// `repaintBackground` is the main window's background repaint, called when
// the program-wide settings changed its fill colour.
void installSettingsCommands(core::EntryFunctions& entries,
                             std::function<void()> repaintBackground = {});

}  // namespace vyr::settings
