#pragma once

#include <map>
#include <string>
#include <vector>

#include "printing/clcolreport.h"
#include "printing/report_provider.h"
#include "runtime/value.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::printing {

// One row of a report as the provider gave it.
struct ReportRow {
    enum class Kind {
        Data,       // values of every column
        Rule,       // a ruled line ("LI"); `style` 999 a plain one
        PageBreak,  // "SP"
        Caption,    // "CA": `text` is the header of column `column`
    };
    Kind kind = Kind::Data;
    std::vector<runtime::Value> values;  // one per column of the report
    std::vector<bool> shown;             // per column: printed on this row's level
    bool totalled = true;                // added to the carried totals
    bool restartTotals = false;          // carried totals set to zero first
    // Directives of the row (the DCON text of its provider).
    bool bold = false;
    int ruleAbove = -1;  // style of the rule above, -1 none
    int ruleBelow = -1;
    std::map<int, int> alignment;  // column number (from 1) -> 1 right, 2 left, 3 centred
    std::map<int, int> margin;     // column number -> margin ("MT")
    int style = 0;                 // Rule: the style
    int column = 0;                // Caption: the column number
    std::string text;              // Caption: the header text
};

// What one pass over the provider gathered.
struct ReportData {
    std::vector<ReportRow> rows;
    // Per column: the sum of the totalled rows since the last restart (0 for
    // columns that are not totalled).
    std::vector<double> totals;
};

// Walks the provider once (IMPNUEVOREGISTRO(true), then false until it
// answers 0) and reads every column of every data row: a field column from
// `table` (a text without its trailing blanks; nil without a table), any
// other from the provider's IMPFUNCION; with `withDirectives` the provider is
// also asked IMPFUNCION(DCON) on every data row. A numeric column whose value
// is not a number reads 0; one the provider answers nil for is not printed
// on that row.
ReportData collectReport(ReportProvider& provider, dbf::DBSERVER* table,
                         const std::vector<CLCOLREPORT>& columns, bool withDirectives);

// Applies a directive text (lines joined by CR LF, each a two-letter code,
// a three-digit number and an optional text) to a row: "NE" bold, "LE" and
// "LD" a rule above and below with that style, "AI", "AD", "AC" align column
// number nnn left, right, centred, "MT" a margin before column nnn.
void applyDirectives(ReportRow& row, const std::string& directives);

}  // namespace vyr::printing
