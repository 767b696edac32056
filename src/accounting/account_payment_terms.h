#pragma once

#include <string_view>

namespace vyr::accounting {

// The defaults a ledger account gives its new due dates: the paying entity
// (0 none), whether they are paid at once there, and the payment term.
struct AccountPaymentTerms {
    double entity = 0;
    bool immediate = false;
    double type = 0;
};

// Stores `terms` in the chart record of `account` (PENTIDAD, PDIRECTO,
// PTIPO) under the company write lock; the chart stays on the record it
// stood on. False, the user told, when the account is not in the chart, the
// lock was refused or the chart could not be written.
[[nodiscard]] bool saveAccountPaymentTerms(std::string_view account,
                                           const AccountPaymentTerms& terms);

}  // namespace vyr::accounting
