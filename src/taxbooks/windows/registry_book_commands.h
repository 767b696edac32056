#pragma once

#include "core/entry_functions.h"

namespace vyr::taxbooks {

// The main window's commands of the VAT registry books (ADMONLEMIFR,
// ADMONLRECFR) and of the sales and purchase books and their summaries
// (ADMONLVENTAS, ADMONLCOMPRAS, ADMONRVENTAS, ADMONRCOMPRAS), and the
// declaration of operations with third parties (ADMON500CLIENTES,
// ADMON500PROVEEDORES).
void installRegistryBookCommands(core::EntryFunctions& entries);

}  // namespace vyr::taxbooks
