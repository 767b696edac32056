#pragma once

class QAbstractItemView;
class QTableWidget;

namespace vyr::ui {

// Ends the cell edit open in `view`, if any, keeping what was typed in the
// cell (as a grid does before its dialog saves).
void endCellEdit(QAbstractItemView* view);

// Makes `column` of `grid` a typed text column: at most `length`
// characters, the value kept in the cell without blanks at either end, and
// Enter after an edit going down one row (the last row stays where it is).
void setUpTextColumn(QTableWidget* grid, int column, int length);

}  // namespace vyr::ui
