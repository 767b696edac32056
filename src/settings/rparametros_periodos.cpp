// Warehouses and accounting periods of the company settings.
#include <algorithm>
#include <set>

#include "common/text_routines.h"
#include "core/table_registry.h"
#include "data/baseservidores.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_table.h"

namespace vyr::settings {

namespace {
constexpr int kDiario = 17;
}  // namespace

RPARAMETROS& RPARAMETROS::LEERALMACENES() {
    AALMACENES.clear();
    const std::string value = VALORCOMANDO("ALMACENES");
    if (value.empty()) return *this;
    for (const std::string& piece : common::ADIVPALABRAS(value, kSeparadorTexto)) {
        AALMACENES.push_back({piece.empty() ? "" : piece.substr(1), piece.substr(0, 1)});
    }
    return *this;
}

RPARAMETROS& RPARAMETROS::GRABARALMACENES() {
    std::string value;
    for (std::size_t i = 0; i < AALMACENES.size(); ++i) {
        if (i > 0) value += kSeparador;
        value += AALMACENES[i].codigo + AALMACENES[i].nombre;
    }
    ESCRIBIRCOMANDO("ALMACENES", value);
    return *this;
}

// The journal is walked once in record order: its first and last dates, and
// the dates of the header lines of opening entries (type "A", no account),
// each of which starts a period.
void RPARAMETROS::GRABARPERIODOSCONTABLES() {
    APERIODOSCONTABLES.clear();
    const runtime::Date today = runtime::Date::today();
    bool any = false;
    runtime::Date first, last;
    std::set<runtime::Date> openings;
    auto walk = [&](dbf::DBSERVER& table) {
        const int fecha = table.FIELDPOS("FECHA");
        const int tipo = table.FIELDPOS("TPASIENTO");
        const int cuenta = table.FIELDPOS("CUENTA");
        const std::uint32_t count = fecha ? table.RECCOUNT() : 0;
        for (std::uint32_t r = 1; r <= count; ++r) {
            table.GOTO(r);
            if (table.DELETED()) continue;
            const runtime::Date d = table.FIELDGET(fecha).asDate();
            if (!any || d < first) first = d;
            if (!any || d > last) last = d;
            any = true;
            if (tipo && cuenta && runtime::rtrim(table.FIELDGET(tipo).asString()) == "A" &&
                runtime::isBlankText(table.FIELDGET(cuenta).asString())) {
                openings.insert(d);
            }
        }
    };
    // The registry's journal when it is open (it may hold it exclusively),
    // put back on its record afterwards; else the file itself.
    auto* registry = dynamic_cast<data::BASESERVIDORES*>(core::SERVIDORES());
    if (registry && registry->SIABIERTO(kDiario)) {
        dbf::DBSERVER& table = *registry->N(kDiario);
        const std::uint32_t record = table.RECNO();
        walk(table);
        table.GOTO(record);
    } else if (!PATH.empty()) {
        if (auto journal = platform::findPath(std::filesystem::path(PATH), "Diario.dbf")) {
            dbf::DBSERVER table(*journal, true, true);
            walk(table);
        }
    }
    if (!any) {
        APERIODOSCONTABLES.push_back({runtime::Date::fromYmd(today.year(), 1, 1),
                                      runtime::Date::fromYmd(today.year(), 12, 31)});
        return;
    }
    std::vector<runtime::Date> starts{first};
    for (runtime::Date d : openings) {
        if (d != starts.back()) starts.push_back(d);
    }
    for (std::size_t i = 0; i < starts.size(); ++i) {
        runtime::Date end = last;
        if (i + 1 < starts.size()) {
            if (starts[i + 1].empty()) starts[i + 1] = today;
            end = starts[i + 1].addDays(-1);
        }
        APERIODOSCONTABLES.push_back({starts[i], end});
    }
}

std::vector<PeriodoContable> RPARAMETROS::LEEPERIODOSCONTABLES_TODOS() {
    if (APERIODOSCONTABLES.empty()) GRABARPERIODOSCONTABLES();
    return APERIODOSCONTABLES;
}

PeriodoContable RPARAMETROS::LEEPERIODOSCONTABLES(runtime::Date fecha) {
    if (APERIODOSCONTABLES.empty()) GRABARPERIODOSCONTABLES();
    if (APERIODOSCONTABLES.empty()) return {};
    for (const PeriodoContable& p : APERIODOSCONTABLES) {
        if (p.inicio <= fecha && fecha <= p.fin) return p;
    }
    return APERIODOSCONTABLES.back();
}

int RPARAMETROS::DAMENUMPERIODOCONTABLE(runtime::Date fecha, bool estricto) {
    if (APERIODOSCONTABLES.empty()) GRABARPERIODOSCONTABLES();
    for (std::size_t i = 0; i < APERIODOSCONTABLES.size(); ++i) {
        const PeriodoContable& p = APERIODOSCONTABLES[i];
        if (p.inicio <= fecha && fecha <= p.fin) return static_cast<int>(i) + 1;
    }
    if (!APERIODOSCONTABLES.empty() && !estricto && fecha > APERIODOSCONTABLES.back().fin) {
        return static_cast<int>(APERIODOSCONTABLES.size());
    }
    return 0;
}

}  // namespace vyr::settings
