#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "printing/clcolreport.h"

namespace vyr::data {
class FREPFORM;
}

namespace vyr::printing {

// A saved choice of a report's printed columns: the keys of the columns in
// the order they print, the page orientation and whether the totals line
// prints. Stored as the DATOS memo of the shared report-format table
// "RepForm" (KEY=value lines, list elements joined by "·"):
//   COLUMNAS=KEY1·KEY2·...
//   ORIENTACION=1 | 2
//   TOTALES=S | N
//   NUEVACOL=caption·formula      (one line per calculated column)
// Missing lines read as the defaults below.
struct ReportFormat {
    std::vector<std::string> columns;
    int orientation = 1;
    bool totals = true;
    // The calculated columns the user added: {caption, formula}, in order.
    std::vector<std::pair<std::string, std::string>> formulas;
};

std::string formatText(const ReportFormat& format);
ReportFormat readFormatText(const std::string& text);

// The printed columns of a format, as indexes into `columns`: the format's
// keys that name a column, in the format's order. A format that names none
// of them (or an empty one) gives the columns printed by default
// (SIPORDEFECTO), in their own order.
std::vector<std::size_t> chosenColumns(const ReportFormat& format,
                                       const std::vector<CLCOLREPORT>& columns);
// The format of a choice of columns.
ReportFormat formatOf(const std::vector<std::size_t>& chosen,
                      const std::vector<CLCOLREPORT>& columns, int orientation, bool totals);

// One saved format of a report.
struct SavedFormat {
    std::uint32_t record = 0;
    std::string name;
    bool isDefault = false;
    ReportFormat format;
};

// Opens the shared table "RepForm" of the shared folder (CARPETACOMUN),
// creating it {TRABAJO N3, NOMBRE C64, PORDEFECTO L1, DATOS M10} when the file
// does not exist.
std::unique_ptr<data::FREPFORM> ABREREPFORM();

// The saved formats of report `job`, in record order.
std::vector<SavedFormat> FORMATOSLEER(int job);

// Saves `format` for report `job` as `name`: over the saved format
// `record` when given (keeping its default mark), else as a new format that
// is not the default. Each record is written under its lock. Answers the
// record written, nothing when the record is held by another user (told to
// the user).
std::optional<std::uint32_t> FORMATOSGRABAR(int job, const std::string& name,
                                            const ReportFormat& format,
                                            std::optional<std::uint32_t> record = std::nullopt);

// Makes `record` the default format of report `job` (and no other).
bool FORMATOPORDEFECTO(int job, std::uint32_t record);

// Deletes a saved format.
bool FORMATOBORRAR(std::uint32_t record);

}  // namespace vyr::printing
