#pragma once

#include "core/entry_functions.h"

namespace vyr::closing {

// The main window's command of the year-end closing: CONTACIERRE opens the
// closing window (HAZCIERRECONTABLE) for the main window.
void installClosingCommands(core::EntryFunctions& entries);

}  // namespace vyr::closing
