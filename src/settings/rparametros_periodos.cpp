// Warehouses and accounting periods of the company settings.
#include "common/text_routines.h"
#include "runtime/service_hook.h"
#include "settings/period_computation.h"
#include "settings/rparametros.h"
#include "settings/settings_table.h"

namespace vyr::settings {

// Each piece is a one-character code followed directly by the name, so "1Central" gives code "1"
// and name "Central". The empty check is needed because substr(1) throws on an empty string; such
// a piece becomes a warehouse with neither code nor name.
RPARAMETROS& RPARAMETROS::LEERALMACENES() {
    AALMACENES.clear();
    const std::string value = VALORCOMANDO("ALMACENES");
    if (value.empty()) return *this;
    for (const std::string& piece : common::ADIVPALABRAS(value, kSeparadorTexto)) {
        AALMACENES.push_back({piece.empty() ? "" : piece.substr(1), piece.substr(0, 1)});
    }
    return *this;
}

// Inverse of LEERALMACENES: the reader takes the first character as the code, so codigo has to be
// exactly one character long.
RPARAMETROS& RPARAMETROS::GRABARALMACENES() {
    std::string value;
    for (std::size_t i = 0; i < AALMACENES.size(); ++i) {
        if (i > 0) value += kSeparador;
        value += AALMACENES[i].codigo + AALMACENES[i].nombre;
    }
    ESCRIBIRCOMANDO("ALMACENES", value);
    return *this;
}

namespace {
runtime::ServiceHook<PeriodComputation*> installedComputation;
}  // namespace

PeriodComputation* periodComputation() { return installedComputation.get(); }

PeriodComputation* installPeriodComputation(PeriodComputation* computation) {
    return installedComputation.install(computation);
}

// Rebuilds the list from scratch. Without an installed computation, or when it returns nothing,
// the current calendar year becomes the single period, so the list is not empty afterwards.
void RPARAMETROS::GRABARPERIODOSCONTABLES() {
    APERIODOSCONTABLES.clear();
    if (PeriodComputation* computation = installedComputation.get()) {
        APERIODOSCONTABLES = computation->compute();
    }
    if (APERIODOSCONTABLES.empty()) {
        const int year = runtime::Date::today().year();
        APERIODOSCONTABLES.push_back(
            {runtime::Date::fromYmd(year, 1, 1), runtime::Date::fromYmd(year, 12, 31)});
    }
}

std::vector<PeriodoContable> RPARAMETROS::LEEPERIODOSCONTABLES_TODOS() {
    if (APERIODOSCONTABLES.empty()) GRABARPERIODOSCONTABLES();
    return APERIODOSCONTABLES;
}

// Both ends of a period count as inside, and the first match wins. A date outside them all, even
// an earlier one, gets the last period.
PeriodoContable RPARAMETROS::LEEPERIODOSCONTABLES(runtime::Date fecha) {
    if (APERIODOSCONTABLES.empty()) GRABARPERIODOSCONTABLES();
    if (APERIODOSCONTABLES.empty()) return {};
    for (const PeriodoContable& p : APERIODOSCONTABLES) {
        if (p.inicio <= fecha && fecha <= p.fin) return p;
    }
    return APERIODOSCONTABLES.back();
}

// The number is 1-based and 0 means none. With periods 2023 and 2024, a date in 2025 gives 2, or 0
// when estricto; a date in 2022 gives 0 either way.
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
