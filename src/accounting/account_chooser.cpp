/*
 * Turns a partly typed account code into one account of the chart. The matches are gathered first,
 * the picker is asked only when there are several, and the chosen code is then read again through
 * LEECUENTA.
 */
#include "accounting/account_chooser.h"

#include "accounting/account_code.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"

namespace vyr::accounting {

std::vector<AccountChoice> ACCOUNTSBYPREFIX(std::string_view code) {
    std::string prefix;
    for (char c : code)
        if (c != ' ') prefix += c;
    std::vector<AccountChoice> choices;
    if (prefix.empty()) return choices;
    auto& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    while (!chart.SEEK(runtime::Value(prefix))) {
        // Gives up at one character, so an empty key is never sought.
        if (prefix.size() < 2) return choices;
        prefix.pop_back();
    }
    for (; !chart.EOF_(); chart.SKIP()) {
        std::string read = chart.CUENTA();
        // Matches are adjacent in account order, so the first code without the prefix ends the
        // list.
        if (read.compare(0, prefix.size(), prefix) != 0) break;
        choices.push_back({std::move(read), chart.TEXTO()});
    }
    return choices;
}

runtime::Value ELIGECUENTA(std::string_view code, int element, const AccountPicker& pick) {
    const std::vector<AccountChoice> choices = ACCOUNTSBYPREFIX(code);
    if (choices.empty()) return {};
    std::size_t chosen = 0;
    if (choices.size() > 1) {
        const std::optional<std::size_t> picked = pick ? pick(choices) : std::nullopt;
        // A missing picker counts as no choice, as does an index past the list.
        if (!picked || *picked >= choices.size()) return {};
        chosen = *picked;
    }
    return LEECUENTA(choices[chosen].code, element);
}

}  // namespace vyr::accounting
