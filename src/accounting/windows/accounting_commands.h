#pragma once

#include "core/entry_functions.h"

namespace vyr::accounting {

// The main window's commands served by the chart of accounts, the journal,
// the extra movements and the references and operation types: their entries
// in the program's registry.
void installAccountingCommands(core::EntryFunctions& entries);

}  // namespace vyr::accounting
