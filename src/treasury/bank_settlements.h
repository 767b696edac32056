#pragma once

#include <functional>
#include <string>

#include "runtime/date.h"

namespace vyr::treasury {

// A due date settled at once when its document is saved: paid in full in a
// bank or cash entity, or compensated against another account. `amount` is
// what is pending of it, worked out from its payment lines as they stand
// under the save's lock.
struct DueDateSettlement {
    double dueDate = 0;  // NUMERO of the due date in "Vtos"
    runtime::Date date;
    double amount = 0;  // signed as the due date
    double entity = 0;  // the bank or cash entity of an immediate payment
    std::string compensationAccount;
};

// The writers of the bank movements, their payment lines and their entries,
// which the banks install: PIDIRECTO writes a movement of the entity paying
// the amount; PICOMPENSACION a compensation movement (entity -1) with the
// line that pays the due date and the line to the compensation account.
// Each answers whether it wrote.
struct BankSettlementServices {
    std::function<bool(const DueDateSettlement&)> PIDIRECTO;
    std::function<bool(const DueDateSettlement&)> PICOMPENSACION;
};
BankSettlementServices& bankSettlementServices();

// Settles due date `number` (its document being saved, under the company
// write lock): nothing when no due date has the number, it has no date or
// nothing is pending. An immediate payment needs a real entity (above 0):
// the pseudo-entities of compensations and remittances are never paid
// through. Without the banks' writers installed the user is told it is not
// available and nothing is written. After a settlement the due date's
// pending amount is worked out again from its payment lines. True when a
// movement was written.
bool PIDIRECTO(double number, double entity);
bool PICOMPENSACION(double number, const std::string& account);

}  // namespace vyr::treasury

namespace vyr::treasury {

// The banks' writers of the settlements above, as installTreasury puts
// them in place: each writes its movement whole (GRABAMOVBANCO), dated on
// the due date, its concept made from its lines; an immediate payment's
// text is its automatic description, a compensation's stays empty, and a
// compensation first makes sure the banks table holds entity -1
// (COMPRUEBABANCOCOMPVTOS). False, the user told, when a part could not be
// written.
bool writeImmediatePayment(const DueDateSettlement& settlement);
bool writeCompensation(const DueDateSettlement& settlement);

}  // namespace vyr::treasury
