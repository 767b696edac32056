#include "accounting/document_renumbering.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "accounting/entry_services.h"
#include "common/bulk_write_guard.h"
#include "common/data_guards.h"
#include "common/table_batches.h"
#include "common/text_routines.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/user_interface.h"
#include "runtime/numbers.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::accounting {

namespace {

using runtime::Value;

// The widest number the field CNUMERO (N 9) holds.
constexpr double kMaximoNumero = 999999999;
constexpr unsigned kCifrasNumero = 9;

struct Step {
    std::uint32_t record = 0;
    double number = 0;
};

int yearOf(data::JSERVER& t) { return t.FIELDGET("FECHA").asDate().year(); }

std::string seriesOf(data::JSERVER& t, const settings::NumberingSeriesList* list) {
    return STBIENNUMERACION(list, runtime::rtrim(t.FIELDGET("TIPONUM").asString()));
}

// The journal kind whose origin key follows an invoice's number.
std::optional<std::string> journalKind(int table) {
    if (table == data::kEmitidas) return "E";
    if (table == data::kRecibidas) return "R";
    return std::nullopt;
}

// The later documents of the series in the view's order, numbered from
// `first`: on a change of year the user chooses once whether to start again
// from 1. The table is left on `start`.
std::vector<Step> following(data::JSERVER& t, const settings::NumberingSeriesList* list,
                            const std::string& series, std::uint32_t start, double first) {
    core::MENSESPERA(core::TRADUCE_("Renumerando ..."));
    std::vector<std::uint32_t> records;
    for (t.SKIP(1); !t.EOF_(); t.SKIP(1)) {
        if (seriesOf(t, list) == series) records.push_back(t.RECNO());
    }
    std::vector<Step> steps;
    double running = first;
    t.GOTO(start);
    int year = yearOf(t);
    std::optional<bool> restart;
    for (const std::uint32_t record : records) {
        ++running;
        t.GOTO(record);
        const int y = yearOf(t);
        if (y != year) {
            if (!restart)
                restart = core::PREGUNTA(
                    core::TRADUCE_("¿ Con el cambio de año, empezamos desde el número 1 ?"));
            if (*restart) running = 1;
            year = y;
        }
        steps.push_back({record, running});
    }
    t.GOTO(start);
    core::FINMENSESPERA();
    return steps;
}

void write(data::JSERVER& t, int table, const Step& step, const std::string& series) {
    t.GOTO(step.record);
    t.FIELDPUT("CNUMERO", Value(step.number));
    t.FIELDPUT("TIPONUM", Value(series));
    if (const std::optional<std::string> kind = journalKind(table)) {
        CAMBIOCLAVECONTA(*kind, t.FIELDGET("NUMERO").asNumber(),
                         common::NUMEROC4(static_cast<long long>(step.number)));
    }
}

}  // namespace

std::string STBIENNUMERACION(const settings::NumberingSeriesList* list, std::string_view key) {
    if (!list) return "0";
    for (const settings::NumberingSeries& row : *list) {
        if (row.CLAVE == key) return row.CLAVE;
    }
    for (const settings::NumberingSeries& row : *list) {
        if (row.SIDEFECTO == "S") return row.CLAVE;
    }
    return "0";
}

bool CAMBIARNUMERACION(platform::WindowHandle owner, int table) {
    (void)owner;
    data::SERVIDORES* registry = data::OSERVIDORES();
    data::JSERVER* open = registry ? registry->N(table) : nullptr;
    if (!open || open->RECNO() == 0 || open->EOF_()) return false;
    data::JSERVER& t = *open;
    const std::uint32_t start = t.RECNO();

    const std::optional<double> typed = platform::ui().askDigits(
        core::TRADUCE_("Nuevo número") + " :", core::TRADUCE_("Cambio de número"),
        t.FIELDGET("CNUMERO").asNumber(), kCifrasNumero);
    if (!typed) return false;
    const double number = runtime::roundHalfAway(*typed, 0);
    const settings::NumberingSeriesList* list = settings::companySettings().PLNUMSEGUNDBF(table);
    const std::string series = seriesOf(t, list);
    const bool all = core::PREGUNTA(core::TRADUCE_(
        "¿ Cambiamos también el resto de registros ?%n%n* Si responde SI, se cambiarán todos los "
        "números desde el registro actual hasta el final, siempre que coincida el tipo de "
        "numeración.Si quiere que el cambio afecte a menos registros, deberá hacer un filtro desde "
        "Otros, Crear filtro .El nuevo número se asignará, en el orden en que aparecen actualmente "
        "los registros.%n%n* Si responde NO, sólo se cambiará el registro actual.%n"));
    if (all && !common::MOVIMIENTOPELIGROSO(core::TRADUCE_("cambio de número"))) return false;

    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return false;

    std::vector<Step> steps{{start, number}};
    if (all) {
        std::vector<Step> later = following(t, list, series, start, number);
        steps.insert(steps.end(), later.begin(), later.end());
    }
    // A run that would go past the widest number the field holds writes
    // nothing, rather than numbers the field cuts.
    if (std::any_of(steps.begin(), steps.end(),
                    [](const Step& s) { return s.number > kMaximoNumero; })) {
        core::MUESTRAERROR(core::TRADUCE_(
            "La numeración pasaría del número 999999999: no se ha cambiado ningún número"));
        return false;
    }
    t.GOTO(start);

    // The documents and their journal rows go out in large steps; the
    // journal's seeks read through the same object what the run holds back.
    std::vector<dbf::DBSERVER*> written{&t};
    if (journalKind(table)) written.push_back(&data::companyTable<data::FDIARIO>(data::kDiario));
    core::MENSESPERA(core::TRADUCE_("Renumerando ..."), false,
                     static_cast<std::int64_t>(steps.size()));
    common::TableBatches batches(written);
    // The following documents first, the current one last, as the list
    // sees them once the run is over.
    for (std::size_t i = 1; i < steps.size(); ++i) {
        write(t, table, steps[i], series);
        core::MENSESPERAPOSICION(static_cast<std::int64_t>(i));
    }
    write(t, table, steps.front(), series);
    batches.finish();
    core::FINMENSESPERA();
    t.GOTO(start);
    return true;
}

}  // namespace vyr::accounting
