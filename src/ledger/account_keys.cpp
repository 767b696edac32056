/*
 * Walks the chart in code order and collects, in padded form, the full-length codes that pass the
 * given conditions.
 */
#include "ledger/account_keys.h"

#include "data/fcuentas.h"
#include "data/table_orders.h"

namespace vyr::ledger {

std::vector<std::string> chosenAccounts(data::FCUENTAS& chart,
                                        const accounting::AccountFilter& conditions) {
    std::vector<std::string> accounts;
    const std::size_t digits = static_cast<std::size_t>(core::NDIGITOSCUENTA);
    chart.SETORDER(data::orders::cuentas::kCuenta);
    for (chart.GOTOP(); !chart.EOF_(); chart.SKIP(1)) {
        const std::string code(runtime::alltrim(chart.CUENTA()));
        // The length is measured on the trimmed code, so blanks stored around it do not count as
        // digits.
        if (code.size() == digits && accounting::SIENFILTRO(conditions, code))
            accounts.push_back(paddedAccount(code));
    }
    return accounts;
}

}  // namespace vyr::ledger
