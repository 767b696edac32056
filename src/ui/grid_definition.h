#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/symbol.h"
#include "runtime/value.h"

namespace vyr::dbf {
class FIELDSPEC;
}

namespace vyr::ui {

// A 32-bit RGB colour as Windows stores it (red in the low byte).
using GridColour = std::uint32_t;
constexpr GridColour gridRgb(int r, int g, int b) {
    return GridColour(r & 0xFF) | (GridColour(g & 0xFF) << 8) | (GridColour(b & 0xFF) << 16);
}
constexpr int gridRed(GridColour c) { return int(c & 0xFF); }
constexpr int gridGreen(GridColour c) { return int((c >> 8) & 0xFF); }
constexpr int gridBlue(GridColour c) { return int((c >> 16) & 0xFF); }

// The colour with each channel c replaced by MulDiv(c, 100 - percentage,
// 100) (percentages 0 to 100).
GridColour VTDARKCOLOR(GridColour colour, int percentage);

// Value kinds of a definition (how a field value becomes the cached text).
namespace GridKind {
enum : int {
    Text = 2,          // text without trailing blanks
    Number = 3,        // default number text, leading blanks removed
    Amount = 4,        // amount picture, empty when zero within 0.001
    AmountZero = 5,    // amount picture, zero shown
    Whole = 6,         // "999,999,999,999", empty when zero within 0.001
    Date = 7,          // date text
    Calculated = 8,    // the owner's COLUMNA; the source is not read
    NumberNoZero = 9,  // default number text, empty when 0
    DateNoEmpty = 10,  // date text, empty for the empty date
    Empty = 12,        // always empty; the source is not read
};
}

// Display codes of a column.
namespace GridAlign {
enum : int { Centre = 1, Right = 3, CheckBox = 4, Plus = 5, RightNegative = 6 };
}

// Edit kinds of a definition.
namespace GridEdit {
enum : int { None = 0, Text = 1, List = 2, Switch = 3, Owner = 4, DisplayOnly = 5, Search = 6 };
}

// The parameter of an edit kind: the field description of a text
// editor, the choices {text shown, value stored} of a list, or the owner
// operation that supplies the value.
struct GridEditParameter {
    std::shared_ptr<const dbf::FIELDSPEC> fieldSpec;
    std::vector<std::pair<std::string, runtime::Value>> choices;
    runtime::Symbol operation;
};

// One column definition (an element of ADLV). A definition has 5 to 10
// elements; elements 6 to 9 count only when present (`elements`).
struct GridDefinition {
    runtime::Symbol DLV_SIMBOLO;
    int DLV_TIPO = GridKind::Text;
    // Characters for SETUP's default columns, pixels for NUEVACOLUMNA.
    int DLV_LONGITUD = 10;
    std::string DLV_CABECERA;
    int DLV_ALINEACION = 0;
    int DLV_EDICION = GridEdit::None;
    GridEditParameter DLV_EDICION_VARIOS;
    std::optional<GridColour> DLV_COLOR_TEXTO;
    std::optional<GridColour> DLV_COLOR_FONDO;
    std::string DLV_ROTULO;
    int elements = 5;
};
using GridDefinitions = std::vector<GridDefinition>;

// The five-element definition of a plain column.
inline GridDefinition gridColumn(const char* field, int kind, int width, std::string header,
                                 int alignment) {
    GridDefinition d;
    d.DLV_SIMBOLO = runtime::Symbol(field);
    d.DLV_TIPO = kind;
    d.DLV_LONGITUD = width;
    d.DLV_CABECERA = std::move(header);
    d.DLV_ALINEACION = alignment;
    return d;
}

// A column edited in place by `edit` (seven elements); the caller fills the
// edit parameter (field description, choices or owner operation).
inline GridDefinition gridEditColumn(runtime::Symbol field, int kind, int width, std::string header,
                                     int alignment, int edit) {
    GridDefinition d;
    d.DLV_SIMBOLO = field;
    d.DLV_TIPO = kind;
    d.DLV_LONGITUD = width;
    d.DLV_CABECERA = std::move(header);
    d.DLV_ALINEACION = alignment;
    d.DLV_EDICION = edit;
    d.elements = 7;
    return d;
}

// A shown column (an element of ACOLUMNASGRID).
struct GridColumn {
    int definition = 0;  // 1-based index into ADLV
    std::string caption;
    int width = 0;
    int left = 0;
    int right = 0;
    std::uint32_t display = 0;
    std::optional<GridColour> textColour;
    std::optional<GridColour> backColour;
};

}  // namespace vyr::ui
