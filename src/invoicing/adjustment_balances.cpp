/*
 * Adds up the entry rows per account in a map, which also sorts the accounts, then lists them in a
 * debit pass and a pass for the rest.
 */
#include "invoicing/adjustment_balances.h"

#include <map>

namespace vyr::invoicing {

std::vector<AccountBalance> accountBalances(
    const std::vector<std::vector<accounting::EntryLine>>& entries) {
    std::map<std::string, double> sums;
    for (const std::vector<accounting::EntryLine>& rows : entries)
        for (const accounting::EntryLine& row : rows) sums[row.cuenta] += row.importe;
    std::vector<AccountBalance> balances;
    // Each account passes just one of the two tests: a sum of 0.0005 goes to the credit side.
    for (const bool debit : {true, false})
        for (const auto& [account, sum] : sums)
            if ((sum >= 0.001) == debit) balances.push_back({account, sum, debit});
    return balances;
}

}  // namespace vyr::invoicing
