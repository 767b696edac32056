#pragma once

#include <string>

namespace vyr::printing {

// The document formats an installation ships in the standard scope, so that
// an issued invoice ("FE") and a received one ("FR") print from the first
// day: one sheet each, with the company, the party, the invoice's number
// and date, the lines of its delivery notes, its three VAT lines, its
// totals, its first due date and its observations, shown in the preview
// (which prints it or makes its PDF file).
//
// Writes into the scope folder `folder` (made when missing) the formats of
// the kinds it does not hold yet, each with its sheet; a kind that has a
// format already is left as it is. Each record is written under the company
// write lock of an ordinary write. False when something could not be
// written.
bool writeStandardFormats(const std::string& folder);

}  // namespace vyr::printing
