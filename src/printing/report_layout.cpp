#include "printing/report_layout.h"

#include <algorithm>

#include "core/traduce.h"

namespace vyr::printing {

namespace {

// Rows kept at the foot of a page for the carried sums.
constexpr int kFootRows = 2;
// Blank margins: rows above and below the page's text, columns on its sides.
constexpr int kTopRows = 2;
constexpr int kBottomRows = 2;
constexpr int kSideColumns = 6;
// Width a long text column keeps when the columns are wider than the page.
constexpr double kShortestText = 25;
// Columns a character of a text takes at most on the average: a column is
// measured by a digit, and capitals run wider, bold ones wider still.
constexpr double kPlainWidth = 1.1;
constexpr double kBoldWidth = 1.25;
// Rows of the page heading, the captions' row included.
constexpr int kHeadRows = kTopRows + 5;

class Composer {
public:
    Composer(const LayoutRequest& request, const std::vector<CLCOLREPORT>& columns,
             const std::vector<std::size_t>& chosen, const ReportData& data)
        : request_(request), columns_(columns), chosen_(chosen) {
        layout_.rows = request.orientation == 2 ? kLandscapeRows : kPortraitRows;
        const int minimum = request.orientation == 2 ? kLandscapeColumns : kPortraitColumns;
        for (const std::size_t i : chosen_) {
            widths_.push_back(std::max(1.0, columns_[i].DANCHO));
            captions_.push_back(columns_[i].CCABECERA);
            summed_ = summed_ || columns_[i].totalled();
        }
        // A line laid out by its columns' own places is left as it is.
        const bool placed = std::any_of(chosen_.begin(), chosen_.end(),
                                        [&](std::size_t i) { return columns_[i].DCOLUMNA >= 0; });
        layout_.placed = placed;
        if (!placed) shortenTexts(minimum - 2 * kSideColumns, data);
        double x = kSideColumns;
        for (std::size_t k = 0; k < chosen_.size(); ++k) {
            const double column = columns_[chosen_[k]].DCOLUMNA;
            const double at = column >= 0 ? kSideColumns + column : x;
            positions_.push_back(at);
            x = std::max(x, at + widths_[k] + 1);
        }
        width_ = std::max(0.0, x - 1 - kSideColumns);
        layout_.columns = std::max(minimum, static_cast<int>(width_ + 0.999) + 2 * kSideColumns);
        running_.assign(columns_.size(), 0.0);
        indents_.assign(chosen_.size(), 0);
        for (std::size_t k = 0; k < chosen_.size(); ++k)
            if (columns_[chosen_[k]].DCOLUMNA >= 0 && columns_[chosen_[k]].NALINEACION == 2)
                indents_[k] = leastIndent(k, data);
    }

    ReportLayout run(const ReportData& data) {
        startPage();
        for (std::size_t r = 0; r < data.rows.size(); ++r) {
            const ReportRow& row = data.rows[r];
            switch (row.kind) {
                case ReportRow::Kind::PageBreak:
                    if (r + 1 < data.rows.size()) nextPage();
                    break;
                case ReportRow::Kind::Rule:
                    if (row_ > kHeadRows) rule(row_, row.style);
                    break;
                case ReportRow::Kind::Caption:
                    if (row.column >= 1) setCaption(row.column, row.text);
                    break;
                case ReportRow::Kind::Data:
                    dataRow(row);
                    break;
            }
        }
        if (summed_ && request_.totals) {
            if (row_ + 2 > bodyEnd(true)) nextPage();
            rule(row_, 999);
            sums(row_ + 1, core::TRADUCE_("Totales"), data.totals);
        }
        return std::move(layout_);
    }

private:
    // Columns wider than the page's `available` columns give up width from
    // their long texts (descriptions) first, down to kShortestText each but
    // never below what their longest printed text needs, so that dates,
    // codes, amounts and the texts themselves stay whole; what is still too
    // wide widens the grid and the font shrinks with it.
    void shortenTexts(double available, const ReportData& data) {
        std::vector<double> floors(widths_.size(), 0);
        for (std::size_t k = 0; k < widths_.size(); ++k) {
            if (!textColumn(k)) continue;
            floors[k] = std::min(widths_[k], std::max(kShortestText, longestText(k, data)));
        }
        double total = -1;
        double spare = 0;
        for (std::size_t k = 0; k < widths_.size(); ++k) {
            total += widths_[k] + 1;
            if (textColumn(k)) spare += widths_[k] - floors[k];
        }
        const double excess = total - available;
        if (excess <= 0 || spare <= 0) return;
        const double share = std::min(1.0, excess / spare);
        for (std::size_t k = 0; k < widths_.size(); ++k) {
            if (textColumn(k)) widths_[k] -= (widths_[k] - floors[k]) * share;
        }
    }
    bool textColumn(std::size_t k) const {
        const CLCOLREPORT& c = columns_[chosen_[k]];
        return c.CTIPO == "C" || c.CTIPO == "M";
    }
    // Columns the longest text of column k takes.
    double longestText(std::size_t k, const ReportData& data) const {
        const std::size_t i = chosen_[k];
        double longest = 0;
        for (const ReportRow& row : data.rows) {
            if (row.kind != ReportRow::Kind::Data || i >= row.values.size()) continue;
            if (!row.shown.empty() && !row.shown[i]) continue;
            const auto characters = static_cast<double>(columns_[i].text(row.values[i]).size());
            longest = std::max(longest, characters * (row.bold ? kBoldWidth : kPlainWidth));
        }
        return longest;
    }

