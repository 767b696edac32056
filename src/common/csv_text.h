#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::common {

// Reading of CSV files as spreadsheets export them. The field delimiter is
// the one of ";", "," and tab that occurs most often outside quotes in the
// first non-empty line (";" on a tie, "," when none occurs). A field may be quoted with '"' (a
// doubled quote inside stands for one), and a quoted field may hold the
// delimiter and line breaks. Records end at CR LF, LF or CR outside quotes;
// an empty line is an empty record. Text that is valid UTF-8 with non-ASCII
// characters (or starts with the UTF-8 byte-order mark) is converted to
// Windows-1252; anything else is taken as Windows-1252 already.

using CsvRecord = std::vector<std::string>;

// The records of a CSV text; nothing when it is no text (it holds NUL bytes).
std::optional<std::vector<CsvRecord>> parseCsv(std::string_view bytes);

// One record as a line of the import's uniform form: fields joined by "·",
// a "·" inside a field written as `separatorMarker` and a line break inside
// a field (CR LF, LF or CR) as `lineBreakMarker`.
std::string uniformLine(const CsvRecord& record, std::string_view separatorMarker,
                        std::string_view lineBreakMarker);

}  // namespace vyr::common
