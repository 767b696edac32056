/*
 * Checks date ranges and applies them to tables in two ways: as a record filter, tested on each
 * record's date, or as a scope on the "fecha" order, which bounds the index keys. Both take the
 * two end dates as part of the range.
 */
#include "ui/date_range.h"

#include <stdexcept>

#include "common/bulk_write_guard.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "dbf/dbserver.h"
#include "runtime/numbers.h"
#include "ui/desformatea.h"

namespace vyr::ui {

using runtime::Date;

std::string dateRangeError(runtime::Date from, runtime::Date to) {
    if (from.empty() || to.empty()) return "No se puede poner una fecha nula";
    if (from > to) return "Las fechas no están en orden";
    return {};
}

bool SIENTREDESDEHASTA(Date date, const DateRange& range) {
    return range.from <= date && date <= range.to;
}

std::string CFILTRODESDEHASTA(const DateRange& range) {
    return "fecha>=ctod('" + dateText(range.from) + "').and.fecha<=ctod('" + dateText(range.to) +
           "')";
}

bool FILTRADESDEHASTA(dbf::DBSERVER& table, const DateRange& range) {
    // Field positions count from 1, with 0 for not found, while fields() counts from 0.
    const int field = table.FIELDPOS("fecha");
    if (field == 0 || table.fields()[std::size_t(field - 1)].type != 'D') return false;
    // The test captures field and range by value because the table keeps using it after this
    // function has returned.
    table.SETFILTER(
        [field, range](dbf::DBSERVER& t) {
            return SIENTREDESDEHASTA(t.FIELDGET(field).asDate(), range);
        },
        CFILTRODESDEHASTA(range));
    return true;
}

void MARCADESDEHASTA(int registryNumber, const DateRange& range) {
    common::CompanyWriteLock lock;
    if (!lock.held()) return;
    data::SERVIDORES* registry = data::OSERVIDORES();
    if (!registry) throw std::logic_error("MARCADESDEHASTA: no table registry");
    data::JSERVER* table = registry->N(registryNumber);
    // The dates are written year first, so comparing them as text gives date order.
    std::string from = range.from.dtos(), to = range.to.dtos();
    if (registryNumber == data::kMovBancos) {
        const double bank = registry->N(data::kBancos)->FIELDGET("NUMERO").asNumber();
        // Bank 7 gives the prefix "107", so 31 January 2024 is sought as "10720240131" and other
        // banks' keys fall outside the scope.
        const std::string prefix = runtime::str(bank + 100, 3);
        from = prefix + from;
        to = prefix + to;
    }
    table->SETORDER(std::string_view("fecha"));
    table->ORDERSCOPE(0, runtime::Value(from));
    table->ORDERSCOPE(1, runtime::Value(to));
    // Comes after both bounds are set, so that the top is the first record inside the range.
    table->GOTOP();
}

}  // namespace vyr::ui
