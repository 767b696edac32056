#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/finformes.h"
#include "reports/report_definition.h"

namespace vyr::reports {

// One report definition as its editor holds it: the header fields of a
// record of table 19, the four journal-entry origins as boxes and the
// columns as rows (ColumnRow, field 2 a whole number).
struct ReportHeader {
    std::string NOMBRE;
    std::string TITULO;
    double ANCHO_TXT = 60;
    std::string CABECERA;
    bool SI_MULTI = false;
    bool received = true;  // TIPOS "R"
    bool issued = true;    // "E"
    bool treasury = true;  // "B"
    bool extras = true;    // "X"
    std::string PGC = "SINPLAN";
    std::string COMPROBAR;  // the accounts to check, an account filter text
    std::string PROGRAMA;   // the tied script's whole text
    std::vector<ColumnRow> columns;
};

// What a new report starts with: no name, title, heading, accounts, script
// or columns, width 60, every origin, no plan.
ReportHeader newReportHeader();
// The current record of `reports`: names without trailing blanks, each
// origin ticked when its letter occurs anywhere in TIPOS, the COLUMNAS rows
// as readColumnRows reads them.
ReportHeader readReportHeader(data::FINFORMES& reports);

// The first check a header fails: the name, the text width (0 or less) or,
// in a multi-period report, a column of kind "O".
struct ReportHeaderError {
    enum Field { Name, Width, Columns } field;
    std::string message;  // translated
};
std::optional<ReportHeaderError> checkReportHeader(const ReportHeader& header);

// Writes `header` into record `record` of `reports` (which must be open for
// writing), or, for 0, into a new record numbered one above the highest
// NUMERO (1 in an empty table), appended within this same call. Fields whose
// value did not change are not written (the table's own properties); a new
// record's empty memos are stored as a single blank. The caller holds the
// company write lock, so that no other writer takes the same number. The
// record is locked for the write (the user is told when another user holds
// it). Answers the record written, 0 when nothing was; the table is left in
// order 2 (NOMBRE) on that record.
std::uint32_t saveReportHeader(data::FINFORMES& reports, std::uint32_t record,
                               const ReportHeader& header);

// How the editor shows the accounts to check: "T" as the translated
// "Todas", then every "·" as ", ".
std::string accountsCaption(std::string_view filterText);

// The script chosen for a report: its whole text, or the message saying why
// the file cannot be taken (it does not exist, or its name does not end in
// ".py" in any case).
struct ReportScript {
    std::optional<std::string> text;
    std::string error;  // translated, when there is no text
};
ReportScript readReportScript(const std::string& path);

}  // namespace vyr::reports
