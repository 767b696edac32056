#pragma once

#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_rows.h"

namespace vyr::printing {

// The pages of a report laid out on a grid of character rows and columns,
// before they become print orders. Rows count from 1 at the top; a text
// stands in its row from `column` (from 0) over `width` columns.
struct LayoutText {
    int row = 0;
    double column = 0;
    double width = 0;
    std::string text;
    int alignment = 2;  // 1 right, 2 left, 3 centred
    bool bold = false;
};
// A horizontal rule under row `row` (on its bottom edge).
struct LayoutRule {
    int row = 0;
    double column = 0;
    double width = 0;
    int style = 999;
};
struct LayoutPage {
    std::vector<LayoutText> texts;
    std::vector<LayoutRule> rules;
};

struct ReportLayout {
    int rows = 0;     // rows of the page grid
    int columns = 0;  // columns of the page grid
    // The lines place their columns themselves (text-line reports): a
    // column holds as many characters as it is wide.
    bool placed = false;
    std::vector<LayoutPage> pages;
};

// What the layout needs besides the data.
struct LayoutRequest {
    std::string generalTitle;
    std::string workTitle;
    std::string date;     // printed at the top right
    int orientation = 1;  // 1 portrait, 2 landscape
    bool totals = true;   // print the totals line
};

// Grid sizes: a portrait page has 66 rows of at least 96 columns, a
// landscape one 46 rows of at least 136. The printed columns stand one
// column apart, each DANCHO wide, between side margins of 6 columns; when
// they need more than the page, long text columns (descriptions) give up
// width first, down to 25 columns each but never below their longest printed
// text (not on a line whose columns have their own places), and then the
// grid widens, the printed font shrinking
// with it (reportPageMemo). Two blank rows stay above and below.
inline constexpr int kPortraitRows = 66;
inline constexpr int kLandscapeRows = 46;
inline constexpr int kPortraitColumns = 96;
inline constexpr int kLandscapeColumns = 136;

// Lays the report out. Every page starts with the general title and the
// date, the work title and "Hoja n", and the printed columns' captions ruled
// below; data rows follow one a row with the row's directives (bold,
// alignment of a column, a margin before a column's text, rules above and
// below); a page-break row starts a
// new page, a rule row draws a rule, a caption row replaces that column's
// caption from then on. Columns follow one another one column apart, but a
// column with DCOLUMNA stands at that column of the line; of captions that
// would overlap only the first is printed. A caption stands over its
// column's figures: right-aligned ones end where the column ends, left-aligned
// ones of a placed column begin with the blanks that begin all its texts. When any printed column
// is totalled a page that is followed by another ends with "Suma y sigue" and the running sums, and
// the last page ends with the totals line (when `totals`). A report without rows has one page of
// headings.
ReportLayout layoutReport(const LayoutRequest& request, const std::vector<CLCOLREPORT>& columns,
                          const std::vector<std::size_t>& chosen, const ReportData& data);

}  // namespace vyr::printing
