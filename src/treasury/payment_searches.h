#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::treasury {

// The collections or payments of one document (due dates of kind `kind`
// and document `number`): the sum of its due dates' amounts, the sum of
// the payment lines of those due dates whose movement exists, and the part
// of that sum whose movement is dated in [from, to]. Signs are kept.
struct PeriodPaymentSums {
    double dueTotal = 0;
    double paidTotal = 0;
    double paidInPeriod = 0;
};
PeriodPaymentSums PAGOSENUNPERIODO(std::string_view kind, double number, runtime::Date from,
                                   runtime::Date to);

// The amount dialog's preset for an initial amount: a negative amount is
// shown as its opposite with "Pago" chosen; zero shows an empty field.
struct AmountPreset {
    double shown = 0;
    bool payment = false;
};
AmountPreset amountPreset(double amount, bool payment);

// LEEPAGO: asks an amount under `caption`, starting from `initial`, and
// whether it is a collection or a payment: the amount signed (negative for
// a payment), 0 when cancelled.
double LEEPAGO(const std::string& caption, double initial, bool payment = false);

// A due date found for a new payment line: {pending amount, number, amount}.
struct DueDateFound {
    double pending = 0;
    double number = 0;
    double amount = 0;
};

// A pending due date offered for a payment line, with what the chooser
// shows of it.
struct PendingDueDate {
    double number = 0;
    double pending = 0;
    std::string shown;
};
// The pending due dates of `account` (as the account lists keep them), and
// of the whole company in date order.
std::vector<PendingDueDate> pendingDueDatesOf(const std::string& account);
std::vector<PendingDueDate> allPendingDueDates();
// The one the user chooses in "Relación de vencimientos"; "No hay
// vencimientos pendientes" told and nothing when there is none.
std::optional<PendingDueDate> choosePendingDueDate(const std::vector<PendingDueDate>& pending);

// BUSQUEDAPAGO for the due dates of one document of kind "E", "R" or "X"
// (for "X" the number of the extra movement's line): its only due date at
// once, a choice among several (paid ones too), nothing when it has none
// or none was chosen. The due-date table's position is kept.
std::optional<DueDateFound> BUSQUEDAPAGO(std::string_view kind, double number);

}  // namespace vyr::treasury
