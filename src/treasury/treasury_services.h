#pragma once

namespace vyr::treasury {

// Puts the due-date rules, payment terms and pending amounts where the lower
// layers wait for them: the rule evaluator, the pending amounts of the
// accounts and the settlement of due dates saved with an immediate payment
// or a compensation (accounting's due-date services) and the payment term of an
// account and the rule evaluator of the receipts (parties). The programs call
// it at start; calling it again changes nothing.
void installTreasury();

// The pending due dates the account lists ask about: read when a list opens
// or asks to read them again (LISTAVTOS_RELEER), let go when it closes
// (LISTAVTOS_CERRAR) and read on first use when none is held, so that no
// list shows what an earlier reading (of this company or another) held.
class LISTAVTOS;
LISTAVTOS& pendingDueDates();

}  // namespace vyr::treasury
