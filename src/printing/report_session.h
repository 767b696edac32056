#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "printing/jformreport.h"
#include "printing/report_format.h"
#include "printing/report_layout.h"
#include "printing/report_rows.h"
#include "runtime/expression.h"

namespace vyr::printing {

// The state behind the report window, free of widgets: the request of the
// list, the printed columns in their order, the orientation and totals
// switch, the saved formats of the report, and one pass over the provider
// for each output (preview, print, each export), as the report protocol
// asks.
class ReportSession {
public:
    // Starts with the report's default saved format when it has one, else
    // with the columns printed by default and the request's orientation.
    explicit ReportSession(ReportRequest request);

    const ReportRequest& request() const { return request_; }
    // The list's columns, then the columns the user added ("Nueva col.").
    const std::vector<CLCOLREPORT>& columns() const { return columns_; }

    // Adds a calculated column: `formula` is an expression over the other
    // columns, named by their keys (compiled once, evaluated on every data
    // row: it can only read those values). A numeric result gives a summed
    // column with two decimals, a date a date column, anything else text.
    // The new column is printed last. Answers "" when added, else why the
    // formula was refused.
    std::string addFormulaColumn(const std::string& caption, const std::string& formula);

    // Printed columns (indexes into columns()), in print order.
    std::vector<std::size_t> chosen;
    int orientation = 1;
    bool totals = true;

    // True when some numeric column can be summed (the "Ver Totales" button).
    bool hasSummable() const;

    // A new pass's sums of every summable column (totalled or not), as
    // {caption, sum}, in column order.
    std::vector<std::pair<std::string, double>> summableTotals();

    // Walks the provider again and answers what it gave.
    const ReportData& pass();
    // What the last pass gave (a pass is made when none was).
    const ReportData& data();

    // The saved formats of this report.
    std::vector<SavedFormat> formats() const { return FORMATOSLEER(request_.job); }
    // The present choice, with the calculated columns' formulas.
    ReportFormat format() const;
    // Takes a format: its calculated columns (those that still compile) are
    // added again, then its columns chosen.
    void apply(const ReportFormat& format);
    // Saves the present choice under `name` (over `record` when given).
    std::optional<std::uint32_t> save(const std::string& name,
                                      std::optional<std::uint32_t> record = std::nullopt);

    // A new pass laid out in pages, dated `date`.
    ReportLayout layout(const std::string& date);

    // A new pass exported; "" on success, else why not.
    std::string exportDbf(const std::filesystem::path& file);
    std::string exportCsv(const std::filesystem::path& file);
    // A new pass printed into the PDF `file` on A4 paper in the session's
    // orientation, dated `date`, written beside and renamed into place.
    std::string exportPdf(const std::filesystem::path& file, const std::string& date);

private:
    void evaluateFormulas(ReportData& data) const;

    ReportRequest request_;
    std::vector<CLCOLREPORT> columns_;
    std::size_t listColumns_ = 0;
    std::vector<runtime::Expression> formulas_;
    std::vector<std::pair<std::string, std::string>> formulaTexts_;
    std::optional<ReportData> data_;
};

}  // namespace vyr::printing
