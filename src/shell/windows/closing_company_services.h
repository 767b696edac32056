#pragma once

namespace vyr::shell {

// Fills the closing's company services: the new-company dialog, the company
// creation as a copy of the open company without its movements, and the
// switch of the program's open company through the main window.
void installClosingCompanyServices();

}  // namespace vyr::shell
