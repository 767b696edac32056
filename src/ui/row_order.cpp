/*
 * Keeps the rows fixed in the order they were added and rearranges only a list of their 1-based
 * numbers. Moves and sorts change that list, and rowAt reads the rows through it. A sort starts
 * again from the order of addition, so it discards earlier manual moves.
 */
#include "ui/row_order.h"

#include <algorithm>
#include <numeric>

#include "common/number_format.h"

namespace vyr::ui {

namespace {

// The amount a cell shows: blanks dropped, a minus sign anywhere makes it
// negative ("1.250,00-" as well as "-1.250,00").
double cellAmount(const std::string& text) {
    std::string digits;
    bool negative = false;
    for (char c : text) {
        if (c == '-')
            negative = true;
        else if (c != ' ')
            digits += c;
    }
    // The sign is applied after parsing, so "1.250,00-" is read as 1250 and becomes -1250.
    const double x = common::VALPUNTOS(digits);
    return negative ? -x : x;
}

}  // namespace

void RowOrder::setColumns(std::vector<Column> columns) {
    columns_ = std::move(columns);
    states_.assign(columns_.size(), 0);
}

void RowOrder::add(std::vector<std::string> cells) {
    rows_.push_back(std::move(cells));
    order_.push_back(long(rows_.size()));
}

const std::vector<std::string>& RowOrder::rowAt(int n) const {
    // Both lookups are checked: an n outside the rows throws std::out_of_range.
    return rows_.at(std::size_t(order_.at(std::size_t(n - 1)) - 1));
}

bool RowOrder::toFirst(int n) {
    if (n <= 1 || n > size()) return false;
    // Shifts the rows above down by one and keeps their order: {1,2,3,4} with n = 3 becomes
    // {3,1,2,4}.
    std::rotate(order_.begin(), order_.begin() + (n - 1), order_.begin() + n);
    return true;
}

bool RowOrder::up(int n) {
    if (n <= 1 || n > size()) return false;
    std::swap(order_[std::size_t(n - 1)], order_[std::size_t(n - 2)]);
    return true;
}

bool RowOrder::down(int n) {
    if (n < 1 || n >= size()) return false;
    std::swap(order_[std::size_t(n - 1)], order_[std::size_t(n)]);
    return true;
}

bool RowOrder::toLast(int n) {
    if (n < 1 || n >= size()) return false;
    std::rotate(order_.begin() + (n - 1), order_.begin() + n, order_.end());
    return true;
}

void RowOrder::sortBy(int c) {
    if (c < 1 || c > int(columns_.size())) return;
    int& state = states_[std::size_t(c - 1)];
    state = state == 2 ? 0 : state + 1;
    // Must come before the stable sort, which leaves equal keys in the order it finds them; for
    // state 0 this reset is the whole job.
    std::iota(order_.begin(), order_.end(), 1L);
    if (state == 0) return;
    const std::size_t k = std::size_t(c - 1);
    auto cell = [&](long row) -> const std::string& {
        // Stands in for the cells a short row lacks; static because the lambda returns a
        // reference.
        static const std::string none;
        const auto& cells = rows_[std::size_t(row - 1)];
        return k < cells.size() ? cells[k] : none;
    };
    const bool numeric = columns_[k].numeric;
    const bool ascending = state == 1;
    std::stable_sort(order_.begin(), order_.end(), [&](long a, long b) {
        if (numeric) {
            const double x = cellAmount(cell(a));
            const double y = cellAmount(cell(b));
            return ascending ? x < y : y < x;
        }
        // Descending swaps the operands instead of negating the result, so equal cells still
        // compare as neither before the other.
        return ascending ? cell(a) < cell(b) : cell(b) < cell(a);
    });
}

std::optional<std::vector<long>> RowOrder::changedOrder() const {
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (order_[i] != long(i) + 1) return order_;
    return std::nullopt;
}

}  // namespace vyr::ui