    // The last row data may take: the foot rows stay free for the carried
    // sums when there are any.
    int bodyEnd(bool last) const {
        return layout_.rows - kBottomRows - (summed_ && !last ? kFootRows : 0);
    }

    void startPage() {
        layout_.pages.emplace_back();
        const int page = static_cast<int>(layout_.pages.size());
        const double full = layout_.columns - 2 * kSideColumns;
        text(kTopRows + 1, kSideColumns, full, request_.generalTitle, 2, false);
        text(kTopRows + 1, kSideColumns, full, request_.date, 1, false);
        text(kTopRows + 2, kSideColumns, full, request_.workTitle, 2, true);
        text(kTopRows + 2, kSideColumns, full,
             core::_1(core::TRADUCE_("Hoja %1"), std::to_string(page)), 1, false);
        // Columns placed over one another (lines of several layouts) show
        // the caption of the first only.
        std::vector<std::pair<double, double>> taken;
        for (std::size_t k = 0; k < chosen_.size(); ++k) {
            const CLCOLREPORT& c = columns_[chosen_[k]];
            const double from = positions_[k], to = positions_[k] + widths_[k];
            if (std::any_of(taken.begin(), taken.end(),
                            [&](const auto& t) { return from < t.second && t.first < to; }))
                continue;
            taken.emplace_back(from, to);
            caption(k, c.NALINEACION);
        }
        rule(kTopRows + 4, 999);
        row_ = kHeadRows;
    }

    // The blanks that begin every text of left-aligned column k: a fixed
    // line indents the texts of a column within it ("   IVA (4770000):").
    std::size_t leastIndent(std::size_t k, const ReportData& data) const {
        const std::size_t i = chosen_[k];
        std::size_t least = std::string::npos;
        for (const ReportRow& row : data.rows) {
            if (row.kind != ReportRow::Kind::Data || i >= row.values.size()) continue;
            if (!row.shown.empty() && !row.shown[i]) continue;
            if (!row.values[i].isString()) continue;
            const std::string& t = row.values[i].asString();
            const std::size_t first = t.find_first_not_of(' ');
            if (first != std::string::npos) least = std::min(least, first);
        }
        return least == std::string::npos ? 0 : least;
    }

    // Whether the caption of column j reaches the end of its column: a
    // right-aligned one always does, a centred one when it fills it.
    bool reachesEnd(std::size_t j) const {
        const CLCOLREPORT& c = columns_[chosen_[j]];
        if (captions_[j].empty() || c.NALINEACION == 2) return false;
        if (c.NALINEACION == 1) return true;
        std::size_t longest = 0;
        for (std::size_t from = 0; from <= captions_[j].size();) {
            const std::size_t cut = std::min(captions_[j].find("\r\n", from), captions_[j].size());
            longest = std::max(longest, cut - from);
            from = cut + 2;
        }
        return static_cast<double>(longest) >= widths_[j] - 1;
    }

