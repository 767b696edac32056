#pragma once

#include <string>
#include <vector>

#include "printing/clcolreport.h"

namespace vyr::commerce {

// The printed list of the documents of a kind ("E", "R", "P", "C" or "F"):
// its title ("albaranes emitidos", ...) and its report columns, the kind's
// set followed by its link columns (FR_ALBEMI ... FR_ALBPEDE with FR_BASE).
// The number, party, invoice and link columns are computed as the list
// shows them; the base, VAT and IRPF reach the report as numbers.
std::string documentListReportTitle(const std::string& kind);
std::vector<printing::CLCOLREPORT> documentListReportColumns(const std::string& kind);

}  // namespace vyr::commerce
