/*
 * Runs the VAT summary from the choice of a period to the settlement entry. The proposed period
 * goes to the options dialog, and the chosen options are copied into the run's own members, from
 * which the data check takes its dates. A cancelled dialog, a stop after errors or a collection
 * without data ends the run before anything is printed.
 */
#include "taxbooks/resumeniva.h"

#include "common/date_routines.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::taxbooks {

using runtime::Date;
using runtime::Value;

// fromResult reads these elements by position, so the order here and there must change together.
Value VatSummaryOptions::toResult() const {
    return Value::array(
        {Value::array({Value(desde), Value(hasta)}), Value(control), Value(final), Value(asiento)});
}

std::optional<VatSummaryOptions> VatSummaryOptions::fromResult(const Value& result) {
    if (!result.isArray() || result.asArray()->size() != 4) return std::nullopt;
    const runtime::Array& a = *result.asArray();
    if (!a[0].isArray() || a[0].asArray()->size() != 2) return std::nullopt;
    const runtime::Array& dates = *a[0].asArray();
    if (!dates[0].isDate() || !dates[1].isDate()) return std::nullopt;
    VatSummaryOptions o;
    o.desde = dates[0].asDate();
    o.hasta = dates[1].asDate();
    o.control = a[1].asLogical();
    o.final = a[2].asLogical();
    o.asiento = a[3].asLogical();
    return o;
}

VatSummaryCheckServices& vatSummaryCheckServices() {
    static VatSummaryCheckServices services;
    return services;
}

std::array<Date, 2> defaultVatPeriod(Date today, long periods) {
    if (periods == 4 || periods == 6) {
        const int span = periods == 4 ? 3 : 2;
        // With quarters, May gives 5 - 5 % 3 = 3, so March; February gives 0, which becomes
        // December of the year before. March itself gives 3, so a quarter is already proposed
        // during its last month.
        int month = today.month() - today.month() % span;
        int year = today.year();
        if (month < 1) {
            month = 12;
            --year;
        }
        const Date last = common::ULTIMODIAMES(Date::fromYmd(year, month, 1));
        // The step back lands inside the first month of the period: 31 March less 80 days falls in
        // January, and PRIMERDIAMES then gives 1 January.
        return {common::PRIMERDIAMES(last.addDays(periods == 4 ? -80 : -50)), last};
    }
    const Date d = today.day() <= 27 ? today.addDays(-30) : today;
    return {common::PRIMERDIAMES(d), common::ULTIMODIAMES(d)};
}

RESUMENIVA::RESUMENIVA(platform::WindowHandle owner, AskOptions askOptions)
    : OVENTANA(owner), askOptions_(std::move(askOptions)) {}

void RESUMENIVA::PROCESA() {
    DETERMINAFECHAS();
    const std::optional<VatSummaryOptions> options = askOptions_(AFECHAS[0], AFECHAS[1]);
    if (options) PROCESA(*options);
}

void RESUMENIVA::PROCESA(const VatSummaryOptions& options) {
    // Set before the check, which reads its dates from AFECHAS.
    AFECHAS = {options.desde, options.hasta};
    SIFINAL = options.final;
    if (options.control && !CONTROLFICHEROS()) return;
    if (!LEEDATOS()) return;
    IMPRIMIR();
    if (!settings::companySettings().SOLOLECTURA && options.asiento) GENERAASIENTOIVA();
}

std::array<Date, 2> RESUMENIVA::DETERMINAFECHAS() {
    AFECHAS = defaultVatPeriod(Date::today(), settings::programSettings().NTIPOIVA);
    return AFECHAS;
}

bool RESUMENIVA::CONTROLFICHEROS() {
    using core::TRADUCE_;
    const VatSummaryCheckServices& services = vatSummaryCheckServices();
    if (!services.PROCESA) {
        core::NODISPONIBLE(TRADUCE_("Control de ficheros"));
        return true;
    }
    const VatSummaryCheckServices::Result result =
        services.PROCESA(OVENTANA, AFECHAS[0], AFECHAS[1]);
    if (result.answer == 2) {
        if (core::PREGUNTA(TRADUCE_("Se han producido errores") + "\r\n" +
                           TRADUCE_("Los errores se encuentran recogidos en el fichero") + " " +
                           result.file + "\r\n" + TRADUCE_("¿ Los visualizamos ?")) &&
            services.MUESTRA)
            services.MUESTRA(result.file);
        return core::PREGUNTA(TRADUCE_("¿ Continuamos con los cálculos a pesar de los errores ?"));
    }
    if (result.answer == 1) core::MENSAJE(TRADUCE_("No se han producido errores"));
    // Answer 0, a check that did not run, also ends here and lets the summary go on without a
    // message.
    return true;
}

}  // namespace vyr::taxbooks
