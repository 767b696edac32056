#pragma once

#include <vector>

#include "printing/clcolreport.h"

namespace vyr::accounting {

// Appends the report column of record marks: value from the print function
// (MARCA_IMPFUNCION), "MARCA"/"Marca", text, 20 wide on paper, 30 in
// exported tables, not printed by default, centred.
void MARCA_FR(std::vector<printing::CLCOLREPORT>& columns);

}  // namespace vyr::accounting
