#pragma once

#include "core/entry_functions.h"

namespace vyr::ledger {

// The main window's account enquiry command (CONTACONSULTA): its entry in
// the program's registry.
void installEnquiryCommands(core::EntryFunctions& entries);

}  // namespace vyr::ledger