    // A caption stands over its figures: a right-aligned one ends where the
    // column ends, as its figures do; a left-aligned one begins with the
    // blanks that begin all its column's texts. It keeps a blank between it
    // and the caption of a column that joins its own (the lines of fixed
    // layouts join their columns with no gap), giving up the room on the
    // side away from its figures. One too long for its room goes on two
    // rows, broken at the last blank that lets both parts fit; a caption
    // given on two lines ("\r\n") keeps them.
    void caption(std::size_t k, int align) {
        const double from = positions_[k];
        const double end = from + widths_[k];
        bool joinedBefore = false;
        for (std::size_t j = 0; j < chosen_.size(); ++j) {
            const double ends = positions_[j] + widths_[j];
            if (j != k && ends > from - 1 && ends <= from && reachesEnd(j)) joinedBefore = true;
        }
        const bool joinedAfter = std::any_of(positions_.begin(), positions_.end(),
                                             [&](double at) { return at >= end && at < end + 1; });
        const std::size_t indent = align == 2 ? indents_[k] : 0;
        double left = from, right = end;
        if (joinedBefore && (align != 2 || indent == 0)) left += 1;
        if (joinedAfter && align != 1) right -= 1;
        const double room = std::max(1.0, right - left);
        const double fits = std::max(1.0, room - static_cast<double>(indent));
        std::string first, second = captions_[k];
        if (const std::size_t cut = second.find("\r\n"); cut != std::string::npos) {
            first = second.substr(0, cut);
            second.erase(0, cut + 2);
            if (second.empty()) std::swap(first, second);
        } else if (static_cast<double>(second.size()) > fits) {
            for (std::size_t blank = second.rfind(' '); blank != std::string::npos && blank > 0;
                 blank = second.rfind(' ', blank - 1)) {
                if (static_cast<double>(second.size() - blank - 1) > fits) break;
                if (static_cast<double>(blank) <= fits) {
                    first = second.substr(0, blank);
                    second.erase(0, blank + 1);
                    break;
                }
            }
        }
        const std::string blanks(indent, ' ');
        if (!first.empty()) text(kTopRows + 3, left, room, blanks + first, align, true);
        if (!second.empty()) text(kTopRows + 4, left, room, blanks + second, align, true);
    }

    void nextPage() {
        if (summed_) sums(bodyEnd(true) - 1, core::TRADUCE_("Suma y sigue"), running_);
        startPage();
    }

    void dataRow(const ReportRow& row) {
        if (row.restartTotals) running_.assign(columns_.size(), 0.0);
        if (row_ + 1 > bodyEnd(false)) nextPage();
        ++row_;
        if (row.ruleAbove >= 0) rule(row_ - 1, row.ruleAbove);
        for (std::size_t k = 0; k < chosen_.size(); ++k) {
            const std::size_t i = chosen_[k];
            const CLCOLREPORT& c = columns_[i];
            if (!row.shown.empty() && !row.shown[i]) continue;
            const auto a = row.alignment.find(static_cast<int>(k + 1));
            const auto m = row.margin.find(static_cast<int>(k + 1));
            const double margin =
                m != row.margin.end() ? std::min<double>(m->second, widths_[k]) : 0;
            text(row_, positions_[k] + margin, widths_[k] - margin, c.text(row.values[i]),
                 a != row.alignment.end() ? a->second : c.NALINEACION, row.bold);
            if (row.totalled && c.totalled() && row.values[i].isNumber()) {
                running_[i] += row.values[i].asNumber();
            }
        }
        if (row.ruleBelow >= 0) rule(row_, row.ruleBelow);
    }

    void sums(int at, const std::string& label, const std::vector<double>& values) {
        bool labelled = false;
        for (std::size_t k = 0; k < chosen_.size(); ++k) {
            const CLCOLREPORT& c = columns_[chosen_[k]];
            if (c.totalled()) {
                text(at, positions_[k], widths_[k], c.text(values[chosen_[k]]), 1, true);
            } else if (!labelled) {
                text(at, positions_[k], widths_[k], label, 2, true);
                labelled = true;
            }
        }
        if (!labelled) text(at, kSideColumns, width_, label, 2, true);
    }

    void setCaption(int column, const std::string& caption) {
        if (static_cast<std::size_t>(column) <= captions_.size()) captions_[column - 1] = caption;
    }

    void text(int row, double column, double width, std::string t, int align, bool bold) {
        if (t.empty()) return;
        layout_.pages.back().texts.push_back({row, column, width, std::move(t), align, bold});
    }
    void rule(int row, int style) {
        layout_.pages.back().rules.push_back({row, kSideColumns, width_, style});
    }

    const LayoutRequest& request_;
    const std::vector<CLCOLREPORT>& columns_;
    const std::vector<std::size_t>& chosen_;
    std::vector<double> widths_;
    std::vector<double> positions_;
    std::vector<std::string> captions_;
    std::vector<std::size_t> indents_;
    std::vector<double> running_;
    double width_ = 0;
    bool summed_ = false;
    int row_ = 0;
    ReportLayout layout_;
};

}  // namespace

ReportLayout layoutReport(const LayoutRequest& request, const std::vector<CLCOLREPORT>& columns,
                          const std::vector<std::size_t>& chosen, const ReportData& data) {
    return Composer(request, columns, chosen, data).run(data);
}

}  // namespace vyr::printing
