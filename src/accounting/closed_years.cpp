/*
 * Finds out whether dates fall in accounting years that already have a closing entry, and gathers
 * one question for a whole run of documents. closingOfYear searches the extra movements for one
 * date; add calls it through a cache and tallies documents per period in years_; confirm turns
 * that tally into the question. A run therefore passes its documents to add first, then calls
 * confirm before it writes.
 */
#include "accounting/closed_years.h"

#include "core/mensaje.h"
#include "core/traduce.h"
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
    // Taken before the filter, order and scopes are touched, and given back by RECUPERA below. The
    // returns above come earlier, so they have nothing to restore.
    data::MARCAPOSICION kept(&extras);
    extras.CLEARFILTER();
    extras.SETORDER(data::orders::extras::kFecha);
    extras.ORDERSCOPE(1, runtime::Value());
    extras.ORDERSCOPE(0, runtime::Value());
    std::optional<runtime::Date> closing;
    // The search starts at the first movement on or after `date`, so a closing dated earlier in
    // the period does not count.
    for (extras.SEEK(runtime::Value(date.dtos()), true); !extras.EOF_(); extras.SKIP(1)) {
        const runtime::Date day = extras.FECHA();
        if (day > period.fin) break;
        // The walk goes on after a match, so the latest closing wins: with "Z" entries on 30 and
        // 31 December, the 31st is answered.
        if (runtime::rtrim(extras.TIPO()) == "Z") closing = day;
    }
    kept.RECUPERA();
    return closing;
}

bool ClosedYearPostings::add(const std::vector<runtime::Date>& dates) {
    for (const runtime::Date& date : dates) {
        // A run's documents share few dates: each one is looked up once.
        auto found = closings_.find(date);
        // An open year is cached too, as an empty optional, so its date is not searched again.
        if (found == closings_.end()) found = closings_.emplace(date, closingOfYear(date)).first;
        if (!found->second) continue;
        const settings::PeriodoContable period =
            settings::companySettings().LEEPERIODOSCONTABLES(date);
        // Dates of one period share an entry, since the key is the period's first day and not the
        // document's date.
        Year& year = years_[period.inicio];
        year.fin = period.fin;
        year.closing = *found->second;
        ++year.documents;
        // Stopping at the first closed date counts the document once, even if its old and new
        // dates both fall in closed years.
        return true;
    }
    return false;
}

int ClosedYearPostings::count() const {
    int total = 0;
    for (const auto& [start, year] : years_) total += year.documents;
    return total;
}

bool ClosedYearPostings::confirm(const char* one, const char* many, const std::string& onNo) const {
    if (years_.empty()) return true;
    const auto counted = [&](int n) {
        // The noun follows the number: 1 takes `one`, while 0, 2 or more take `many`.
        return std::to_string(n) + " " + core::TRADUCE_(n == 1 ? one : many);
    };
    const int documents = count();
    std::string text =
        core::_1(core::TRADUCE_(documents == 1 ? "De lo que se va a contabilizar, %1 cae en un "
                                                 "ejercicio ya cerrado:"
                                               : "De lo que se va a contabilizar, %1 caen en "
                                                 "ejercicios ya cerrados:"),
                 counted(documents));
    for (const auto& [start, year] : years_)
        text += "\r\n" +
                core::_3(core::TRADUCE_("   ejercicio del %1 al %2, cerrado el %3: "),
                         start.text(true), year.fin.text(true), year.closing.text(true)) +
                counted(year.documents);
    // As the editors tell it for one document.
    text += "\r\n\r\n" +
            core::TRADUCE_(
                "Lo que se contabilice en ellos no estará en el cierre ni en la "
                "apertura del ejercicio siguiente: el ejercicio dejará de quedar "
                "saldado y habrá que repetir el cierre (Contabilidad, Cierre del "
                "ejercicio).") +
            "\r\n" + onNo + "\r\n\r\n" +
            core::TRADUCE_("¿ Contabilizamos también en los ejercicios cerrados ?");
    return core::PREGUNTANO(text);
}

}  // namespace vyr::accounting
