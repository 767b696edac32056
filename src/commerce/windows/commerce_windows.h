#pragma once

namespace vyr::commerce {

// Installs what the items subsystem's windows give the subsystems below it:
// the pictures of customers and suppliers in the party editors, and the
// windows the totals engine of documents opens. Called once
// at a program's start, after the party windows are installed.
void installCommerceWindows();

}  // namespace vyr::commerce
