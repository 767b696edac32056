#pragma once

#include <string_view>
#include <vector>

#include "printing/clcolreport.h"
#include "runtime/value.h"

namespace vyr::invoicing {

// The VAT-rate columns of invoice listings: for every active VAT type of a
// kind three summed columns keyed "IVA_" + the type's number in three
// digits + "B" (taxable base), "I" (VAT) or "T" (base plus VAT; the
// surcharge apart), computed by the report's provider.

// FR_COLUMNASIVA: appends the three columns of each active type of `kind`,
// in number order. The shared VAT-type table is left as it was found.
void FR_COLUMNASIVA(std::string_view kind, std::vector<printing::CLCOLREPORT>& columns);

// FR_MIRAIVA: the value of column `key` for an invoice of VAT-line rows
// `lines`: the sum over the lines of that type number (a negative number,
// a type of the other kind, matches no column).
double FR_MIRAIVA(std::string_view key, const std::vector<runtime::Array>& lines);

}  // namespace vyr::invoicing
