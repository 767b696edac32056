#pragma once

#include "core/entry_functions.h"

namespace vyr::commerce {

// The main window's items and stock commands: their entries in the program's
// registry.
void installCommerceCommands(core::EntryFunctions& entries);

}  // namespace vyr::commerce
