#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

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

}  // namespace vyr::invoicing::print_walk
