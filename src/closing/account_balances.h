#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "accounting/extra_writer.h"
#include "data/fdiario.h"
#include "runtime/date.h"

namespace vyr::closing {

// The signed balances of a period per account, debit positive, held in
// cents so that every sum is exact to the cent as the chart's two-decimal
// DEBE would hold it. Accounts are kept in the chart's order (their codes
// as the chart reads them), each with its name.
class AccountBalances {
public:
    struct Account {
        std::int64_t cents = 0;
        std::string name;  // the chart's TEXTO, trailing blanks removed
    };

    // Adds a journal amount to the account, rounded to the cent.
    void add(const std::string& account, const std::string& name, double amount);
    // Replaces the account's balance.
    void set(const std::string& account, const std::string& name, std::int64_t cents);
    const std::map<std::string, Account>& accounts() const { return accounts_; }

    // Writes every balance into the chart's scratch DEBE (HABER and the other
    // accounts' DEBE were cleared when the walk began), as the reports of
    // the chart expect to find them after a closing step.
    void writeScratch() const;

    // Lines that bring every account with a balance to zero: first the
    // debits (accounts with a credit balance), then the credits, each group
    // in account order, named after the account.
    std::vector<accounting::LineaGenerada> cancellingLines() const;
    // Lines that give every balance back: debit balances first.
    std::vector<accounting::LineaGenerada> restoringLines() const;

private:
    std::map<std::string, Account> accounts_;
};

// The names of the chart's accounts as a walk meets them, each looked up
// once.
class ChartNames {
public:
    // The account's name without trailing blanks; nothing when the chart
    // holds no account of that code.
    const std::optional<std::string>& find(const std::string& account);

private:
    std::map<std::string, std::optional<std::string>> names_;
};

// Walks the journal in its date order from the first row dated `from` or
// later while rows are dated up to `to`, under the wait window "Procesando
// ..." relabelled "Leyendo movimientos del diario ..." with a bar counted in
// days. `row` answers false to stop the walk. The chart's scratch amounts
// are cleared first. Closes the wait window at the end.
void walkPeriod(runtime::Date from, runtime::Date to,
                const std::function<bool(data::FDIARIO& journal)>& row);

}  // namespace vyr::closing
