/*
 * Locates and provides the report tables, and converts the packed texts of a report definition to
 * and from usable values. Column rows are split and joined with the same two separators, CR LF
 * between rows and kDot between fields, so a field that itself contains kDot has to go through
 * columnFilterText first. Periods take two steps: readPeriod decodes the numbers and periodDates
 * applies them to a base year.
 */
#include "reports/report_definition.h"

#include <algorithm>

#include "common/text_routines.h"
#include "core/globals.h"
#include "data/table_orders.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

constexpr std::string_view kDot = "\xB7";

// `at` counts from 0 while runtime::substr counts from 1, hence the added one.
int pair(std::string_view text, std::size_t at) {
    return static_cast<int>(runtime::val(runtime::substr(text, static_cast<long long>(at) + 1, 2)));
}

runtime::Date periodDate(int year, int month, int day) {
    // The month is corrected first because daysInMonth below depends on it: day 31 of month 2 in
    // 2023 becomes the 28th.
    if (month < 1 || month > 12) month = 1;
    if (day < 1 || day > 31) day = 1;
    // A day past the month's end walks down to its last day; a year no date
    // can have (an empty or nought base year while it is being typed) leaves
    // no day at all, and the period then starts or ends today.
    const runtime::Date date =
        runtime::Date::fromYmd(year, month, std::min(day, runtime::Date::daysInMonth(year, month)));
    return date.empty() ? runtime::Date::today() : date;
}

}  // namespace

std::string reportFolder(ReportPlace place) {
    switch (place) {
        case ReportPlace::Company:
            return platform::joinPath(settings::companySettings().PATH, "");
        case ReportPlace::Common:
            return platform::joinPath(core::CARPETACOMUN, "");
        case ReportPlace::Standard:
            break;
    }
    const std::string plan(runtime::alltrim(settings::companySettings().PGC));
    const std::string planFolder =
        platform::joinPath(core::CARPETARAIZ, "modelos/estandar/PGCs/" + plan + "/");
    if (!plan.empty() && platform::findPath(platform::joinPath(planFolder, "informes.dbf")))
        return planFolder;
    return platform::joinPath(core::CARPETARAIZ, "modelos/");
}

bool provideReportTables(const std::string& folder) {
    for (const char* table : {"Informes", "Infapun"}) {
        // The .dbf alone decides whether a table is present; its memo and index are copied only
        // along with it.
        if (platform::findPath(folder, std::string(table) + ".dbf")) continue;
        for (const char* ext : {".dbf", ".fpt", ".cdx"}) {
            const std::string name = std::string(table) + ext;
            if (const auto model = platform::findPath(core::CARPETARAIZ, "Modelos/" + name))
                platform::COPIAFICHERO(model->string(), platform::joinPath(folder, name));
        }
    }
    return platform::findPath(folder, "Informes.dbf").has_value();
}

std::vector<ColumnRow> readColumnRows(std::string_view memo) {
    std::vector<ColumnRow> rows;
    for (const std::string& line : common::ADIVPALABRAS(memo, "\r\n")) {
        ColumnRow row = common::ADIVPALABRAS(line, kDot);
        // Callers index fields without checking the size, so short rows are padded; longer rows
        // keep their extra fields.
        if (row.size() < kColumnRowFields) row.resize(kColumnRowFields);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string columnRowsText(const std::vector<ColumnRow>& rows) {
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ColumnRow row = rows[i];
        // Pads rows built elsewhere so that the loop up to field 14 stays within bounds.
        row.resize(std::max<std::size_t>(row.size(), 14));
        if (i > 0) text += "\r\n";
        text += runtime::rtrim(row[0]);
        text += kDot;
        text += runtime::alltrim(runtime::str(runtime::val(row[1]), 10, 0));
        for (std::size_t f = 2; f < 14; ++f) {
            text += kDot;
            text += row[f];
        }
    }
    return text;
}

std::string columnFilterText(std::string_view filter) {
    if (runtime::alltrim(filter) == "T") return {};
    // A kDot left inside the filter would be read back as a field separator, shifting all later
    // fields: "430·431" is stored as "430:431".
    return runtime::strtran(filter, kDot, ":");
}

std::string filterOfColumn(std::string_view stored) { return runtime::strtran(stored, ":", kDot); }

ColumnPeriod readPeriod(std::string_view text) {
    return {pair(text, 0), pair(text, 2), pair(text, 4),
            pair(text, 6), pair(text, 8), pair(text, 10)};
}

std::pair<runtime::Date, runtime::Date> periodDates(const ColumnPeriod& p, int year) {
    // With base year 2024, "0101-13112-1" runs from 1 January 2023 to 31 December 2023.
    return {periodDate(year + p.fromOffset, p.fromMonth, p.fromDay),
            periodDate(year + p.toOffset, p.toMonth, p.toDay)};
}

std::string documentKindsText(bool received, bool issued, bool treasury, bool extras) {
    std::string kinds;
    if (received) kinds += 'R';
    if (issued) kinds += 'E';
    if (treasury) kinds += 'B';
    if (extras) kinds += 'X';
    return kinds;
}

int newReportNumber(data::FINFORMES& reports) {
    // Ordering by number makes the bottom record the one with the highest NUMERO; being at end of
    // file after GOBOTTOM means the table is empty.
    reports.SETORDER(data::orders::informes::kNumero);
    reports.GOBOTTOM();
    return reports.EOF_() ? 1 : static_cast<int>(reports.NUMERO()) + 1;
}

}  // namespace vyr::reports
