/*
 * Keeps the state of one report and makes its outputs: page layout, DBF, CSV and PDF. Calculated
 * columns stand after the list's own, and column listColumns_ + f belongs to formulas_[f] and
 * formulaTexts_[f], so the three vectors must grow and shrink together. Each output calls pass(),
 * which reads the provider afresh and then has evaluateFormulas append the calculated values to
 * every data row; only data() reuses the last pass. Adding a column or applying a format discards
 * that pass.
 */
#include "printing/report_session.h"

#include <algorithm>

#include "printing/jprint.h"
#include "printing/print_jobs.h"
#include "printing/report_export.h"
#include "printing/report_spool.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// The columns of a row as the names of a formula.
class ColumnScope : public runtime::NameScope {
public:
    // `count` limits the names to the list's own columns, so a formula cannot refer to another
    // calculated column. The scope keeps a reference to the vector and must not outlive it.
    explicit ColumnScope(const std::vector<CLCOLREPORT>& columns, std::size_t count)
        : columns_(columns), count_(count) {}
    int slotOf(std::string_view name) const override {
        const std::string upper = runtime::upper(name);
        // Keys are compared without regard to case, and the first match wins when two columns
        // share a key.
        for (std::size_t i = 0; i < count_; ++i) {
            if (runtime::upper(columns_[i].SCLAVE.name()) == upper) return static_cast<int>(i);
        }
        return -1;
    }
    char slotType(int slot) const override {
        const std::string& t = columns_[static_cast<std::size_t>(slot)].CTIPO;
        return t == "N" ? 'N' : t == "F" ? 'D' : t == "L" ? 'L' : 'U';
    }

private:
    const std::vector<CLCOLREPORT>& columns_;
    std::size_t count_;
};

// Serves a row's values by the slot numbers ColumnScope gave at compile time, so the row must keep
// the list's column order.
class RowValues : public runtime::SlotValues {
public:
    explicit RowValues(const std::vector<runtime::Value>& values) : values_(values) {}
    runtime::Value slot(int slot) const override { return values_[static_cast<std::size_t>(slot)]; }

private:
    const std::vector<runtime::Value>& values_;
};

}  // namespace

// listColumns_ is taken from columns_, which must therefore be declared before it, as request_
// must before columns_. It stays fixed afterwards and marks where calculated columns begin.
ReportSession::ReportSession(ReportRequest request)
    : request_(std::move(request)), columns_(request_.columns), listColumns_(columns_.size()) {
    orientation = request_.orientation;
    ReportFormat start;
    start.orientation = orientation;
    // If several formats are marked as default, the last one read wins. Its orientation then
    // replaces the request's in apply().
    for (const SavedFormat& f : formats()) {
        if (f.isDefault) start = f.format;
    }
    apply(start);
}

bool ReportSession::hasSummable() const {
    return std::any_of(columns().begin(), columns().end(),
                       [](const CLCOLREPORT& c) { return c.numeric() && c.SISUMABLE != 2; });
}

// Sums the rows itself because the totals of the pass stay at 0 for columns that are summable but
// not totalled. The restart and totalled marks are honoured as in collectReport.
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

// The reference points into data_, so it holds only until the next pass, addFormulaColumn or
// apply.
const ReportData& ReportSession::pass() {
    if (!request_.provider) {
        data_ = ReportData{};
        data_->totals.assign(listColumns_, 0.0);
    } else {
        // The provider is given the request's columns, not columns_, since it knows nothing of the
        // NUEVACOL keys; evaluateFormulas fills those in.
        data_ = collectReport(*request_.provider, request_.table, request_.columns,
                              request_.withDirectives);
    }
    evaluateFormulas(*data_);
    return *data_;
}

const ReportData& ReportSession::data() { return data_ ? *data_ : pass(); }

