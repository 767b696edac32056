#pragma once

#include "core/entry_functions.h"

namespace vyr::invoicing {

// The main window's invoicing commands: their entries in the program's
// registry.
void installInvoicingCommands(core::EntryFunctions& entries);

}  // namespace vyr::invoicing
