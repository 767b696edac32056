#pragma once

#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::commerce {

// What the commercial documents hand the items when a delivery note is
// saved or deleted: their item lines, summed per item. The documents fill
// these from their lines tables; the items move the stock counters.

// One item line of a document: its item (0: no item) and quantity.
struct DocumentItemLine {
    double item = 0;
    double quantity = 0;
};

// One item of a saved document: the sum of its lines' quantities before the
// save (0 for a new document) and after it.
struct ItemQuantities {
    double item = 0;
    double before = 0;
    double after = 0;
};

// ALBACUMARTICULOS: per item number, in the order first met (old lines
// first), the sums of the old lines (only when `existing`) and of the new
// ones; lines without an item are left out.
std::vector<ItemQuantities> ALBACUMARTICULOS(bool existing,
                                             const std::vector<DocumentItemLine>& before,
                                             const std::vector<DocumentItemLine>& after);

// The stock update of a saved delivery note of `kind` ("E" issued: sales,
// "R" received: purchases; other kinds move nothing): for each item, the
// old quantity leaves its counter when the old date counted for the item
// and the new one enters when the new date counts (countsAfterInventory), so
// the counters stay what a recount of the same lines gives. Warns "El stock
// actual %1 es menor que el mínimo %2" for an item whose stock falls below
// its minimum. The caller holds the company write lock.
void ACTUALIZASTOCKALBARAN(const std::string& kind, runtime::Date before, runtime::Date after,
                           const std::vector<ItemQuantities>& items);

}  // namespace vyr::commerce
