/*
 * Converts a column definition between its stored row of text fields and the values of the
 * editor's controls, and checks those values. columnForm and writeColumnForm are inverse mappings
 * over the same 14 positions, so a change to one field's coding has to be made in both.
 * checkColumnForm reads only the form and writes nothing, so the caller has to run it before
 * writeColumnForm.
 */
#include "reports/report_column_form.h"

#include "core/traduce.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::reports {

namespace {

// Reading takes only "S" as on, so a blank flag loads as off and is written back as "N".
std::string yesNo(bool on) { return on ? "S" : "N"; }

std::string digits(double n) { return std::string(runtime::alltrim(runtime::str(n, 10, 0))); }

}  // namespace

std::string ALINEACIONN2C(int item) {
    switch (item) {
        case 2:
            return "D";
        case 3:
            return "C";
        default:
            return "I";
    }
}

// An unknown code loads as item 1, so writing the form back replaces it with "I".
int ALINEACIONC2N(std::string_view code) {
    if (code == "D") return 2;
    if (code == "C") return 3;
    return 1;
}

// The defaults come from the member initialisers of ColumnForm. The period starts as six zeros, so
// checkColumnForm rejects a new form until its dates are filled in.
ColumnForm newColumnForm() { return {}; }

ColumnForm columnForm(const ColumnRow& source) {
    ColumnRow row = source;
    // Short rows are padded in the copy, which keeps the indexes up to 13 in range and leaves the
    // caller's row untouched.
    if (row.size() < 14) row.resize(14);
    ColumnForm f;
    f.heading = row[0];
    f.width = runtime::val(row[1]);
    // The list has "A" first and digit 0 second, hence the shift by 2: "2" becomes item 4, and
    // writing turns item 4 back into "2".
    f.decimalsItem = row[2] == "A" ? 1 : static_cast<int>(runtime::val(row[2])) + 2;
    f.alignmentItem = ALINEACIONC2N(row[3]);
    f.opening = row[4] == "S";
    f.regularisation = row[5] == "S";
    f.closing = row[6] == "S";
    f.rest = row[7] == "S";
    f.changeSign = row[11] == "S";
    f.amountKindItem = static_cast<int>(runtime::val(row[10]));
    if (row[8] == "S") {
        f.contentItem = 1;
        const ColumnPeriod p = readPeriod(row[9]);
        f.period = {p.fromDay, p.fromMonth, p.fromOffset, p.toDay, p.toMonth, p.toOffset};
    } else if (row[8] == "O" || row[8] == "P") {
        f.contentItem = row[8] == "O" ? 2 : 3;
        f.operation = std::string(runtime::rtrim(row[9]));
    } else {
        f.contentItem = 0;
    }
    f.filter = filterOfColumn(row[12]);
    f.activities = row[13];
    return f;
}

void writeColumnForm(const ColumnForm& f, ColumnRow& row, bool analytic) {
    if (row.size() < 14) row.resize(14);
    row[0] = f.heading;
    row[1] = digits(f.width);
    row[2] = f.decimalsItem <= 1 ? std::string("A") : digits(f.decimalsItem - 2);
    row[3] = ALINEACIONN2C(f.alignmentItem);
    row[4] = yesNo(f.opening);
    row[5] = yesNo(f.regularisation);
    row[6] = yesNo(f.closing);
    row[7] = yesNo(f.rest);
    if (f.contentItem == 1) {
        row[8] = "S";
        // Six pairs make 12 characters: {1, 1, 0, 31, 12, 0} gives " 1 1  3112  ".
        std::string period;
        // A field showing zero is blank: its pair is two blanks.
        for (const int n : f.period) period += runtime::padl(n == 0 ? "" : digits(n), 2);
        row[9] = period;
    } else if (f.contentItem == 2 || f.contentItem == 3) {
        row[8] = f.contentItem == 2 ? "O" : "P";
        row[9] = runtime::strtran(f.operation, " ");
    }
    row[10] = digits(f.amountKindItem);
    row[11] = yesNo(f.changeSign);
    row[12] = columnFilterText(f.filter);
    row[13] = analytic ? f.activities : std::string();
}

std::optional<ColumnFormError> checkColumnForm(const ColumnForm& f) {
    using core::TRADUCE_;
    if (f.contentItem == 1) {
        const auto [fromDay, fromMonth, fromOffset, toDay, toMonth, toOffset] = f.period;
        const auto error = [](const char* text) {
            return ColumnFormError{ColumnFormError::Period, TRADUCE_(text)};
        };
        // Days are compared with 31 whatever the month is.
        if (fromDay < 1 || fromDay > 31 || fromMonth < 1 || fromMonth > 12)
            return error("Error en el periodo DESDE");
        if (toDay < 1 || toDay > 31 || toMonth < 1 || toMonth > 12)
            return error("Error en el periodo HASTA");
        if (toOffset < fromOffset)
            return error("El año es inferior en el periodo HASTA que en el periodo DESDE");
        // Month and day matter only when the larger units are equal: month 10 of offset -1 up to
        // month 3 of offset 0 is in order.
        if (toOffset == fromOffset && toMonth < fromMonth)
            return error("El mes es inferior en el periodo HASTA que en el periodo DESDE");
        if (toOffset == fromOffset && toMonth == fromMonth && toDay < fromDay)
            return error("El dia es inferior en el periodo HASTA que en el periodo DESDE");
    } else if (f.contentItem > 1 && runtime::alltrim(f.operation).empty()) {
        return ColumnFormError{ColumnFormError::Operation,
                               TRADUCE_("Falta la operación a realizar con las columnas")};
    }
    return std::nullopt;
}

}  // namespace vyr::reports
