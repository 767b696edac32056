/*
 * Works out pending amounts and due-date texts by walking the due-date table again on each call,
 * so nothing is cached between reads. A document's due dates are found through a key of kind and
 * number; an extra is resolved through its lines, whose numbers are gathered first and then looked
 * up one by one under kind "X". The date functions share one walk and differ in the test that
 * accepts a row. The two accumulating functions at the end are separate and work on the accounts
 * table their caller passes in.
 */
#include "accounting/extra_amounts.h"

#include <cmath>
#include <vector>

#include "accounting/due_date_set.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/fexapuntes.h"
#include "data/fextras.h"
#include "data/fvencimientos.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/expression.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

std::string dateText(runtime::Date date) {
    return date.text(runtime::Expression::settings().century);
}

// The first due date of the document that `counts` accepts, "+" after it
// when a further one does.
template <class Counts>
std::string firstDueDate(std::string_view kind, double number, Counts counts) {
    data::FVENCIMIENTOS& table = data::companyTable<data::FVENCIMIENTOS>(
        data::kVencimientos, data::orders::vencimientos::kTipo);
    // Padded to one character so that the comparison with the field holds while the walk stays
    // inside the document's rows.
    const std::string tipo(runtime::padr(kind, 1));
    std::string text;
    for (table.SEEK(runtime::Value(dueDateKey(kind, number)));
         !table.EOF_() && table.TIPO() == tipo && table.TPNUMERO() == number; table.SKIP(1)) {
        if (!counts(table)) continue;
        // A second accepted row settles the answer, so the walk stops here: three due dates give
        // the same single "+" as two.
        if (!text.empty()) return text + "+";
        text = dateText(table.FECHA());
    }
    return text;
}

// The line numbers of the extra the table stands on, in line order.
std::vector<double> lineNumbersOf(data::FEXTRAS& extra) {
    data::FEXAPUNTES& lines =
        data::companyTable<data::FEXAPUNTES>(data::kExapun, data::orders::exapun::kExtra);
    const double number = extra.NUMERO();
    // The list is complete before a caller looks up due dates, so those lookups never run in the
    // middle of this walk.
    std::vector<double> lineNumbers;
    for (lines.SEEK(runtime::Value(number)); !lines.EOF_() && lines.EXTRA() == number;
         lines.SKIP(1)) {
        lineNumbers.push_back(lines.NUMERO());
    }
    return lineNumbers;
}

// The extra's lines' texts: the first non-empty one, and "+" when a later
// line has one too.
template <class LineText>
std::string extraDueDates(data::FEXTRAS& extra, LineText lineText) {
    std::string result;
    for (double line : lineNumbersOf(extra)) {
        const std::string text = lineText(line);
        if (text.empty()) continue;
        // The first line's text may already end in "+", so a first line with two due dates and a
        // later line with one give the date followed by "++".
        if (!result.empty()) return result + "+";
        result = text;
    }
    return result;
}

double pendingOf(double lineNumber) {
    data::FVENCIMIENTOS& table = data::companyTable<data::FVENCIMIENTOS>(
        data::kVencimientos, data::orders::vencimientos::kTipo);
    double sum = 0;
    for (table.SEEK(runtime::Value(dueDateKey("X", lineNumber)));
         !table.EOF_() && table.TIPO() == "X" && table.TPNUMERO() == lineNumber; table.SKIP(1)) {
        // Amounts are added with their sign, so 100 and -30 pending give 70.
        sum += table.PENDIENTE();
    }
    return sum;
}

}  // namespace

double PENDIENTE(data::FEXAPUNTES& line) { return pendingOf(line.NUMERO()); }

double PENDIENTE(data::FEXTRAS& extra) {
    double sum = 0;
    for (double line : lineNumbersOf(extra)) sum += pendingOf(line);
    return sum;
}

std::string VTOFECHA(data::FEXTRAS& extra) {
    return extraDueDates(extra, [](double line) { return VTOS_FECHA("X", line); });
}

std::string VTOFECHAPTE(data::FEXTRAS& extra) {
    return extraDueDates(extra, [](double line) { return VTOS_FECHAPTE("X", line); });
}

std::string VTOS_FECHA(std::string_view kind, double number) {
    return firstDueDate(kind, number, [](data::FVENCIMIENTOS&) { return true; });
}

std::string VTOS_FECHAPTE(std::string_view kind, double number) {
    return firstDueDate(kind, number,
                        [](data::FVENCIMIENTOS& t) { return std::fabs(t.PENDIENTE()) > 0.001; });
}

data::FCUENTAS& PONDEBEHABER(data::FCUENTAS& accounts, std::string_view account, double amount) {
    if (accounts.SEEK(runtime::Value(std::string(account)))) {
        if (amount < 0) {
            // Subtracting the negative amount raises the credit: -50 adds 50 to HABER.
            accounts.HABER(accounts.HABER() - amount);
        } else {
            accounts.DEBE(accounts.DEBE() + amount);
        }
    }
    return accounts;
}

data::FCUENTAS& PONDEBEHABERIVA(data::FCUENTAS& accounts, std::string_view account, double amount) {
    if (amount == 0) return accounts;
    PONDEBEHABER(accounts, account, amount);
    const settings::RPARAMETROS& company = settings::companySettings();
    // An amount of 21 adds 21 to the account's DEBE and 21 to the HABER of IVAHABER; -21 adds 21
    // to the account's HABER and 21 to the DEBE of IVADEBE.
    return PONDEBEHABER(accounts, amount < 0 ? company.IVADEBE : company.IVAHABER, -amount);
}

}  // namespace vyr::accounting
