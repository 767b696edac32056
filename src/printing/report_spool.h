#pragma once

#include <memory>
#include <string>
#include <vector>

#include "printing/report_layout.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::printing {

// The page memo of one laid-out report page: a set-up order with the page
// grid and the report font (Arial, 9 points; on a grid so much wider than
// the page's least width that a character would overflow its column, as
// much smaller as keeps it within, down to 4 points), a text order per text (bold
// ones with the bold font), a line order per rule (style 0 to 4 the pen
// styles solid, dash, dot, dash-dot, dash-dot-dot; any other solid).
std::string reportPageMemo(const ReportLayout& layout, std::size_t page);

// A spool table of the report's pages, each left pending: the preview asks
// for a page (reportPageMemo) the first time it shows or prints it.
std::unique_ptr<data::JSERVER> reportSpool(const ReportLayout& layout, bool pending);

}  // namespace vyr::printing
