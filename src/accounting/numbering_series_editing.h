#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/date.h"
#include "settings/company_records.h"

namespace vyr::ui {
class JTABLA;
}

namespace vyr::accounting {

class CLNUMERACION;

// The rules of the numbering-series editors: the series list of one kind,
// edited on a working copy in memory (a JTABLA with the text fields CLAVE,
// NOMBRE, PLANTILLA and SIDEFECTO), the series edit dialog and the number
// dialog. Nothing here writes the company settings except
// saveSeriesTable.
//
// Keys: "0" the basic series, "1" to "8" reserved series whose mark means
// "in use", "9" free numbering, "A" to "Z" the user's series. The default
// mark is shared by "0", "9" and the letters.

// The title of `table`'s numbering kind ("Facturas Emitidas", ...),
// untranslated; empty for bank movements and tables without series.
std::string numberingKindTitle(int table);

// The working copy of `table`'s kind: the rows of PLCOMPLETA in order.
std::shared_ptr<ui::JTABLA> seriesTable(int table);
// The working rows as series, values trimmed.
settings::NumberingSeriesList seriesRows(ui::JTABLA& rows);
// Stores the working rows as the kind's list (rows without a name, and rows
// without a template except "9", are left out) and saves the company
// settings. False when the settings could not be saved.
bool saveSeriesTable(int table, ui::JTABLA& rows);

// The list's in-place change of "Def" on row `row`: a reserved key "1"-"8"
// changes alone; any other key checked takes the mark from every row that is
// not reserved; unchecked clears its own. A row other than "9" without name
// or template is refused: the message is answered and nothing changes.
std::optional<std::string> setSeriesDefault(ui::JTABLA& rows, long row, bool checked);

// BORRA: "0" is refused (the message); any other row loses its template
// and mark, a letter its name as well. The row itself stays.
std::optional<std::string> clearSeries(ui::JTABLA& rows, long row);

// The edit dialog's check: the failure's field ("NOMBRE" or "PLANTILLA")
// and message; nothing when the series may be stored.
struct SeriesCheckFailure {
    std::string field;
    std::string message;
};
std::optional<SeriesCheckFailure> checkSeries(std::string_view key, const std::string& name,
                                              const std::string& pattern, bool byDefault);

// The edit dialog's store into row `row`: name, template and mark; a mark
// on "0" or a letter clears the mark of the other rows keyed "0" or a letter
// (never "1" to "9").
void storeSeries(ui::JTABLA& rows, long row, const std::string& name, const std::string& pattern,
                 bool byDefault);

// A token menu entry's insert into the template text with the selection
// [start, start + length): an insert beginning with "*" replaces the whole
// text (all of it selected afterwards); any other replaces the selection,
// or goes in at `start`, and is selected afterwards.
struct TokenInsertion {
    std::string text;
    int selectionStart = 0;
    int selectionLength = 0;
};
TokenInsertion insertToken(const std::string& text, int start, int length,
                           const std::string& insert);

// The number dialog's series: {name, key} per row of the kind's list in list
// order, then "Edición libre" ("9") when no row is keyed "9".
std::vector<std::pair<std::string, std::string>> numberDialogSeries(int table);

// The number text the dialog previews for `series` and `number`, read
// through the numbering object's own number text (its kind and bank);
// empty for series "9" and for tables without templates.
std::string numberPreview(const CLNUMERACION& numbering, const std::string& series,
                          std::uint32_t number, runtime::Date date, runtime::Date registered);

// The number dialog's check: the failure's field ("NUMERO" or "RESULTADO")
// and message; nothing when the number may be taken.
std::optional<SeriesCheckFailure> checkNumberChoice(double number, const std::string& series,
                                                    const std::string& result);

}  // namespace vyr::accounting
