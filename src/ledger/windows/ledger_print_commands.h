#pragma once

#include "core/entry_functions.h"

namespace vyr::ledger {

// The main window's ledger print commands (the general ledger and the
// account statement) in the program's registry, and the customer and
// supplier variables of the ledger's sheet formats.
void installLedgerPrintCommands(core::EntryFunctions& entries);

}  // namespace vyr::ledger
