#pragma once

#include <optional>
#include <string>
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

// Offers to store `terms` as the payment defaults of ledger account
// `account` (`payment` true: payments, false: collections, none: either;
// `typeName` the term as the user sees it): the question names the account
// with its title, the entity (its bank's name, "ninguna" for none), whether
// it is paid at once and the term; on yes saveAccountPaymentTerms writes
// them. Nothing is asked for an empty account or one the chart does not
// have. True when written.
bool offerAccountPaymentTerms(const std::string& account, std::optional<bool> payment,
                              const AccountPaymentTerms& terms, const std::string& typeName);

}  // namespace vyr::accounting
