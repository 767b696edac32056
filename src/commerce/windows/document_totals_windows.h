#pragma once

namespace vyr::commerce {

// Gives the totals engine its pick list and the lists its VAT and operation
// choices open (the VAT types, the operation types, the chart of accounts as
// a chooser). Called once at a program's start.
void installDocumentTotalsWindows();

}  // namespace vyr::commerce
