#pragma once

#include "core/entry_functions.h"

namespace vyr::ledger {

// Analytic accounting in the program: the main window's command
// CONTAACTEDICION (the activities list), the allocation routines the lists
// and prints of the lower folders call, and the "Actividades" page of the
// document editors.
void installAnalyticCommands(core::EntryFunctions& entries);

}  // namespace vyr::ledger
