#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "runtime/value.h"

namespace vyr::data {
class JSERVER;
}
namespace vyr::ui {
class JTABLA;
}

namespace vyr::commerce {

// The lines of a document (delivery note, inventory) as the editors keep
// them: an in-memory table with the fields of "F_apu" (by name) and the
// stored line records they were loaded from.

// The structure (PONSTRU rows {name, type, length, decimals}) of an editor's
// lines: the fields of `lines` followed by the editor's own `extra` ones.
struct ExtraField {
    const char* name;
    const char* type;
    int length;
    int decimals;
};
runtime::ArrayRef lineRowStructure(data::JSERVER& lines, const std::vector<ExtraField>& extra);

// The stored line records of document `number` of `kind` in `lines` (order
// 1, TALBARAN+STR(ALBARAN,8)), each {record number, fields...}, in order.
std::vector<runtime::Array> documentLineRecords(data::JSERVER& lines, const std::string& kind,
                                                double number);

// ALBGRABAAPUNTES: writes the rows of `rows` up to the last one whose TIPO
// is not blank into the stored records `old` in their order, then into new
// records; every field of the table that the rows hold is copied, then
// ALBARAN, TALBARAN and FECHA set. Old records left over are blanked and
// deleted. The number of rows written. The caller holds the company write
// lock. Nothing, the user told, when `lines` is read-only or a record to
// delete is held by another user: the caller's save then fails and is
// taken back.
[[nodiscard]] std::optional<int> ALBGRABAAPUNTES(data::JSERVER& lines, ui::JTABLA& rows,
                                                 const std::string& kind, double number,
                                                 runtime::Date date,
                                                 const std::vector<runtime::Array>& old);

// The last row of `rows` with any field not blank (0 when every row is
// blank); the table ends on its first row.
long lastFilledRow(ui::JTABLA& rows);

// A print variable's name split for its owner: upper-cased, the prefix up
// to and including the first "_" (the whole name without one) and the rest.
struct VariableName {
    std::string prefix;
    std::string argument;
};
VariableName splitVariableName(const std::string& name);

// MASREGISTROS: when fewer than `least` rows at the end have an empty
// `field`, appends `batch` blank rows (the position is kept).
void MASREGISTROS(ui::JTABLA& rows, const std::string& field, int least, int batch);

}  // namespace vyr::commerce
