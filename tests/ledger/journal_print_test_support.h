#pragma once

#include <string>
#include <vector>

#include "journal_fixture.h"
#include "ledger/journal_print_job.h"
#include "printing/jformreport.h"
#include "printing/report_rows.h"

namespace vyr::test {

// A company with a chart and journal for the journal prints, the report
// window replaced by a recorder that walks the print once and keeps what it
// got; put back afterwards.
class JournalPrintCompany : public JournalFixture {
public:
    JournalPrintCompany();
    ~JournalPrintCompany();

    // An entry as the entry writer lays it out: its debit lines, its head
    // row, its credit lines, from {account, signed amount} pairs, all of
    // document kind `kind` and number `number`, entry kind `type`.
    // `text`, when not empty, is the entry's text.
    void entry(double asiento, runtime::Date date,
               const std::vector<std::pair<std::string, double>>& lines, char type = 'M',
               char kind = 'X', double number = 0, const std::string& text = {});

    // The rows the report window got, one text each: "SP" a page break,
    // "LI" a rule row, else the row code (1 totalled, 50 not totalled, 51
    // totals restarted) and the printed texts of the columns `keys` (empty
    // where the row does not print the column), joined
    // by "|"; "+LE" ends a row ruled above and "+NE" a bold one.
    std::vector<std::string> rows(const std::vector<std::string>& keys) const;

    std::vector<printing::ReportRequest> requests;
    printing::ReportData data;

private:
    printing::ReportWindowRunner previous_;
};

// The options of a print by period of the whole year 2025 (every kind, the
// classic layout, no balance check).
ledger::JournalPrintOptions year2025();

}  // namespace vyr::test
