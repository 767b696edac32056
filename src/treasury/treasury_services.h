#pragma once

namespace vyr::treasury {

// Puts the due-date rules, payment terms and pending amounts where the lower
// layers wait for them: the rule evaluator and the pending amounts of the
// accounts (accounting's due-date services) and the payment term of an
// account and the rule evaluator of the receipts (parties). The programs call
// it at start; calling it again changes nothing.
void installTreasury();

}  // namespace vyr::treasury
