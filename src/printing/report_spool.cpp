#include "printing/report_spool.h"

#include <algorithm>

#include "data/jserver.h"
#include "printing/print_orders.h"
#include "printing/spool.h"

namespace vyr::printing {

namespace {

// Arial 9 on the default page; smaller, never taller, on a widened grid.
CLDEFFUENTE reportFont(bool bold, double scale) {
    CLDEFFUENTE font;
    font.CNOMBRE = "Arial";
    font.NALTURA = std::max(1, static_cast<int>(9 * scale));
    font.LNEGRITA = bold;
    return font;
}

}  // namespace

std::string reportPageMemo(const ReportLayout& layout, std::size_t page) {
    OrderArray orders;
    CLDEFSETUP setup;
    setup.NFILAS = layout.rows;
    setup.NCOLUMNAS = layout.columns;
    setup.OFONT = reportFont(false, layout.fontScale);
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
        if (t.bold) text.OFONT = reportFont(true, layout.fontScale);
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
