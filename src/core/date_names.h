#pragma once

#include <string>
#include <vector>

namespace vyr::core {

// Rebuilds the month-name table (index 0 = January) and the weekday-name
// table (index 0 = Monday) from the Spanish names passed through the
// translation function, and returns the weekday table. The start runs it
// after loading the catalogue and the language page after a change; until it
// first runs, the tables are built on first use.
const std::vector<std::string>& TFECHAS_();
const std::vector<std::string>& monthNames();
const std::vector<std::string>& weekdayNames();

}  // namespace vyr::core
