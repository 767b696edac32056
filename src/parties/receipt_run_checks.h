#pragma once

#include <optional>
#include <string>

#include "runtime/date.h"

namespace vyr::parties {

// The rules of the receipt generation dialog (VGENRECIBOS).

// The dialog's proposal on `today`: from the 15th on, the current month;
// before it the previous one (20 days back); both dates the last day of
// that month.
struct ReceiptRunProposal {
    int month = 0;
    int year = 0;
    runtime::Date date;
};
ReceiptRunProposal receiptRunProposal(runtime::Date today);

// The dialog's checks in order: the field to go back to ("MES", "EJERCICIO",
// "EMISION", "REGISTRO") and its message, or nothing.
struct ReceiptRunFailure {
    std::string field;
    std::string message;
};
std::optional<ReceiptRunFailure> receiptRunErrors(int month, int year, runtime::Date emission,
                                                  runtime::Date registration);

}  // namespace vyr::parties
