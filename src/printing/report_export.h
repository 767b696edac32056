#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "dbf/dbf_field.h"
#include "printing/clcolreport.h"
#include "printing/report_rows.h"

namespace vyr::printing {

// Exports of a report's data rows in the printed columns (`chosen`, indexes
// into `columns`, in order). Control rows are left out. Each file is written
// beside its target under a temporary name and renamed over it at the end, so
// a failure never leaves a half file. Both answer the empty text on success,
// else the translated reason.

// The field list of the exported table: one field a column, named after its
// key (upper case, letters, digits and "_", at most 10 characters, made
// unique with a number); "N" columns numeric with NANCHODBF (else 15) and
// their decimals, "F" dates, "L" logicals, others text of NANCHODBF (else
// DANCHO) characters.
std::vector<dbf::DbfField> exportFields(const std::vector<CLCOLREPORT>& columns,
                                        const std::vector<std::size_t>& chosen);

std::string exportDbf(const std::filesystem::path& file, const std::vector<CLCOLREPORT>& columns,
                      const std::vector<std::size_t>& chosen, const ReportData& data);

// CSV in Windows-1252: a header line of the columns' captions, then one line
// a data row; fields separated by ";", quoted with '"' when they hold ";",
// '"' or a line break (quotes doubled); numbers with the program's decimal
// sign and no thousands signs; lines ended by CR LF.
std::string exportCsv(const std::filesystem::path& file, const std::vector<CLCOLREPORT>& columns,
                      const std::vector<std::size_t>& chosen, const ReportData& data);

}  // namespace vyr::printing
