/*
 * Offers one extra record filter for the customer and supplier tables, based on the dates of each
 * party's recurring receipts. Picking it runs a short dialogue that fixes a test and its dates,
 * and the result is a predicate the caller applies record by record. The dates are settled once,
 * when the filter is made, while the schedules are read as records are tested. Cancelling a
 * question gives no predicate.
 */
#include "parties/windows/party_filters.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/traduce.h"
#include "data/table_numbers.h"
#include "parties/clrecibos.h"
#include "parties/party_tables.h"
#include "platform/user_interface.h"
#include "printing/special_filters.h"
#include "runtime/date.h"

namespace vyr::parties {

namespace {

using runtime::Date;

// The enumerators stand in the order of the choices offered by XRECIBOSCLPR, which casts the
// chosen index straight to this type; reorder both together.
enum class ScheduleTest { ActiveOn, EndedBy, StartedWithin, EndedWithin, NoStart };

bool within(Date d, Date from, Date to) { return !d.empty() && d >= from && d <= to; }

// For ActiveOn and EndedBy `from` is the single day asked for and `to` is not read. The end date
// counts on both sides: a schedule from 1 March to 31 March, tested on 31 March, is both active
// and ended.
bool passes(ScheduleTest test, Date from, Date to, const CLRECIBOS& schedule) {
    const Date start = schedule.ALTA;
    const Date end = schedule.BAJA;
    switch (test) {
        case ScheduleTest::ActiveOn:
            return !start.empty() && start <= from && (end.empty() || end >= from);
        case ScheduleTest::EndedBy:
            return !end.empty() && end <= from;
        case ScheduleTest::StartedWithin:
            return within(start, from, to);
        case ScheduleTest::EndedWithin:
            return within(end, from, to);
        case ScheduleTest::NoStart:
            return start.empty();
    }
    return false;
}

// XRECIBOSCLPR for parties of `kind` ("C" or "P").
std::optional<printing::RecordPredicate> XRECIBOSCLPR(const std::string& kind) {
    platform::UserInterface& ui = platform::ui();
    const std::string title = core::TRADUCE_("Filtro por fechas de los recibos");
    const std::optional<int> choice = ui.askChoice(
        core::TRADUCE_("¿ Qué clientes o proveedores ?"), title,
        {core::TRADUCE_("Los que están de alta en una fecha"),
         core::TRADUCE_("Los que están de baja en una fecha"),
         core::TRADUCE_("Dado de alta en un periodo"), core::TRADUCE_("Dado de baja en un periodo"),
         core::TRADUCE_("Sin especificar")},
        0);
    // The range check comes before the cast, so the index always names an enumerator.
    if (!choice || *choice < 0 || *choice > 4) return std::nullopt;
    const auto test = static_cast<ScheduleTest>(*choice);
    Date from;
    Date to;
    if (test == ScheduleTest::ActiveOn || test == ScheduleTest::EndedBy) {
        const std::optional<Date> day = ui.askDate(core::TRADUCE_("Fecha :"), title, Date::today());
        if (!day || day->empty()) return std::nullopt;
        from = *day;
    } else if (test != ScheduleTest::NoStart) {
        const std::optional<Date> first =
            ui.askDate(core::TRADUCE_("Desde Fecha :"), title, Date::today());
        if (!first || first->empty()) return std::nullopt;
        // The second question proposes the first date, so accepting it as it stands gives a period
        // of one day.
        const std::optional<Date> last = ui.askDate(core::TRADUCE_("Hasta Fecha :"), title, *first);
        if (!last || last->empty()) return std::nullopt;
        from = *first;
        to = *last;
    }
    // Copies of the predicate share this one schedule object, and the LEER of the next record
    // replaces what it held.
    auto schedule = std::make_shared<CLRECIBOS>(kind);
    return printing::RecordPredicate([schedule, test, from, to](dbf::DBSERVER& t) {
        const runtime::Value number = t.FIELDGET("NUMERO");
        // A record without a numeric NUMERO is rejected before LEER, so it is not judged by the
        // dates of the party read before it.
        if (!number.isNumber()) return false;
        schedule->LEER(number.asNumber());
        return passes(test, from, to, *schedule);
    });
}

}  // namespace

void installPartyFilters() {
    // The callback is asked per table number; tables other than these two get an empty list.
    printing::installSpecialFilters("recibos", [](int tableNumber) {
        std::vector<printing::SpecialFilter> filters;
        if (tableNumber == data::kClientes || tableNumber == data::kProveedores) {
            const std::string kind = tableNumber == data::kClientes ? "C" : "P";
            filters.push_back({core::TRADUCE_("Por fechas de los recibos..."),
                               [kind] { return XRECIBOSCLPR(kind); }});
        }
        return filters;
    });
}

}  // namespace vyr::parties
