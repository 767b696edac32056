#pragma once

#include <string_view>

#include "runtime/date.h"

namespace vyr::treasury {

// The collections or payments of one document (due dates of kind `kind`
// and document `number`): the sum of its due dates' amounts, the sum of
// the payment lines of those due dates whose movement exists, and the part
// of that sum whose movement is dated in [from, to]. Signs are kept.
struct DocumentPayments {
    double dueTotal = 0;
    double paidTotal = 0;
    double paidInPeriod = 0;
};
DocumentPayments PAGOSENUNPERIODO(std::string_view kind, double number, runtime::Date from,
                                  runtime::Date to);

// The amount dialog's preset for an initial amount: a negative amount is
// shown as its opposite with "Pago" chosen; zero shows an empty field.
struct AmountPreset {
    double shown = 0;
    bool payment = false;
};
AmountPreset amountPreset(double amount, bool payment);

}  // namespace vyr::treasury
