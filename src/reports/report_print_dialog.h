#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/account_filter.h"
#include "platform/window_handle.h"
#include "reports/report_columns.h"

namespace vyr::reports {

// What the report print dialog leaves for a run.
struct ReportRunChoice {
    int year = 0;
    accounting::AccountFilter filter;  // the report-level account filter
    int output = 1;                    // 1 print, 2 merge, 3 export script, 4 own script
    std::string script;                // the export script of output 3
    std::string activities;            // activity numbers joined by ":"
};

// VINFIMPRESION: the print dialog of report `name`. It completes the
// columns in place (decimals, currency, companies, printed flag, period,
// title) and answers the choice, nothing when cancelled. The report list's
// windows install it; until they do, the run answers "not available".
using ReportPrintDialog = std::function<std::optional<ReportRunChoice>(
    platform::WindowHandle owner, const std::string& name, int output,
    std::vector<ReportColumn>& columns, const std::string& script)>;
// Installs `dialog` and answers the one it replaces.
ReportPrintDialog installReportPrintDialog(ReportPrintDialog dialog);
std::optional<ReportRunChoice> VINFIMPRESION(platform::WindowHandle owner, const std::string& name,
                                             int output, std::vector<ReportColumn>& columns,
                                             const std::string& script);

}  // namespace vyr::reports
