#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/value.h"
#include "ui/jtabla.h"

namespace vyr::accounting {

// One row of a label list: a key, its label and, by the caller's choice, a
// colour (R + G×256 + B×65536, 0 for none) or a concept text.
struct LabelListRow {
    std::string key;
    std::string label;
    std::string text;
    std::uint32_t colour = 0;
    friend bool operator==(const LabelListRow&, const LabelListRow&) = default;
};

// What the label-list editor edits: an in-memory table {CLAVE C1, ETIQUETA
// C64, CONCEPTO C64, COLOR N10} with one row per given row (keys longer
// than one character stay whole). The colour wins when both flags are on.
class LabelListTable {
public:
    LabelListTable(const std::vector<LabelListRow>& rows, bool colours, bool concepts);

    ui::JTABLA& table() { return table_; }
    bool colours() const { return colours_; }
    bool concepts() const { return concepts_; }

    // The edited rows: labels (and concepts) without trailing blanks, leading
    // blanks kept; the colour with the colour flag, the concept with the
    // concept flag; what the editor does not show comes back as given.
    std::vector<LabelListRow> rows() const;

    // The colour of the current row, and its change (the grid's COLOR).
    std::uint32_t colour();
    void colour(std::uint32_t value);
    // The "Color" cell: "X" for a row with a colour, else empty.
    std::string colourCell();

private:
    std::vector<LabelListRow> given_;
    bool colours_;
    bool concepts_;
    ui::JTABLA table_;
};

// The 99 format labels as label-list rows: each stored value split at its
// first "·" into label and text; a value without "·" keeps its whole value as
// text under the label "Etiqueta n" (translated); an empty value gives an
// empty row. Keys are the numbers without blanks.
std::vector<LabelListRow> formatLabelRows(const std::vector<std::string>& values);
// Back to the 99 stored values: label, "·" and text, both without trailing
// blanks; the empty string for a row without label (its text is dropped).
std::vector<std::string> formatLabelValues(const std::vector<LabelListRow>& rows);

}  // namespace vyr::accounting
