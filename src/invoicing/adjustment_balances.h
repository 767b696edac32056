#pragma once

#include <string>
#include <vector>

#include "accounting/entry_writer.h"

namespace vyr::invoicing {

// One row of the balances list of an invoice's adjustments page: an
// account and what its rows over all the invoice's entries add up to,
// shown on the debit side (a sum of 0.001 or more) or on the credit side
// with its sign changed.
struct AccountBalance {
    std::string account;
    double balance = 0;
    bool debit = false;
    // The amount as the list shows it on its side (positive on the debit
    // side; the sum negated on the credit side).
    // A zero balance shows as 0, never -0.
    double shown() const { return debit ? balance : 0.0 - balance; }
};

// ACTUALIZARSALDOS: the rows of every entry (`entries`, the main one first)
// summed per account, the accounts in ascending order, first those with a
// debit balance, then all others (a zero balance among them).
std::vector<AccountBalance> accountBalances(
    const std::vector<std::vector<accounting::EntryLine>>& entries);

}  // namespace vyr::invoicing
