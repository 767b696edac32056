#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dbf/dbserver.h"

#include "invoicing/windows/invoice_register.h"
#include "printing/jformreport.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::invoicing::print_walk {

// An invoice print with its options answered by the test (none: cancelled).
template <class Job>
class ScriptedPrint : public Job {
public:
    using Job::Job;
    std::optional<RegisterPrintOptions> options;

protected:
    std::optional<RegisterPrintOptions> askOptions(bool) override { return options; }
};

// One printed line: the values of the asked keys as text (numbers with two
// decimals, dates as YYYYMMDD, texts without trailing blanks).
using Line = std::map<std::string, std::string>;

inline std::string shown(const runtime::Value& v) {
    if (v.isNumber()) return std::string(runtime::alltrim(runtime::str(v.asNumber(), 14, 2)));
    if (v.isDate()) return std::string(runtime::rtrim(v.asDate().dtos()));
    return std::string(runtime::rtrim(v.asString()));
}

// Runs `job` under job number `number` with the report window replaced by a
// walk that reads `keys` on every line; the report window's request is left
// in `request`.
template <class Job>
std::vector<Line> printLines(Job& job, int number, bool registerMode,
                             const std::vector<std::string>& keys,
                             printing::ReportRequest& request) {
    std::vector<Line> lines;
    const printing::ReportWindowRunner previous =
        printing::installReportWindow([&](const printing::ReportRequest& r) {
            request = r;
            for (bool more = r.provider->IMPNUEVOREGISTRO(true).asNumber() == 1; more;
                 more = r.provider->IMPNUEVOREGISTRO(false).asNumber() == 1) {
                Line line;
                for (const std::string& key : keys)
                    line[key] = shown(r.provider->IMPFUNCION(runtime::Symbol(key)));
                lines.push_back(std::move(line));
            }
        });
    job.IMPRIME(number, registerMode);
    printing::installReportWindow(previous);
    return lines;
}

// The values of one key down the lines.
inline std::vector<std::string> column(const std::vector<Line>& lines, const char* key) {
    std::vector<std::string> values;
    for (const Line& line : lines) values.push_back(line.at(key));
    return values;
}

// What a book's list print shows of its invoices 1, 3 and 4 (invoice 2
// filtered out) in the table's order 1.
struct ListAsShown {
    int job;
    const char* partyKey;
    std::vector<std::string> numbers;
    std::vector<std::string> parties;
    const char* title;
    int orientation;
};

// The list print of either book walks the invoices as the list shows them,
// filtered and ordered, and leaves the list's table as it found it.
template <class Job, class Table>
void expectListPrintedAsShown(Table& t, const ListAsShown& expected,
                              printing::ReportRequest& request) {
    t.SETORDER(1);
    t.SETFILTER([](dbf::DBSERVER& r) { return r.FIELDGET("NUMERO").asNumber() != 2; }, "numero#2");
    t.GOTO(3);
    ScriptedPrint<Job> job(nullptr);
    job.options = RegisterPrintOptions{};
    const std::vector<Line> lines =
        printLines(job, expected.job, false, {"NUMREG", expected.partyKey, "TOTAL"}, request);
    EXPECT_EQ(column(lines, "NUMREG"), expected.numbers);
    EXPECT_EQ(column(lines, expected.partyKey), expected.parties);
    EXPECT_EQ(request.job, expected.job);
    EXPECT_EQ(request.workTitle, expected.title);
    EXPECT_EQ(request.orientation, expected.orientation);
    ASSERT_FALSE(request.columns.empty());
    EXPECT_EQ(request.columns[0].SCLAVE.name(), "REGISTRO");
    EXPECT_EQ(t.RECNO(), 3u);
    EXPECT_EQ(t.INDEXORD(), 1);
    EXPECT_EQ(t.filterState().text, "numero#2");
}

// Either book's print with its options cancelled opens no report window
// and leaves the table on its record.
template <class Job, class Table>
void expectCancelledPrintsNothing(Table& t, int number, printing::ReportRequest& request) {
    t.GOTO(2);
    ScriptedPrint<Job> job(nullptr);
    EXPECT_TRUE(printLines(job, number, false, {"NUMREG"}, request).empty());
    EXPECT_EQ(request.job, 0) << "no report window";
    EXPECT_EQ(t.RECNO(), 2u);
}

}  // namespace vyr::invoicing::print_walk
