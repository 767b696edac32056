/*
 * Keeps the signed sums of a period per account and turns them into what the closing needs from
 * them. walkPeriod clears the chart's scratch amounts and feeds the journal rows to a callback,
 * which can resolve names through ChartNames and sum amounts with AccountBalances::add.
 * writeScratch then puts the sums in the chart, and the two line builders give opposite entries
 * from the same map.
 */
#include "closing/account_balances.h"

#include <cmath>

#include "accounting/account_code.h"
#include "core/globals.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fcuentas.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace vyr::closing {

namespace {

double amountOf(std::int64_t cents) { return static_cast<double>(cents) / 100.0; }

}  // namespace

void AccountBalances::add(const std::string& account, const std::string& name, double amount) {
    Account& held = accounts_[account];
    held.name = name;
    // Each amount is rounded before it is added, so binary fractions never build up: 0.10 and 0.20
    // are held as 10 + 20 = 30 cents.
    held.cents += std::llround(amount * 100.0);
}

void AccountBalances::set(const std::string& account, const std::string& name, std::int64_t cents) {
    accounts_[account] = {cents, name};
}

void AccountBalances::writeScratch() const {
    data::FCUENTAS& chart =
        data::companyTable<data::FCUENTAS>(data::kCuentas, data::orders::cuentas::kCuenta);
    for (const auto& [code, held] : accounts_) {
        if (held.cents == 0) continue;
        // The code is brought to the chart's key form for the search; an account the chart lacks
        // is passed over.
        if (chart.SEEK(runtime::Value(core::XCUENTA12(code)))) chart.DEBE(amountOf(held.cents));
    }
}

std::vector<accounting::LineaGenerada> AccountBalances::cancellingLines() const {
    std::vector<accounting::LineaGenerada> lines;
    // The first pass takes credit balances: -1250 cents gives a line of 12.50, a debit. Zero
    // balances match neither pass.
    for (const bool credits : {true, false}) {
        for (const auto& [code, held] : accounts_) {
            if (credits ? held.cents < 0 : held.cents > 0)
                lines.push_back({code, held.name, -amountOf(held.cents)});
        }
    }
    return lines;
}

std::vector<accounting::LineaGenerada> AccountBalances::restoringLines() const {
    std::vector<accounting::LineaGenerada> lines;
    for (const bool debits : {true, false}) {
        for (const auto& [code, held] : accounts_) {
            if (debits ? held.cents > 0 : held.cents < 0)
                lines.push_back({code, held.name, amountOf(held.cents)});
        }
    }
    return lines;
}

const std::optional<std::string>& ChartNames::find(const std::string& account) {
    auto found = names_.find(account);
    // An account found missing is remembered too, as an empty optional. The reference stays valid
    // while later names are added, because std::map does not move its elements.
    if (found != names_.end()) return found->second;
    std::optional<std::string> name;
    if (accounting::EXISTECUENTA(account))
        name = std::string(runtime::rtrim(accounting::NOMBRECUENTA(account)));
    return names_.emplace(account, std::move(name)).first->second;
}

void walkPeriod(runtime::Date from, runtime::Date to,
                const std::function<bool(data::FDIARIO& journal)>& row) {
    core::MENSESPERA(core::TRADUCE_("Procesando ..."));
    accounting::SCUENTASIMPORTES0();
    data::FDIARIO& journal =
        data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kFecha);
    core::CAMBIOMENSESPERA(core::TRADUCE_("Leyendo movimientos del diario ..."), false,
                           to - from + 1);
    journal.SEEK(runtime::Value(from.dtos()), true);
    while (!journal.EOF_()) {
        const runtime::Date date = journal.FECHA();
        // Rows come in date order, so the first later date ends the period.
        if (date > to) break;
        core::MENSESPERAPOSICION(date - from + 1);
        // Stopping leaves the loop rather than the function, so the wait window is still closed.
        if (!row(journal)) break;
        journal.SKIP();
    }
    core::FINMENSESPERA();
}

}  // namespace vyr::closing
