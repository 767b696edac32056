#include "accounting/closed_years.h"

#include "common/data_guards.h"
#include "data/company_tables.h"
#include "data/fextras.h"
#include "data/marcaposicion.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

std::optional<runtime::Date> closingOfYear(runtime::Date date) {
    if (date.empty()) return std::nullopt;
    const settings::PeriodoContable period = settings::companySettings().LEEPERIODOSCONTABLES(date);
    if (period.inicio.empty() || date < period.inicio || date > period.fin) return std::nullopt;
    // The closing entries are extra movements, far fewer than journal rows:
    // those of the rest of the period are walked by date.
    auto& extras = data::companyTable<data::FEXTRAS>(data::kExtras);
    data::MARCAPOSICION kept(&extras);
    extras.CLEARFILTER();
    extras.SETORDER(data::orders::extras::kFecha);
    extras.ORDERSCOPE(1, runtime::Value());
    extras.ORDERSCOPE(0, runtime::Value());
    std::optional<runtime::Date> closing;
    for (extras.SEEK(runtime::Value(date.dtos()), true); !extras.EOF_(); extras.SKIP(1)) {
        const runtime::Date day = extras.FECHA();
        if (day > period.fin) break;
        if (runtime::rtrim(extras.TIPO()) == "Z") closing = day;
    }
    kept.RECUPERA();
    return closing;
}

void installClosedYearCheck() { common::installClosedYearLookup(closingOfYear); }

}  // namespace vyr::accounting
