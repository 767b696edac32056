#pragma once

#include <memory>
#include <vector>

#include "runtime/value.h"
#include "ui/grid_definition.h"
#include "ui/jtabla.h"

namespace vyr::ui {

// The data of a pick list: the caller's rows as an in-memory table, one
// record per row in the caller's order (record number = row number), with
// fields "C1", "C2"... and the grid definitions that show them.
//
// Rows: texts for a one-column list (columns: its width in characters), or
// arrays of texts for several columns (columns: pairs {width in characters,
// display code}; the column count is the first row's length). Columns have
// no captions: the list shows no header row. Multiple choice puts a mark
// field "C1" (logical, a check box switched in place) first; marks are row
// numbers to mark at the start, or true for all.
class PickList {
public:
    PickList(const runtime::Array& rows, const runtime::Value& columns, bool multiple,
             const runtime::Value& marks = runtime::Value(false));

    JTABLA& table() { return *table_; }
    const std::shared_ptr<JTABLA>& tablePointer() const { return table_; }
    const std::shared_ptr<GridDefinitions>& definitions() const { return definitions_; }
    bool multiple() const { return multiple_; }

    // Marks: the current row's inverted, every row's set, the marked row
    // numbers in row order.
    void toggleMark();
    void markAll();
    std::vector<long> marked() const;
    bool isMarked(long row) const;

    // Goes to the next row after the current one (wrapping to the first)
    // whose first data field begins with the character upper-cased,
    // compared as stored; false, not moving, when the search comes back to
    // the current row.
    bool searchLetter(int character);

private:
    std::shared_ptr<JTABLA> table_;
    std::shared_ptr<GridDefinitions> definitions_;
    bool multiple_ = false;
};

// Screen metrics the pick dialog is placed by: work area right edge MAXX,
// usable client width and height MAXCLX and MAXCLY, border sizes and
// caption height.
struct PickListMetrics {
    int MAXX = 0;
    int MAXCLX = 0;
    int MAXCLY = 0;
    int BORDEX = 0;
    int BORDEY = 0;
    int CABECERAY = 0;
};

// Where the pick dialog goes: rows of 20 pixels below a fixed part of two
// borders, the caption and 8 pixels, at most the work area's height (less
// the 24-pixel button strip of multiple choice), scrolling past that; as
// wide as the grid plus borders and 6 pixels, at most MAXCLX; at the
// pointer, kept inside the work area.
struct PickListPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int visibleRows = 0;
    bool scrolls = false;
};
PickListPlacement pickListPlacement(int records, bool multiple, int gridWidth, int pointerX,
                                    int pointerY, const PickListMetrics& m);

}  // namespace vyr::ui
