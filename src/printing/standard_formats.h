#pragma once

#include <string>

namespace vyr::printing {

// The document formats an installation ships in the standard scope, so that
// an issued invoice ("FE"), a received one ("FR"), an issued or received
// delivery note ("AE", "AR") and a remittance ("RM") print from the first
// day: one sheet each, repeated over as many pages as the document's lines
// need and printed always, shown in the preview (which prints it or makes
// its PDF file). A document's sheet holds the company, the party, the
// document's number and date (a received invoice's: the supplier's own
// number and date, then its entry number and accounting date), its lines
// (an invoice's, those of its delivery notes) under their headings, its
// three VAT lines, its totals, an invoice's first due date and its
// observations. An invoice without delivery notes has a format of its own
// (number 2, "... sin albaranes"), with no table of lines: its observations
// stand under the party, where the lines would. A remittance's sheet holds
// its date, concept, account and due date, the due dates it collects, its
// total and its observations.
//
// Writes into the scope folder `folder` (made when missing) the formats it
// does not hold yet, each with its sheet, and brings each one it holds, and
// its sheet, to what is shipped now (nobody edits the standard scope). Each
// record is written under the company write lock of an ordinary write.
// False when something could not be written.
bool writeStandardFormats(const std::string& folder);

}  // namespace vyr::printing
