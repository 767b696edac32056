#pragma once

namespace vyr::core {
class EntryFunctions;
}

namespace vyr::exchange {

// The main window's entries of this subsystem: "XACCESS" and "XSQLITE",
// the export of the company to a database file.
void installExchangeCommands(core::EntryFunctions& entries);

}  // namespace vyr::exchange
