#include "printing/report_spool.h"

#include <algorithm>

#include "data/jserver.h"
#include "printing/print_orders.h"
#include "printing/spool.h"

namespace vyr::printing {

namespace {

constexpr int kReportPoints = 9;
constexpr int kSmallestPoints = 4;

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
int reportPoints(const ReportLayout& layout) {
    const int least = layout.rows == kLandscapeRows ? kLandscapeColumns : kPortraitColumns;
    const int points = kReportPoints * least * 5 / (4 * std::max(1, layout.columns));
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
