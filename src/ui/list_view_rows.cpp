/*
 * Works out which rows to bring into view and lists the columns as text.
 */
#include "ui/list_view_rows.h"

#include <algorithm>

namespace vyr::ui {

ListViewScroll listViewScroll(int row, int rowCount, int rowsPerPage) {
    if (row <= 0 || rowCount <= 0) return {};
    if (row > rowCount) return {rowCount, rowCount};
    // Row 5 of 12 with 10 per page gives {5, 12}, 14 being cut; a page size below 1 counts as 1.
    return {row, std::min(row + std::max(rowsPerPage, 1) - 1, rowCount)};
}

std::string listViewColumnsText(const std::vector<ListViewColumn>& columns) {
    std::string text;
    for (const ListViewColumn& c : columns) {
        if (!text.empty()) text += "\r\n";
        text += std::to_string(c.position) + ' ' + c.caption + ' ' + std::to_string(c.width);
    }
    return text;
}

}  // namespace vyr::ui
