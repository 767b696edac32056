#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "ui/windows/list_window_core.h"

class QWidget;

namespace vyr::printing {

// The report protocol over a list window: the rows are the data source's
// records in its current order (filter included), from the first; the
// computed columns are the window's COLUMNA. `limit` stops after that many
// rows (nullopt: all of them). The source's position and order are put back
// when the provider goes.
class ListReportProvider : public ReportProvider {
public:
    explicit ListReportProvider(ui::ListWindowCore& window,
                                std::optional<std::uint64_t> limit = std::nullopt);
    ~ListReportProvider() override;
    ListReportProvider(const ListReportProvider&) = delete;
    ListReportProvider& operator=(const ListReportProvider&) = delete;

    runtime::Value IMPNUEVOREGISTRO(bool first) override;
    runtime::Value IMPFUNCION(runtime::Symbol key) override;

private:
    ui::ListWindowCore& window_;
    std::optional<std::uint64_t> limit_;
    std::uint64_t rows_ = 0;
    std::uint32_t record_ = 0;
    int order_ = 0;
};

// Prints and exports a list window through the report window: its columns,
// titles and report number (the key of the saved report formats).
void IMPRIMELISTA(QWidget* owner, ui::ListWindowCore& window, std::vector<CLCOLREPORT> columns,
                  const std::string& generalTitle, const std::string& workTitle, int job);

}  // namespace vyr::printing
