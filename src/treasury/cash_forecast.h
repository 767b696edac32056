#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/account_filter.h"
#include "runtime/date.h"

namespace vyr::data {
class JSERVER;
}

namespace vyr::treasury {

// The cash-flow forecast: the pending amounts of the due dates chosen by
// origin, period, sign, account, payment entity and type, with the chosen
// entities' balances, in a temporary table with a running balance. It only
// reads the company's data: a due date whose payment entity or type is no
// longer offered counts as undetermined (0) without being rewritten.

// What the options dialog chose.
struct ForecastOptions {
    runtime::Date from, to;        // empty: no limit
    std::string sources = "REXB";  // kinds of origin document, in that order
    bool collections = true, payments = true;
    bool balances = true;  // "Saldos de Bancos"
    bool undated = false;  // "Vtos Sin Fecha"
    bool allAccounts = true;
    accounting::AccountFilter accounts;      // when not allAccounts
    std::vector<int> entities, allEntities;  // ticked and offered; 0 undetermined
    std::vector<int> types, allTypes;        // likewise
    int order = 1;                           // 1 date, 2 account, 3 entity
};

// The first failing check of the options: its message and where the user
// mends it: the entities page, the "Hasta" date, or the general page.
struct ForecastError {
    std::string message;
    bool entitiesPage = false;
    bool toDate = false;
};
std::optional<ForecastError> checkForecast(const ForecastOptions& options);

// The rows the entities page offers: {0, "Entidad sin determinar en el
// vencimiento"}, then every entity above 0 by name. The types page: {0,
// "Sin determinar"}, then every due-date type in the table's order, shown
// as its number and its trimmed text ("2 A 30 DIAS").
std::vector<std::pair<int, std::string>> forecastEntities();
std::vector<std::pair<int, std::string>> forecastTypes();

// The temporary forecast table: INCLUIR L1, FECHA D8, SALDO N14.2, IMPORTE
// N14.2, TIPO C8, NUMERO C15, TEXTO C30, CUENTA (account digits), ENTIDAD
// N3, PTIPO N3, indexed by tag "INDICE" on "fecha", "cuenta+dtos(fecha)"
// or "str(entidad,3)+dtos(fecha)" for orders 1 to 3. Created in the
// instance's temporary folder, opened for this instance only, and removed
// when the object goes.
class CashForecast {
public:
    explicit CashForecast(int order);
    ~CashForecast();
    CashForecast(const CashForecast&) = delete;
    CashForecast& operator=(const CashForecast&) = delete;

    data::JSERVER& table() { return *table_; }
    int order() const { return order_; }

private:
    std::string file_;
    int order_;
    std::unique_ptr<data::JSERVER> table_;
};

// The gathering (the options dialog's save): balance rows, then the due
// dates in ascending order of pending amount, then the running balances,
// under a cancellable wait window. Nothing when the user cancelled. A due
// date that passes the period, sources, sign and accounts but names an
// entity or type the pages no longer offer is written back as undetermined
// (0); the caller holds the company write lock.
std::unique_ptr<CashForecast> gatherForecast(const ForecastOptions& options);

// PREVISIONRECALCULASALDO: SALDO of every row in index order: a running sum
// of the included rows' amounts that restarts at each new account (order 2)
// or entity (order 3); 0 for rows left out. The table goes back to the row
// it stood on, or to the first with `fromTop`.
void PREVISIONRECALCULASALDO(bool fromTop, data::JSERVER& table, int order);

}  // namespace vyr::treasury
