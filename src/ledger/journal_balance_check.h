#pragma once

namespace vyr::ledger {

// DIARIODESCUADRADO: checks that every entry of the company's journal
// (registry table 17) balances, in one pass over the journal in date order
// with one running sum of the signed amounts that is never reset: the sum
// must be zero (within 0.001) where each entry ends (journalEntryKey) and at
// the end. The first entry out of balance is described (date, text and
// source document, "%" removed) and the user is asked whether to go on. True when an entry is
// out of balance and the user answers No; false when everything balances
// (nothing shown, also for an empty journal) or the user answers Yes.
// The walk sees every row: a filter on the journal is set aside for it and
// put back. The journal is left in its first order on the reported entry's
// head row, or at its end.
bool DIARIODESCUADRADO();

}  // namespace vyr::ledger
