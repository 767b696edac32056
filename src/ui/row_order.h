#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vyr::ui {

// The order of the rows of the row-reordering dialog, without its window:
// rows are numbered by the order they were added (1 for the first); the
// current order lists those numbers. Rows move one at a time to the top, one
// up, one down or to the bottom, or are all sorted by a column: each sort of
// a column goes ascending, descending, then back to the order of addition.
//
// A numeric column (amounts) sorts by the value its cells show, read with
// the program's signs ("1.250,50" is 1250.5, "-10" before "-5"); a text
// column by its bytes. Rows with equal keys keep their order of addition.
class RowOrder {
public:
    struct Column {
        std::string caption;
        int width = 0;  // in characters
        bool numeric = false;
    };

    // Sets the columns and forgets the sort states (rows stay).
    void setColumns(std::vector<Column> columns);
    // Adds a row of cell texts in column order.
    void add(std::vector<std::string> cells);

    // Moves the row at position `n` (1-based in the current order); false
    // when it cannot move (already there, or n outside the rows).
    bool toFirst(int n);
    bool up(int n);
    bool down(int n);
    bool toLast(int n);
    // Sorts every row by column `c` (1-based), cycling its state.
    void sortBy(int c);

    int size() const { return int(rows_.size()); }
    const std::vector<long>& order() const { return order_; }
    // The row at position n of the current order.
    const std::vector<std::string>& rowAt(int n) const;
    const std::vector<Column>& columns() const { return columns_; }
    // 0 insertion order, 1 ascending, 2 descending: the last sort of a column.
    int sortState(int c) const { return states_.at(std::size_t(c - 1)); }
    // The new order when it differs from the order of addition.
    std::optional<std::vector<long>> changedOrder() const;

private:
    std::vector<Column> columns_;
    std::vector<int> states_;
    std::vector<std::vector<std::string>> rows_;
    std::vector<long> order_;
};

}  // namespace vyr::ui
