#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::taxbooks {

// One invoice whose amount to declare to third parties disagrees with its
// total corrected by its declared adjustment lines.
struct DeclaredAmountMismatch {
    std::string party;   // the party's trimmed name, "" when there is none
    std::string number;  // the invoice's number text
    runtime::Date date;
    double total = 0;
    double adjustments = 0;  // the declared adjustment lines, negated for received invoices
    double declared = 0;
};

// Every invoice of the issued (true) or received invoice table, in the
// table's order and whatever its date, whose TOTAL plus adjustments differs
// from TOTALDECL by more than 0.001.
std::vector<DeclaredAmountMismatch> declaredAmountMismatches(bool issued);

// Writes the page of mismatches to `file` (replacing it).
void writeDeclaredAmountMismatches(const std::vector<DeclaredAmountMismatch>& mismatches,
                                   bool issued, const std::string& file);

// CONTROLDECLARACIONTERCEROS: the check before the declaration of
// operations with third parties, for table 4 (issued invoices) or any other
// number (received). Without mismatches: true, nothing written or asked.
// Otherwise the page "errores.htm" in the program folder is written, the
// user is asked whether to go on and the page is shown whatever the answer;
// the answer is returned.
bool CONTROLDECLARACIONTERCEROS(int table);

}  // namespace vyr::taxbooks
