/*
 * Feeds a report from a list window by stepping its source's cursor one record per request, while
 * computed columns are answered by the window itself. The provider moves the window's own cursor,
 * so its lifetime has to span the whole report: the constructor notes where the source stood and
 * the destructor puts it back.
 */
#include "printing/windows/list_report.h"

#include "data/jserver.h"
#include "printing/jformreport.h"

namespace vyr::printing {

ListReportProvider::ListReportProvider(ui::ListWindowCore& window,
                                       std::optional<std::uint64_t> limit)
    : window_(window), limit_(limit) {
    ui::ListSource& source = window_.source();
    record_ = source.onRecord() ? source.cursor().recordNumber() : 0;
    order_ = source.order();
}

ListReportProvider::~ListReportProvider() {
    ui::ListSource& source = window_.source();
    // The order is restored before the record. With record 0 there was nothing to return to, so
    // the cursor is not moved.
    source.setOrder(order_);
    if (record_ > 0) source.cursor().goTo(record_);
}

runtime::Value ListReportProvider::IMPNUEVOREGISTRO(bool first) {
    data::Cursor& cursor = window_.source().cursor();
    if (first) {
        rows_ = 0;
        cursor.goTop();
    } else {
        cursor.skip(1);
    }
    // With a limit of 2, the third call finds two rows counted and answers 0.
    if (cursor.atEnd() || (limit_ && rows_ >= *limit_)) return 0;
    ++rows_;
    return 1;
}

runtime::Value ListReportProvider::IMPFUNCION(runtime::Symbol key) { return window_.COLUMNA(key); }

void IMPRIMELISTA(QWidget* owner, ui::ListWindowCore& window, std::vector<CLCOLREPORT> columns,
                  const std::string& generalTitle, const std::string& workTitle, int job) {
    ListReportProvider provider(window);
    JFORMREPORT(owner, window.source().table(), provider, generalTitle, workTitle, job,
                std::move(columns));
}

}  // namespace vyr::printing
