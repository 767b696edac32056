#pragma once

#include <string>
#include <vector>

#include "invoicing/invoice_from_notes.h"
#include "runtime/value.h"

namespace vyr::commerce {

// The new invoice that the delivery notes `notes` of `kind` ("E" issued,
// "R" received) make: note rows as the note choosers give them (a split's
// key in ESTADOREP), totalled together by one totals engine, each with its
// own split key. The last note gives the date and the party; the engine
// gives the amount (at the amount decimals), the VAT lines, the advance
// account and the adjustments, and lives as long as the answer's
// `addAdjustments`.
invoicing::InvoiceFromNotes invoiceFromNotes(const std::string& kind,
                                             const std::vector<runtime::Array>& notes);

}  // namespace vyr::commerce
