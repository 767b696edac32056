#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/finformes.h"
#include "runtime/date.h"

namespace vyr::reports {

// Where a set of report definitions lives: the open company's own, the set
// common to every company, or the read-only standard set of the company's
// chart plan.
enum class ReportPlace { Company, Common, Standard };

// The folder of a place (stored form, ending in "/"): the company folder;
// the common folder; "modelos/estandar/PGCs/<plan>/" under the data root,
// or "modelos/" when the plan's folder holds no "informes.dbf".
std::string reportFolder(ReportPlace place);

// Gives a store folder (stored form, ending in "/") that lacks its report
// tables the empty ones of the data root's "Modelos/": "Informes" and
// "Infapun" with their memo and index files. False when the folder still
// has no "Informes" table.
bool provideReportTables(const std::string& folder);

// The report definition memo COLUMNAS: rows joined by CR LF, each of 14
// fields joined by "·". A row as read has at least 15 fields (missing ones
// empty); an empty or blank memo has no rows.
using ColumnRow = std::vector<std::string>;
inline constexpr std::size_t kColumnRowFields = 15;
std::vector<ColumnRow> readColumnRows(std::string_view memo);
// Writes fields 1 to 14 of each row: field 1 without trailing blanks, field
// 2 as a whole number, the others as they are.
std::string columnRowsText(const std::vector<ColumnRow>& rows);

// A column's account filter as stored in its row: "·" becomes ":" and a
// filter that is exactly "T" is stored empty. filterOfColumn reads it back.
std::string columnFilterText(std::string_view filter);
std::string filterOfColumn(std::string_view stored);

// The period of a summing column: six two-character numbers (from-day,
// from-month, from-year offset, to-day, to-month, to-year offset), each read
// by numeric conversion so that " 1", "1 " and "01" are all 1.
struct ColumnPeriod {
    int fromDay = 0, fromMonth = 0, fromOffset = 0;
    int toDay = 0, toMonth = 0, toOffset = 0;
};
ColumnPeriod readPeriod(std::string_view text);
// The period's dates for base year `year`: a day outside 1 to 31 or a
// month outside 1 to 12 counts as 1, and a day past its month's end is
// lowered to the month's last day. A date that no day can form (its year
// outside 1 to 9999, as with an empty base year) is today.
std::pair<runtime::Date, runtime::Date> periodDates(const ColumnPeriod& period, int year);

// The journal-entry origins of a report (TIPOS): "R", "E", "B", "X" for
// each origin taken, always in that order.
std::string documentKindsText(bool received, bool issued, bool treasury, bool extras);

// The number a new report takes: one above the highest NUMERO, 1 in an
// empty table. Leaves the table on an unspecified record.
int newReportNumber(data::FINFORMES& reports);

}  // namespace vyr::reports
