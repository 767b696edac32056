#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/finfapun.h"
#include "reports/report_lines.h"

namespace vyr::reports {

// The lines of one report as the line-tree editor holds them (ALISTA): each
// line with the record it was read from, 0 for a line not yet stored.
// Positions in the list are counted from 1, as the editor's item names do.
struct LineRecord {
    std::uint32_t recno = 0;
    ReportLine line;
};
using LineList = std::vector<LineRecord>;

// The lines of report `report` read by the table's order "INFORME", in
// stored order, and the record numbers they came from (ARECNOS).
struct LoadedLines {
    LineList lines;
    std::vector<std::uint32_t> recnos;
};
LoadedLines loadLineList(data::FINFAPUN& table, int report);
// The same from the company's table, closed in the registry once read
// (readLineTable).
LoadedLines loadLineList(int report);

// Writes `lines` in their order into the records `recnos` of the company's
// table "Infapun" in turn, appending a record for each line beyond them; each
// record left over is blanked and deleted, and the table is then packed
// (reopened for itself and closed after; when it cannot be had for itself
// the deleted records stay, belonging to no report). All 22 fields of every
// line are written as the line holds them.
// Every record of `recnos` is locked before the first write, so a table
// switched read-only or a record another user holds leaves the report's
// lines as they were: the user is told which and the answer is false (the
// editor then keeps its lines). True when the lines were written.
[[nodiscard]] bool saveLineList(const LineList& lines, const std::vector<std::uint32_t>& recnos);

// One item of the editor's tree: the list position it stands for and its
// child items in tree order.
struct LineNode {
    std::size_t position = 0;
    std::vector<LineNode> children;
};

// The list that the tree `roots` (the items under the report) describes, in
// pre-order: each line a copy of the one at its item's position, with
// NUMERO its new position and PADRE its parent's new position (0 under the
// report). Lines of the list that the tree does not hold are left out.
LineList renumberedList(const LineList& lines, const std::vector<LineNode>& roots);

// The level of every line of a renumbered list: 0 under the report, else its
// parent's level plus one. A PADRE that names no earlier line counts as the
// report.
std::vector<int> lineLevels(const LineList& lines);

}  // namespace vyr::reports
