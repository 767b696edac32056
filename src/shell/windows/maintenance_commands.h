#pragma once

#include "core/entry_functions.h"

namespace vyr::shell {

class SHELL;
struct ShellHost;

// What the maintenance commands need of `window`: it owns their dialogs and
// does their SIGUE and menu rebuilds.
ShellHost hostOf(SHELL& window);

// The main window's maintenance and general commands (regeneration,
// reindexing, structure checks, data versions, samples, updates, the access
// log, ...) in the program's registry, and the services they take from the
// subsystems built (due dates, company settings).
void installMaintenanceCommands(core::EntryFunctions& entries);

}  // namespace vyr::shell
