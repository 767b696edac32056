#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vyr::accounting {

// Where the company uses account codes: the account settings of the company
// (PTEAPLIC, IVADEBE, IVAHABER, PYG, DIFCAMBIO, IRPFCUENTA, CLVARIOS,
// CLOCASIONALES, PRVARIOS, PROCASIONALES), the banks, the customers (their
// adjustment lines and their account), the journal, the VAT types (both
// accounts), the operation types and the suppliers (as the customers). The
// single deletion and the deletion of every unused account check this one
// list, so an account that survives the one is refused by the other.

// Calls `use` with every code named by those places, in that order, with
// the reason a deletion shows for it ("en el diario", "por el cliente
// NAME"...). Every table is walked in record order from the top; nothing is
// restored. Without `withJournal` the journal is left out (a caller that
// sought the code in the journal's account order already).
void forEachUsedAccount(const std::function<void(const std::string& code,
                                                 const std::function<std::string()>& reason)>& use,
                        bool withJournal = true);

// The first reason why the account `code` (a full code) may not be deleted,
// or nothing when nothing uses it. The journal, the customers and the
// suppliers are sought in their account orders first; the other places are
// read whole.
std::optional<std::string> accountUseReason(const std::string& code);

}  // namespace vyr::accounting
