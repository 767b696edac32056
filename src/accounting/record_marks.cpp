/*
 * Finds record marks in the program settings and gives lists their mark column, label text and row
 * colour, and writes an edited mark back. Labels and colours both go through findMark, which
 * matches table key and code. The reading functions use the record the table stands on, while
 * MARCA_GRABA moves the table to the record it is given and leaves it there.
 */
#include "accounting/record_marks.h"

#include <algorithm>

#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "runtime/text.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "ui/grid_core.h"

namespace vyr::accounting {

namespace {

// The result points into the settings' own list, so use it at once and do not keep it across a
// change of MARCAS.
const settings::Marca* findMark(int table, std::string_view code) {
    const std::string key = common::CLAVESEGUNDBF(table);
    for (const settings::Marca& mark : settings::programSettings().MARCAS)
        if (mark.tabla == key && mark.letra == code) return &mark;
    return nullptr;
}

std::string labelOf(int table, std::string_view code) {
    // These codes are answered before the lookup, so a definition with the letter "*" would still
    // show no label.
    if (code.empty() || code == " " || code == "*") return {};
    const settings::Marca* mark = findMark(table, code);
    return mark ? std::string(runtime::rtrim(mark->nombre)) : std::string();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> markDefinitions(int table) {
    const std::string key = common::CLAVESEGUNDBF(table);
    std::vector<std::pair<std::string, std::string>> definitions;
    for (const settings::Marca& mark : settings::programSettings().MARCAS) {
        // findMark does not skip definitions with a blank label, so markColour tests the label
        // again itself.
        if (mark.tabla != key || runtime::isBlankText(mark.nombre)) continue;
        definitions.emplace_back(std::string(runtime::rtrim(mark.nombre)), mark.letra);
    }
    return definitions;
}

void MARCA_SUBMENU(runtime::Array& items) {
    items.emplace_back("%" + core::TRADUCE_("Marcar/Desmarcar todos"));
}

void MARCA_ADLV(ui::GridDefinitions& columns, int table) {
    ui::GridDefinition column;
    column.DLV_SIMBOLO = runtime::Symbol("MARCA");
    column.DLV_TIPO = ui::GridKind::Calculated;
    column.DLV_CABECERA = core::TRADUCE_("Marca");
    column.DLV_ALINEACION = ui::GridAlign::Centre;
    column.DLV_EDICION = ui::GridEdit::List;
    column.DLV_EDICION_VARIOS.choices.emplace_back(core::TRADUCE_("Sin marca"),
                                                   runtime::Value(" "));
    int width = 12;
    for (auto& [label, code] : markDefinitions(table)) {
        // Labels of up to 9 bytes keep the width at 12; one of 15 gives 18.
        width = std::max(width, static_cast<int>(label.size()) + 3);
        column.DLV_EDICION_VARIOS.choices.emplace_back(label, runtime::Value(code));
    }
    column.DLV_LONGITUD = width;
    column.elements = 7;
    columns.push_back(std::move(column));
}

std::string MARCA_IMPFUNCION(int table, std::string_view code) { return labelOf(table, code); }

std::string MARCA_COLUMNA(data::JSERVER* records, int table) {
    if (!records || records->EOF_() || records->FIELDPOS("MARCA") == 0) return {};
    const runtime::Value code = records->FIELDGET("MARCA");
    return code.isString() ? labelOf(table, runtime::rtrim(code.asString())) : std::string();
}

bool MARCA_GRABA(data::JSERVER& records, std::uint32_t record, std::string_view code) {
    // An in-place edit of a list is a writer like the list's other actions:
    // not on a read-only company, not without the edit right, and under the
    // company write lock.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    // The guard lives until the function returns, so the checks below and the write all run under
    // it.
    if (!guard.admitted() || !core::writableOrTell(records)) return false;
    // The move comes before the test for a free record, which concerns the record the table stands
    // on.
    records.GOTO(record);
    // A record another user holds keeps its mark, told, instead of ending
    // in a lock error.
    if (!core::recordFreeOrTell(records)) return false;
    records.FIELDPUT("MARCA", runtime::Value(code));
    return true;
}

std::uint32_t markColour(data::JSERVER* records, int table) {
    if (!records || records->EOF_() || records->FIELDPOS("MARCA") == 0) return 0;
    const runtime::Value code = records->FIELDGET("MARCA");
    if (!code.isString()) return 0;
    // A stored blank becomes "" here and is treated as no mark.
    const std::string_view letter = runtime::rtrim(code.asString());
    if (letter.empty()) return 0;
    const settings::Marca* mark = findMark(table, letter);
    return mark && !runtime::isBlankText(mark->nombre) ? mark->color : 0;
}

void MARCA_PONCOLOR(ui::GridCore& grid, data::JSERVER* records, int table) {
    // 0 stands for no colour, so a mark defined with colour 0 leaves the row as it was.
    if (const std::uint32_t colour = markColour(records, table)) grid.TMPCOLORFONDO(colour);
}

}  // namespace vyr::accounting
