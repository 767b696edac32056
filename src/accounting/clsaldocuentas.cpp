/*
 * Adds up an account's journal rows on the first request and serves later requests from a list
 * keyed by the code as XCUENTA gives it.
 */
#include "accounting/clsaldocuentas.h"

#include <algorithm>

#include "core/globals.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"

namespace vyr::accounting {

double CLSALDOCUENTAS::DAMESALDO(std::string_view code) {
    const std::string account = core::XCUENTA(std::string(code));
    const auto cached = std::find_if(cache_.begin(), cache_.end(),
                                     [&](const auto& entry) { return entry.first == account; });
    if (cached != cache_.end()) return cached->second;
    double balance = 0;
    auto& journal = data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kCuenta);
    if (journal.SEEK(runtime::Value(account))) {
        // Order kCuenta keeps an account's rows adjacent, so the first row of another account ends
        // the sum.
        while (!journal.EOF_() && core::XCUENTA(journal.CUENTA()) == account) {
            balance += journal.IMPORTE();
            journal.SKIP();
        }
    }
    cache_.emplace_back(account, balance);
    return balance;
}

}  // namespace vyr::accounting
