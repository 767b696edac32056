#pragma once

#include "core/entry_functions.h"

namespace vyr::settings {

// The main window's settings commands: the program-wide settings (19134) and
// the open company's settings (19313).
void installSettingsCommands(core::EntryFunctions& entries);

}  // namespace vyr::settings
