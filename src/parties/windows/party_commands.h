#pragma once

#include "core/entry_functions.h"

namespace vyr::parties {

// The main window's customers and suppliers commands: their entries in the
// program's registry.
void installPartyCommands(core::EntryFunctions& entries);

}  // namespace vyr::parties
