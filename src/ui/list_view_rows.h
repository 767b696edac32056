#pragma once

#include <string>
#include <vector>

namespace vyr::ui {

// The arithmetic and texts of the report-style list view that do not need
// its widget.

// One column of a report-style list view: its 1-based position, its name
// ("C" and the position), caption and width in pixels.
struct ListViewColumn {
    int position = 0;
    std::string name;
    std::string caption;
    int width = 0;
};

// The rows SELECCIONA makes visible, first `row` then `pageEnd`, so that
// `row` ends near the top of the view: `row` is cut to `rowCount`, the page
// end is row + rowsPerPage - 1 cut to the row count (the last row itself
// when `row` was beyond it). Both 0 when `row` <= 0 or there are no rows.
struct ListViewScroll {
    int row = 0;
    int pageEnd = 0;
};
ListViewScroll listViewScroll(int row, int rowCount, int rowsPerPage);

// The text XMCABECERAS shows: one line per column, "position caption width".
std::string listViewColumnsText(const std::vector<ListViewColumn>& columns);

}  // namespace vyr::ui
