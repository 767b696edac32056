#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "accounting/account_filter.h"

#include "core/globals.h"
#include "runtime/text.h"

namespace vyr::data {
class FCUENTAS;
}

namespace vyr::ledger {

// An account code in the padded form the prints carry and compare
// (XCUENTA), whatever blanks it was read with.
inline std::string paddedAccount(std::string_view code) {
    return core::XCUENTA(std::string(runtime::alltrim(code)));
}

// The 12-character stored form that starts the keys of the journal's
// account order and of the chart's code order (XCUENTA12).
inline std::string storedAccount(std::string_view code) {
    return core::XCUENTA12(std::string(runtime::alltrim(code)));
}

// The chart's accounts whose codes pass `conditions`, padded, in the
// chart's code order (its first order, which the chart is left in). Group
// headings hold shorter codes and are never chosen.
std::vector<std::string> chosenAccounts(data::FCUENTAS& chart,
                                        const accounting::AccountFilter& conditions);

}  // namespace vyr::ledger
