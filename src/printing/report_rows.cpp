/*
 * Walks a report provider from its first row to its last and turns each answer into a ReportRow,
 * summing the totalled columns on the way. In collectReport an array answer becomes a control row
 * through controlRow, while any other goes through answerCode, whose number ends the walk,
 * restarts the sums or keeps the row out of them. A data row's values are read before its
 * directives, which applyDirectives writes into the same row. Commands and directives share one
 * shape: a two-letter code, then a number of three characters.
 */
#include "printing/report_rows.h"

#include <cstdlib>

#include "common/text_routines.h"
#include "dbf/dbserver.h"
#include "runtime/text.h"

namespace vyr::printing {

namespace {

// A line too short to hold three characters from `at` gives 0, so a missing number reads the same
// as "000".
int number3(const std::string& line, std::size_t at) {
    return line.size() >= at + 3 ? std::atoi(line.substr(at, 3).c_str()) : 0;
}

// A control row {2, command}.
ReportRow controlRow(const std::string& command) {
    ReportRow row;
    const std::string code = command.substr(0, 2);
    if (code == "SP") {
        row.kind = ReportRow::Kind::PageBreak;
    } else if (code == "CA") {
        // "CA003Importe" gives column 3 and the text "Importe"; with nothing after the number the
        // caption becomes empty.
        row.kind = ReportRow::Kind::Caption;
        row.column = number3(command, 2);
        row.text = command.size() > 5 ? command.substr(5) : std::string();
    } else {
        // Every code other than "SP" and "CA" ends here, an empty command included. "LI002" gives
        // style 2, a bare "LI" 999.
        row.kind = ReportRow::Kind::Rule;
        row.style = command.size() >= 5 ? number3(command, 2) : 999;
    }
    return row;
}

// The answer of the row operation as a number (arrays apart).
int answerCode(const runtime::Value& answer) {
    if (answer.isLogical()) return answer.asLogical() ? 1 : 0;
    if (answer.isNumber()) return static_cast<int>(answer.asNumber());
    // Nil or a text counts as 0, which ends the walk.
    return 0;
}

}  // namespace

void applyDirectives(ReportRow& row, const std::string& directives) {
    for (const std::string& line : common::ADIVPALABRAS(directives, "\r\n")) {
        if (line.size() < 2) continue;
        const std::string code = line.substr(0, 2);
        // "MT00312" gives n = 3 and a margin of 12. A later line for the same column replaces the
        // earlier one.
        const int n = number3(line, 2);
        if (code == "NE")
            row.bold = true;
        else if (code == "LE")
            row.ruleAbove = n;
        else if (code == "LD")
            row.ruleBelow = n;
        else if (code == "AI")
            row.alignment[n] = 2;
        else if (code == "AD")
            row.alignment[n] = 1;
        else if (code == "AC")
            row.alignment[n] = 3;
        else if (code == "MT")
            row.margin[n] = line.size() > 5 ? std::atoi(line.c_str() + 5) : 0;
    }
}

ReportData collectReport(ReportProvider& provider, dbf::DBSERVER* table,
                         const std::vector<CLCOLREPORT>& columns, bool withDirectives) {
    ReportData data;
    data.totals.assign(columns.size(), 0.0);
    static const runtime::Symbol kDcon("DCON");
    for (bool first = true;; first = false) {
        const runtime::Value answer = provider.IMPNUEVOREGISTRO(first);
        if (answer.isArray()) {
            const auto& a = *answer.asArray();
            const std::string command = a.size() > 1 && a[1].isString() ? a[1].asString() : "";
            data.rows.push_back(controlRow(command));
            // The loop step still sets `first` to false, so a control row as the first answer does
            // not send the provider back to its start.
            continue;
        }
        const int code = answerCode(answer);
        if (code == 0) break;
        ReportRow row;
        row.totalled = code != 50;
        row.restartTotals = code == 51;
        const std::optional<int> level = provider.NIVEL();
        for (const CLCOLREPORT& c : columns) {
            bool shown = !level || c.NNIVEL == *level;
            runtime::Value v;
            if (shown) {
                if (c.SICAMPO) {
                    if (table) v = table->FIELDGET(c.SCLAVE.name());
                    if (v.isString()) v = runtime::Value(std::string(runtime::rtrim(v.asString())));
                } else {
                    v = provider.IMPFUNCION(c.SCLAVE);
                    // A computed amount the provider leaves out is not printed.
                    shown = !(c.numeric() && v.isNil());
                }
                // A text standing for a figure ("Exento") is printed as it is.
                if (c.numeric() && !v.isNumber() &&
                    !(v.isString() && !runtime::isBlankText(v.asString())))
                    v = runtime::Value(0.0);
            }
            // A value is pushed even for a column that is not shown, so that `values` and `shown`
            // keep the indexes of `columns`. A column of another level holds nil and adds nothing
            // to the totals.
            row.values.push_back(std::move(v));
            row.shown.push_back(shown);
        }
        if (withDirectives) {
            const runtime::Value d = provider.IMPFUNCION(kDcon);
            if (d.isString()) applyDirectives(row, d.asString());
        }
        // The restart comes before the sum: answers 1, 51 and 50 with amounts 100, 10 and 5 leave
        // a total of 10.
        if (row.restartTotals) data.totals.assign(columns.size(), 0.0);
        if (row.totalled) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].totalled() && row.values[i].isNumber()) {
                    data.totals[i] += row.values[i].asNumber();
                }
            }
        }
        data.rows.push_back(std::move(row));
    }
    return data;
}

}  // namespace vyr::printing
