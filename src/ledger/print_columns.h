#pragma once

#include <span>
#include <vector>

#include "printing/clcolreport.h"

namespace vyr::ledger {

// One computed column of a ledger print as its table gives it.
struct PrintColumn {
    const char* key;
    const char* description;
    const char* header;  // "T" is printed as it is, every other one translated
    const char* type;
    int tableWidth;
    double printedWidth;
    int alignment;
    bool byDefault = true;
};

// The report columns of a table: values from the value operation, texts
// translated, numbers with thousands signs and nothing totalled; each
// print then sets its own decimals and totals.
std::vector<printing::CLCOLREPORT> printColumns(std::span<const PrintColumn> table);

}  // namespace vyr::ledger
