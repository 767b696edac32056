#pragma once

#include <optional>
#include <string>

#include "accounting/extra_lines.h"

namespace vyr::accounting {

// The rules of the line dialog of extra movements (VEXAPUNTES): what a new
// line proposes, the checks before a line is accepted and the line entry it
// hands back. The dialog writes no table.

// A new line's proposal from the extra's balance (debit minus credit): the
// amount that balances the extra (0, shown as an empty field, for a zero
// balance) and whether it goes on the credit side ("Haber", for a positive
// balance).
struct LineProposal {
    double amount = 0;
    bool haber = false;
};
LineProposal proposeLine(double balance);

// The first fault of a line, in the dialog's order: no text, no account, an
// account that is not in the chart with exactly the company's digit count,
// an amount of exactly zero. `field` names the control the focus goes back
// to: "AYUDA", "CUENTA" or "IMPORTE".
struct LineFault {
    std::string message;
    std::string field;
};
std::optional<LineFault> checkLine(const std::string& text, const std::string& account,
                                   double amount);

// The line handed back: the kept numbers and record of `kept`, the account,
// text, side and amount typed (a negative amount turned positive on the
// other side) and the edited due dates.
LineaExtra acceptedLine(const LineaExtra& kept, const std::string& account, const std::string& text,
                        double amount, bool haber, const CLVTOS& dueDates);

// Whether the warning "La suma de vtos. no coincide con el total" shows: the
// due dates not marked removed exist and their sum differs from the signed
// line amount (the amount, negated on the credit side) by 0.001 or more.
bool dueDatesDiffer(const CLVTOS& dueDates, double amount, bool haber);

}  // namespace vyr::accounting
