/*
 * Prepares column definitions for the column list and builds the rows that split a year into equal
 * periods. columnListCells turns one stored row into twelve display texts, decoding the period by
 * fixed character positions. splitYearColumns produces rows in that same 14-field layout, so its
 * output can be listed directly.
 */
#include "reports/report_column_list.h"

#include "common/date_routines.h"
#include "core/traduce.h"
#include "runtime/codepage.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::reports {

namespace {

using core::TRADUCE_;

std::string digits(double n) { return std::string(runtime::alltrim(runtime::str(n, 10, 0))); }

// Positions count from 0 here and from 1 in substr, hence the added 1.
int pairValue(std::string_view period, std::size_t at) {
    return static_cast<int>(
        runtime::val(runtime::substr(period, static_cast<long long>(at) + 1, 2)));
}

// The year offset as the list shows it after "Base": "+1", "-1", or
// nothing for the base year itself.
std::string offsetSuffix(std::string_view period, std::size_t at) {
    // A negative offset already carries its sign, so only positive ones get a "+" in front.
    const std::string text(
        runtime::ltrim(runtime::substr(period, static_cast<long long>(at) + 1, 2)));
    const double value = runtime::val(text);
    if (value > 0) return "+" + text;
    if (value < 0) return text;
    return {};
}

// The 12 characters hold day, month and offset at 0, 2 and 4 for the start, and at 6, 8 and 10 for
// the end. "014 00306 00" thus shows " 1/04/Base" up to "30/06/Base".
std::string periodText(std::string_view period) {
    const auto date = [&](std::size_t day, std::size_t month) {
        return runtime::padl(digits(pairValue(period, day)), 2) + "/" +
               runtime::padl(digits(pairValue(period, month)), 2, '0') + "/" + TRADUCE_("Base") +
               offsetSuffix(period, month + 2);
    };
    return TRADUCE_("+Cuentas :") + "  " + date(0, 2) + "  " + TRADUCE_("hasta") + "  " +
           date(6, 8);
}

std::string alignmentName(std::string_view code) {
    if (code == "I") return TRADUCE_("Izquierda");
    if (code == "D") return TRADUCE_("Derecha");
    if (code == "C") return TRADUCE_("Centro");
    return {};
}

// The last day of each month as the split stores it: February always 29.
constexpr int kLastDay[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

// The order is fixed: columnListCells picks the label by the value of field 11 less 1.
std::array<std::string, 5> amountKindLabels() {
    return {TRADUCE_("Debe cuenta(s)"), TRADUCE_("Haber cuenta(s)"), TRADUCE_("Saldo cuenta(s)"),
            TRADUCE_("Saldo positivo cuenta(s)"), TRADUCE_("Saldo negativo cuenta(s)")};
}

std::array<std::string, 12> columnListCells(const ColumnRow& source, std::size_t position,
                                            const std::array<std::string, 5>& amountKinds) {
    ColumnRow row = source;
    if (row.size() < 14) row.resize(14);
    const std::string decimals =
        row[2] == "A" ? TRADUCE_("Auto") + " : " + digits(settings::companySettings().DECIMALES)
                      : row[2];
    const int kind = static_cast<int>(runtime::val(row[10]));
    // A value outside 1 to 5 leaves the cell empty instead of indexing past the labels.
    const std::string kindLabel =
        kind >= 1 && kind <= 5 ? amountKinds[static_cast<std::size_t>(kind - 1)] : std::string();
    // Each kind other than "S" is shown as an operation, so "O" and "P" look alike here.
    const std::string content =
        row[8] == "S" ? periodText(row[9])
                      : TRADUCE_("Operación") + " : " + std::string(runtime::rtrim(row[9]));
    return {"C" + std::to_string(position),
            row[0],
            digits(runtime::val(row[1])),
            decimals,
            alignmentName(row[3]),
            row[4],
            row[5],
            row[6],
            row[7],
            kindLabel,
            row[11],
            content};
}

// These are exactly the divisors of 12, so 12 / months leaves no remainder and the periods cover
// the whole year.
bool validSplit(int months) {
    return months == 1 || months == 2 || months == 3 || months == 4 || months == 6 || months == 12;
}

// An invalid length gives an empty list, and checking it first also keeps zero out of the division
// below.
std::vector<ColumnRow> splitYearColumns(int months) {
    std::vector<ColumnRow> rows;
    if (!validSplit(months)) return rows;
    const auto periodName = [months]() -> std::string {
        switch (months) {
            case 2:
                return TRADUCE_("Bimestre");
            case 3:
                return TRADUCE_("Trimestre");
            case 4:
                return TRADUCE_("Cuatrimestre");
            // Only 6 gets here, since lengths 1 and 12 take their heading from other branches.
            default:
                return TRADUCE_("Semestre");
        }
    };
    for (int i = 1; i <= 12 / months; ++i) {
        const int first = (i - 1) * months + 1;
        const int last = i * months;
        std::string heading;
        if (months == 1)
            heading = common::CMES(i);
        else if (months == 12)
            heading = TRADUCE_("Ejercicio") + " " + runtime::w1252("{año}");
        else
            heading = std::to_string(i) + ". " + periodName();
        // For months = 3 and i = 2, first is 4 and last is 6, giving "014 00306 00". One-digit
        // months are filled with a blank on the right to keep each pair two characters wide.
        const std::string period = "01" + runtime::padr(std::to_string(first), 2) + "00" +
                                   std::to_string(kLastDay[last - 1]) +
                                   runtime::padr(std::to_string(last), 2) + "00";
        // Field order must match what columnForm reads. Apart from heading and period, the values
        // equal the defaults of a new ColumnForm.
        rows.push_back(
            {heading, "14", "A", "D", "S", "N", "N", "S", "S", period, "1", "N", "", ""});
    }
    return rows;
}

}  // namespace vyr::reports
