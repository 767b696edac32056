/*
 * Applies the rules of a line dialog as functions that keep no state and change none of their
 * arguments. A proposal comes from the running balance, the typed values are checked, and a new
 * line is then built from them. Building does not repeat the checks, so checkLine has to come
 * first.
 */
#include "accounting/extra_line_edit.h"

#include <cmath>

#include "accounting/account_code.h"
#include "common/amount_tests.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::accounting {

LineProposal proposeLine(double balance) {
    if (balance == 0) return {};
    return {std::fabs(balance), balance > 0};
}

std::optional<LineFault> checkLine(const std::string& text, const std::string& account,
                                   double amount) {
    if (runtime::alltrim(text).empty())
        return LineFault{core::TRADUCE_("Es necesario poner la descripción del apunte"), "AYUDA"};
    if (runtime::alltrim(account).empty())
        return LineFault{core::TRADUCE_("Es necesario poner una cuenta para contabilidad"),
                         "CUENTA"};
    if (LEECUENTA(account, 2).asString().empty())
        return LineFault{core::TRADUCE_("No existe la cuenta indicada"), "CUENTA"};
    if (amount == 0) return LineFault{core::TRADUCE_("Es necesario poner un importe"), "IMPORTE"};
    return std::nullopt;
}

LineaExtra acceptedLine(const LineaExtra& kept, const std::string& account, const std::string& text,
                        double amount, bool haber, const CLVTOS& dueDates) {
    LineaExtra line;
    line.numero = kept.numero;
    line.extra = kept.extra;
    line.record = kept.record;
    line.cuenta = std::string(runtime::rtrim(account));
    line.texto = std::string(runtime::rtrim(text));
    // Changing sign and side together keeps the signed amount: -30 on the debit side becomes 30 on
    // the credit side.
    if (amount < 0) {
        amount = -amount;
        haber = !haber;
    }
    line.dh.assign(1, haber ? 'H' : 'D');
    line.importe = amount;
    line.vencimientos = dueDates;
    return line;
}

// Due dates carry the line's sign: a credit of 100 matches dates that add up to -100. A line
// without due dates raises no warning.
bool dueDatesDiffer(const CLVTOS& dueDates, double amount, bool haber) {
    if (dueDates.NUMVENCIMIENTOS() == 0) return false;
    return !common::ESCERO3(dueDates.SUMA() - (haber ? -amount : amount));
}

}  // namespace vyr::accounting
