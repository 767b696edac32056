/*
 * Imports the held kind's types from another company, then returns the table to its first row and
 * repaints any grid.
 */
#include "accounting/windows/kind_types_list.h"

#include "accounting/inter_company_transfer.h"
#include "data/jserver.h"
#include "ui/grid_core.h"

namespace vyr::accounting {

runtime::Value KindTypesList::OTROS(int item) {
    if (item == 1) {
        IMPORTATIPOS(surface().widget(), importTitle(), tableNumber(), kind_);
        table().GOTOP();
        if (grid()) grid()->REFRESH();
    }
    return {};
}

}  // namespace vyr::accounting
