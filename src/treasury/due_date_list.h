#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "accounting/due_date_set.h"

namespace vyr::treasury {

// The list of a document's due dates in its due-date tab (EDICIONLV): the
// columns' titles, widths in characters and alignments (0 left, 1 right,
// 2 centre), and one row of texts per live due date of the set, in its
// order.
struct DueDateListColumn {
    std::string title;
    int width = 0;
    int alignment = 0;
};
std::vector<DueDateListColumn> dueDateListColumns();
std::vector<std::array<std::string, 8>> dueDateListRows(const accounting::CLVTOS& set);

// What the list shows for a due date owed on the document's own account:
// "<cliente>" for an issued invoice, "<proveedor>" for a received one,
// "<apunte>" for a line of an extra movement; empty for a remittance.
std::string ROTULOCUENTA(std::string_view kind);

}  // namespace vyr::treasury
