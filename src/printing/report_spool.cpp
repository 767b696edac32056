#include "printing/report_spool.h"

#include <algorithm>

#include "data/jserver.h"
#include "printing/print_orders.h"
#include "printing/spool.h"

namespace vyr::printing {

namespace {

constexpr int kReportPoints = 9;
constexpr int kSmallestPoints = 4;
constexpr double kA4ShortMm = 210;
constexpr double kA4LongMm = 297;
constexpr double kMmPerPoint = 25.4 / 72;

CLDEFFUENTE reportFont(bool bold, int points) {
    CLDEFFUENTE font;
    font.CNOMBRE = "Arial";
    font.NALTURA = points;
    font.LNEGRITA = bold;
    return font;
}

// At the page's least grid width a digit of the report font takes four
// fifths of a grid column. A grid widened for wider columns takes a font as
// much smaller as keeps a character within a column, so that the columns'
// texts are not cut.
//
// The lines of a text-line report give each character a column of its
// own: their font also keeps an average capital (0.65 of the font's size,
// with room for a device that rounds the size up) within a column of the
// paper, so that a name of capitals as long as its column is not cut.
int reportPoints(const ReportLayout& layout) {
    const bool landscape = layout.rows == kLandscapeRows;
    const int least = landscape ? kLandscapeColumns : kPortraitColumns;
    const int columns = std::max(1, layout.columns);
    int points = kReportPoints * least * 5 / (4 * columns);
    if (layout.placed) {
        const double columnMm = (landscape ? kA4LongMm : kA4ShortMm) / columns;
        points = std::min(points, static_cast<int>(columnMm / (0.65 * kMmPerPoint)));
    }
    return std::clamp(points, kSmallestPoints, kReportPoints);
}

}  // namespace

std::string reportPageMemo(const ReportLayout& layout, std::size_t page) {
    OrderArray orders;
    CLDEFSETUP setup;
    setup.NFILAS = layout.rows;
    setup.NCOLUMNAS = layout.columns;
    const int points = reportPoints(layout);
    setup.OFONT = reportFont(false, points);
    orders.push_back(orderEntry(setup));
    if (page >= layout.pages.size()) return ORDENES2MEMO(orders);
    const LayoutPage& p = layout.pages[page];
    for (const LayoutText& t : p.texts) {
        CLDEFTEXTO text;
        text.CTEXTO = t.text;
        text.DFILA = t.row;
        text.DCOLUMNA = t.column;
        text.DANCHO = t.width;
        text.NALINEACION = t.alignment;
        if (t.bold) text.OFONT = reportFont(true, points);
        orders.push_back(orderEntry(text));
    }
    for (const LayoutRule& r : p.rules) {
        CLDEFLINEA line;
        line.NFORMA = kShapeLine;
        line.NTIPOLINEA = r.style >= 0 && r.style <= 4 ? r.style : 0;
        line.DDESDEFILA = r.row;
        line.DHASTAFILA = r.row;
        line.DDESDECOLUMNA = r.column;
        line.DHASTACOLUMNA = r.column + r.width;
        orders.push_back(orderEntry(line));
    }
    return ORDENES2MEMO(orders);
}

std::unique_ptr<data::JSERVER> reportSpool(const ReportLayout& layout, bool pending) {
    auto spool = CREADBHOJA();
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        if (pending)
            appendPendingPage(*spool);
        else
            appendPage(*spool, reportPageMemo(layout, page));
    }
    return spool;
}

}  // namespace vyr::printing
