#include "printing/report_session.h"

#include <algorithm>

#include "printing/report_export.h"

namespace vyr::printing {

ReportSession::ReportSession(ReportRequest request) : request_(std::move(request)) {
    orientation = request_.orientation;
    ReportFormat start;
    start.orientation = orientation;
    for (const SavedFormat& f : formats()) {
        if (f.isDefault) start = f.format;
    }
    apply(start);
}

bool ReportSession::hasSummable() const {
    return std::any_of(columns().begin(), columns().end(),
                       [](const CLCOLREPORT& c) { return c.numeric() && c.SISUMABLE != 2; });
}

std::vector<std::pair<std::string, double>> ReportSession::summableTotals() {
    const ReportData& d = pass();
    std::vector<std::pair<std::string, double>> out;
    for (std::size_t i = 0; i < columns().size(); ++i) {
        const CLCOLREPORT& c = columns()[i];
        if (!c.numeric() || !c.summable()) continue;
        double sum = 0;
        for (const ReportRow& row : d.rows) {
            if (row.kind != ReportRow::Kind::Data) continue;
            if (row.restartTotals) sum = 0;
            if (row.totalled && row.values[i].isNumber()) sum += row.values[i].asNumber();
        }
        out.emplace_back(c.CCABECERA.empty() ? c.CDESCRIPCION : c.CCABECERA, sum);
    }
    return out;
}

const ReportData& ReportSession::pass() {
    if (!request_.provider) {
        data_ = ReportData{};
        data_->totals.assign(columns().size(), 0.0);
    } else {
        data_ = collectReport(*request_.provider, request_.table, columns(), request_.withDirectives);
    }
    return *data_;
}

const ReportData& ReportSession::data() { return data_ ? *data_ : pass(); }

void ReportSession::apply(const ReportFormat& format) {
    chosen = chosenColumns(format, columns());
    orientation = format.orientation;
    totals = format.totals;
}

std::optional<std::uint32_t> ReportSession::save(const std::string& name,
                                                 std::optional<std::uint32_t> record) {
    return FORMATOSGRABAR(request_.job, name, format(), record);
}

ReportLayout ReportSession::layout(const std::string& date) {
    LayoutRequest r;
    r.generalTitle = request_.generalTitle;
    r.workTitle = request_.workTitle;
    r.date = date;
    r.orientation = orientation;
    r.totals = totals;
    return layoutReport(r, columns(), chosen, pass());
}

std::string ReportSession::exportDbf(const std::filesystem::path& file) {
    return printing::exportDbf(file, columns(), chosen, pass());
}

std::string ReportSession::exportCsv(const std::filesystem::path& file) {
    return printing::exportCsv(file, columns(), chosen, pass());
}

}  // namespace vyr::printing
