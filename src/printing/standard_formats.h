#pragma once

#include <string>

namespace vyr::printing {

// The document formats an installation ships in the standard scope, so that
// an issued invoice ("FE"), a received one ("FR"), an issued or received
// delivery note ("AE", "AR") and a remittance ("RM") print from the first
// day: one sheet each, shown in the preview (which prints it or makes its
// PDF file). A document's sheet holds the company, the party, the
// document's number and date, its lines (an invoice's, those of its
// delivery notes), its three VAT lines, its totals, an invoice's first due
// date and its observations; a remittance's its date, concept, account and
// due date, the due dates it collects, its total and its observations.
//
// Writes into the scope folder `folder` (made when missing) the formats of
// the kinds it does not hold yet, each with its sheet; a kind that has a
// format already is left as it is. Each record is written under the company
// write lock of an ordinary write. False when something could not be
// written.
bool writeStandardFormats(const std::string& folder);

}  // namespace vyr::printing
