#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/jserver.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::ui {
class GridCore;
}

namespace vyr::accounting {

// Record marks: a one-letter code "A" to "X" in a table's MARCA field (a
// blank is no mark), labelled and coloured per table by the program-wide
// settings (RPARGEN::MARCAS, looked up by the table's letter key and the
// code, both exactly, first definition wins). A code without a definition
// shows and prints as no mark but stays in the record. The report column
// (MARCA_FR) and the marking of every record (MARCA_OTROS) are in windows/.

// The definitions of registry table `table` that have a label, in the
// order of the settings: {label without trailing blanks, code}.
std::vector<std::pair<std::string, std::string>> markDefinitions(int table);

// Appends "%" + "Marcar/Desmarcar todos" (a separator before it) to an
// "Otros" item list.
void MARCA_SUBMENU(runtime::Array& items);

// Appends the list column of the marks of `table`: {MARCA, calculated,
// width, "Marca", centred, edited with a drop-down of "Sin marca" (" ") and
// the table's definitions}; the width is 12, or a longer label's length + 3.
void MARCA_ADLV(ui::GridDefinitions& columns, int table);

// The label of the mark `code` of `table`; "" for " ", "*" and a code
// without definition.
std::string MARCA_IMPFUNCION(int table, std::string_view code);

// The label of the mark of the current record of `records` (a list's table),
// registry table `table`; "" without a table, for a blank mark or a code
// without definition.
std::string MARCA_COLUMNA(data::JSERVER* records, int table);

// Writes `code` into MARCA of record `record` of `records` as a list's
// writer (the company not read-only, the user's edit right, the company
// write lock); nothing when refused (false), the user told when the table
// is read-only or another user holds the record.
bool MARCA_GRABA(data::JSERVER& records, std::uint32_t record, std::string_view code);

// The colour of the mark of the current record of `records` (table
// `table`): 0 without a table, for a blank mark, a code without definition
// or a mark without colour.
std::uint32_t markColour(data::JSERVER* records, int table);

// Paints the row being drawn in the colour of its record's mark (the grid's
// TMPCOLORFONDO); changes nothing when markColour is 0. List windows call it
// last in their row-colour hook, so the mark's colour wins.
void MARCA_PONCOLOR(ui::GridCore& grid, data::JSERVER* records, int table);

}  // namespace vyr::accounting