std::string ReportSession::addFormulaColumn(const std::string& caption,
                                            const std::string& formula) {
    const ColumnScope scope(columns_, listColumns_);
    runtime::Expression compiled = runtime::Expression::compile(formula, &scope);
    // A refused formula returns before anything is changed, so the session stays as it was.
    if (!compiled.valid()) return compiled.error();
    CLCOLREPORT c;
    c.SICAMPO = false;
    // The first calculated column gets the key NUEVACOL1, the next NUEVACOL2.
    c.SCLAVE = runtime::Symbol("NUEVACOL" + std::to_string(formulas_.size() + 1));
    c.CCABECERA = caption;
    c.CDESCRIPCION = caption;
    const char type = compiled.resultType();
    c.CTIPO = type == 'N' ? "N" : type == 'D' ? "F" : "C";
    if (c.CTIPO == "N") {
        c.NDECIMALES = 2;
        c.SIPUNTOS = true;
        c.SISUMAR = true;
        c.DANCHO = 14;
    } else {
        c.NALINEACION = 2;
        c.DANCHO = c.CTIPO == "F" ? 10 : 20;
    }
    columns_.push_back(c);
    formulas_.push_back(std::move(compiled));
    formulaTexts_.emplace_back(caption, formula);
    chosen.push_back(columns_.size() - 1);
    // Rows already gathered have no value for the new column, so the next data() must make a new
    // pass.
    data_.reset();
    return {};
}

void ReportSession::evaluateFormulas(ReportData& data) const {
    data.totals.resize(columns_.size(), 0.0);
    for (ReportRow& row : data.rows) {
        if (row.kind != ReportRow::Kind::Data) continue;
        // Cuts the row back to the list's values before appending. With 5 list columns, the first
        // formula's value lands at index 5 and the second's at 6.
        row.values.resize(listColumns_);
        row.shown.resize(listColumns_, true);
        for (std::size_t f = 0; f < formulas_.size(); ++f) {
            const RowValues values(row.values);
            const std::size_t at = listColumns_ + f;
            runtime::EvalResult result = formulas_[f].eval(&values);
            if (columns_[at].numeric() && !result.value.isNumber())
                result.value = runtime::Value(0.0);
            // Appended only after the evaluation has finished, since `values` reads this same
            // vector. Calculated columns are shown on every data row, whatever its level.
            row.values.push_back(result.value);
            row.shown.push_back(true);
        }
    }
    // The formula columns' totals follow the rows' totals marks.
    for (std::size_t f = 0; f < formulas_.size(); ++f) {
        // These sums are made here because collectReport sees only the list's columns. Values 5,
        // then 7 on a restarting row, then 3 on a row that is not totalled give 7.
        const std::size_t at = listColumns_ + f;
        double sum = 0;
        for (const ReportRow& row : data.rows) {
            if (row.kind != ReportRow::Kind::Data) continue;
            if (row.restartTotals) sum = 0;
            if (row.totalled && row.values[at].isNumber()) sum += row.values[at].asNumber();
        }
        data.totals[at] = columns_[at].totalled() ? sum : 0.0;
    }
}

ReportFormat ReportSession::format() const {
    ReportFormat f = formatOf(chosen, columns(), orientation, totals);
    f.formulas = formulaTexts_;
    return f;
}

void ReportSession::apply(const ReportFormat& format) {
    // Dropping the old calculated columns first lets the format's own start again at listColumns_.
    columns_.resize(listColumns_);
    formulas_.clear();
    formulaTexts_.clear();
    data_.reset();
    // The error text is ignored, so a formula that no longer compiles is left out and the rest are
    // still added.
    for (const auto& [caption, formula] : format.formulas) addFormulaColumn(caption, formula);
    // Must follow the formulas: the format may choose calculated columns, which have to exist by
    // then. It also overwrites the indexes addFormulaColumn has just appended to `chosen`.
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
    // The namespace is spelled out because the member of the same name would otherwise hide the
    // free function.
    return printing::exportDbf(file, columns(), chosen, pass());
}

std::string ReportSession::exportCsv(const std::filesystem::path& file) {
    return printing::exportCsv(file, columns(), chosen, pass());
}

}  // namespace vyr::printing

namespace vyr::printing {

std::string ReportSession::exportPdf(const std::filesystem::path& file, const std::string& date) {
    const ReportLayout pages = layout(date);
    // With `pending` false every page's orders are written into the spool at once, ready for the
    // PDF writer.
    auto spool = reportSpool(pages, false);
    JPRINTEXTRA paper(kPdfPrinter);
    // The orientation is set before ATAMDM0 is read for the writer.
    paper.ORIENTATION(orientation);
    const std::string error = writeSpoolPdf(*spool, paper.ATAMDM0(), file, request_.workTitle);
    // The spool is closed whether or not writing gave an error, and the error text is then passed
    // on.
    spool->CLOSE();
    return error;
}

}  // namespace vyr::printing
