/*
 * Carries out the steps of a year's closing: regularisation, depreciation of the investment goods,
 * and the closing entry with its opening in the same company, a new one or an existing one. The
 * steps a user starts get their period from MIRAPERIODOSCONTABLES and give up before any entry
 * when a check or question fails. The closings drive one CIERRECONTABLE in a fixed order: dates,
 * journal totals, balance test, questions about earlier entries, closing entry, opening.
 * CIERRENUEVA and CIERREOTRA only settle the target and hand over to CIERREOTRANUEVA, which
 * changes the open company half-way and so saves beforehand what the target needs.
 */
#include "closing/closing_steps.h"

#include <cmath>

#include <filesystem>
#include "assets/depreciation_posting.h"
#include "data/company_tables.h"

#include "accounting/accounting_periods.h"
#include "accounting/company_choice.h"
#include "closing/cierrecontable.h"
#include "closing/closing_services.h"
#include "closing/regularisation.h"
#include "common/amount_tests.h"
#include "common/amount_texts.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/data_guards.h"
#include "common/date_routines.h"
#include "common/fichtemporal.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/flbi.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::closing {

namespace {

// A carry-over stopped after its closing entry: the user learns what was
// written, and that the closing run again finishes it (it rewrites the
// entries already made rather than repeating them).
void tellUnfinished(const CIERRECONTABLE& engine, const std::string& why) {
    core::MUESTRAERROR(core::TRADUCE_("El cierre no ha terminado:") + " " + why + "\r\n\r\n" +
                       engine.informe() + "\r\n" +
                       core::TRADUCE_("Repita el cierre para terminarlo: los asientos ya creados "
                                      "se rehacen."));
}

}  // namespace

// Gives the accounting period for the closing date. When it returns nothing the user has already
// been told why, so callers just return.
std::optional<settings::PeriodoContable> MIRAPERIODOSCONTABLES(runtime::Date fecha) {
    if (fecha.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("Falta indicar la fecha de cierre"));
        return std::nullopt;
    }
    // A journal without rows has no periods of its own, only the one the
    // settings make up for the current year: nothing to close in it.
    if (!accounting::journalHasRows()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay datos contables"));
        return std::nullopt;
    }
    auto& company = settings::companySettings();
    // The periods are worked out again before they are read, so entries posted since the last time
    // count.
    company.GRABARPERIODOSCONTABLES();
    const settings::PeriodoContable period = company.LEEPERIODOSCONTABLES(fecha);
    if (period.inicio.empty()) {
        core::MUESTRAERROR(core::TRADUCE_("No hay datos contables"));
        return std::nullopt;
    }
    return period;
}

// Unlike MIRAPERIODOSCONTABLES this shows no error: without a period there is simply no date to
// propose.
std::optional<runtime::Date> proposedClosingDate() {
    if (!accounting::journalHasRows()) return std::nullopt;
    auto& company = settings::companySettings();
    company.GRABARPERIODOSCONTABLES();
    const settings::PeriodoContable period = company.LEEPERIODOSCONTABLES(runtime::Date::today());
    if (period.fin.empty()) return std::nullopt;
    // The proposal is a month's end: a period ending on 30/12/2025 proposes 31/12/2025.
    return common::ULTIMODIAMES(period.fin);
}

void REGULARIZACION(platform::WindowHandle owner, runtime::Date fecha) {
    if (!common::NOSOLOLECTURA()) return;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Hacemos la regularización de ingresos y gastos ?")))
        return;
    // Only the check matters here; the period itself is not passed on.
    if (!MIRAPERIODOSCONTABLES(fecha)) return;
    REGULINGRESOSGASTOS(owner, fecha);
}

void AMORTTODOS(platform::WindowHandle owner, runtime::Date fecha) {
    auto& goods = data::companyTable<data::FLBI>(data::kBienesInversion);
    // A company without investment goods is passed over without a question or a message.
    if (goods.RECCOUNT() == 0) return;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Amortizamos todos los elementos ?"))) return;
    const auto period = MIRAPERIODOSCONTABLES(fecha);
    if (!period) return;
    // Up to the closing date, even when the period runs on past it (the
    // next year's entries are in the journal before its opening): a later
    // period posted on the closing date would be charged to the year closed.
    const runtime::Date hasta = fecha;
    // Taken after the question, so the lock is not held while the user makes up their mind.
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted()) return;
    assets::depreciateAll(owner, goods, period->inicio, hasta, fecha,
                          core::TRADUCE_("Amortizando ..."));
    // `goods` refers to the table closed here and must not be used after this point.
    if (data::SERVIDORES* registry = data::OSERVIDORES())
        registry->DBFCIERRA(data::kBienesInversion);
}

std::string unbalancedJournalMessage(double descuadre) {
    // Only %1 is filled in here, with the amount; the %n marks are the line breaks, and a
    // translation has to keep both.
    return core::_1(
        core::TRADUCE_(
            "El diario está descuadrado, no se realiza el cierre%nImporte del descuadre : "
            "%1%nSería conveniente que realizase los siguientes procesos :%n     1. Resguardo "
            "rápido de los datos actuales, en el menú Seguridad, Resguardos rápidos, Crear uno "
            "ahora%n     2. Regeneración de todos los ficheros, en el menú Mantenimiento, "
            "Regenerar todos los ficheros%n     3. Control de los datos, en el menú "
            "Mantenimiento, Control de ficheros, Automático%n     4. Pasar el proceso de "
            "cierre de nuevo"),
        common::PNUMERO(descuadre));
}

// True only when the opening entry was made as well. A false result can therefore still leave a
// closing entry written.
bool CIERREMISMA(platform::WindowHandle owner, runtime::Date fecha) {
    const auto period = MIRAPERIODOSCONTABLES(fecha);
    if (!period) return false;
    if (!common::NOSOLOLECTURA()) return false;
    if (!core::PREGUNTA(core::TRADUCE_("¿ Creamos el asiento de cierre de la empresa ?")))
        return false;
    CIERRECONTABLE engine(owner);
    // The range ends at the closing date, not at the period's end: a period from 01/01/2025 to
    // 31/03/2026 closed on 31/12/2025 adds up 2025 alone.
    engine.PONFECHAS(period->inicio, fecha);
    // No value means the totals could not be worked out, which differs from a difference of 0, a
    // balanced journal.
    const std::optional<double> descuadre = engine.ACUMULADATOSDIARIO();
    if (!descuadre) return false;
    // Sums of doubles can leave a tiny remainder where the books do balance, so the test is not a
    // plain comparison with 0.
    if (!common::ESCERO3(*descuadre)) {
        core::MUESTRAERROR(unbalancedJournalMessage(*descuadre));
        return false;
    }
    // Both questions before either entry: a closing rewritten beside a kept
    // opening would carry the year twice.
    if (!engine.PREGUNTAANTERIORES(true)) return false;
    if (!engine.ASIENTOCIERRE()) return false;
    const bool opened = engine.ASIENTOAPERTURAMISMA();
    // Shown even if the opening failed, because the closing entry is already in the journal by
    // then.
    core::MENSAJE(engine.informe());
    return opened;
}

bool CIERRENUEVA(platform::WindowHandle owner, runtime::Date fecha,
                 const std::function<void()>& starting) {
    const auto period = MIRAPERIODOSCONTABLES(fecha);
    if (!period) return false;
    if (!common::NOSOLOLECTURA()) return false;
    if (!core::PREGUNTA(core::TRADUCE_(
            "¿ Creamos el asiento de cierre de la empresa, con apertura en una nueva ?")))
        return false;
    // Runs before the dialog, so also when the user then cancels it. It is not passed on to
    // CIERREOTRANUEVA, which would run it a second time.
    if (starting) starting();
    const auto& dialog = closingServices().VNEMPRESAS;
    if (!dialog) {
        core::NODISPONIBLE(core::TRADUCE_("Creación de empresas"));
        return false;
    }
    // The year is that of the day after the closing: 31/12/2025 proposes the name with " - 2026",
    // while 30/06/2025 proposes " - 2025".
    const std::string proposed =
        std::string(runtime::alltrim(settings::companySettings().EMPRESA)) + " - " +
        std::to_string(fecha.addDays(1).year());
    const std::optional<NewCompany> company = dialog(owner, proposed);
    if (!company) return false;
    return CIERREOTRANUEVA(owner, *period, fecha, true, company->number, company->name);
}

bool CIERREOTRA(platform::WindowHandle owner, runtime::Date fecha,
                const std::function<void()>& starting) {
    const auto period = MIRAPERIODOSCONTABLES(fecha);
    if (!period) return false;
    if (!common::NOSOLOLECTURA()) return false;
    const std::optional<accounting::EmpresaElegida> chosen =
        accounting::ELIGEEMPRESA(owner, false, false, true);
    if (!chosen) return false;
    const std::filesystem::path folder =
        std::filesystem::path(core::CARPETARAIZ) / common::DIREMPRESA(chosen->numero);
    // Tested before the engine starts, so a target that still has to reorder its data stops the
    // closing with no entry written.
    if (platform::findPath(folder, "reindex.dat")) {
        core::MUESTRAERROR(core::TRADUCE_(
            "La empresa elegida tiene pendiente la reordenación de datos, tras una instalación "
            "del programa.%nSituese en ella primero para que reordene y después vuelva a intentar "
            "el cierre desde esta empresa."));
        return false;
    }
    // Here `starting` is handed on, to run once the last question has been answered.
    return CIERREOTRANUEVA(owner, *period, fecha, false, chosen->numero,
                           std::string(runtime::alltrim(chosen->nombre)), starting);
}

// Closes the open company and opens the year in company `numero`, created first when `nueva` is
// true. Up to the closing entry a failure returns with no entry made; after it, failures go
// through tellUnfinished, since the source is already closed.
bool CIERREOTRANUEVA(platform::WindowHandle owner, const settings::PeriodoContable& periodo,
                     runtime::Date fecha, bool nueva, int numero, const std::string& nombre,
                     const std::function<void()>& starting) {
    // Without a network object there is no exclusive use to ask for.
    core::CLRED* network = core::clred();
    if (network && !network->SIEXCLUSIVO()) return false;
    if (!common::NOSOLOLECTURA()) return false;
    CIERRECONTABLE engine(owner);
    engine.PONFECHAS(periodo.inicio, fecha);
    const std::optional<double> descuadre = engine.ACUMULADATOSDIARIO();
    if (!descuadre) return false;
    if (!common::ESCERO3(*descuadre)) {
        core::MUESTRAERROR(core::TRADUCE_("El diario está descuadrado, no se realiza el cierre"));
        return false;
    }
    if (!engine.PREGUNTAANTERIORES(false)) return false;
    if (starting) starting();
    // From here until the other company is opened, the engine collects what the opening will need
    // while the source's tables are still the open ones.
    engine.GUARDAVENCIMIENTOS();
    const std::string carried = common::DBFTEMPORAL();
    // Before the first entry: without its goods the carry-over stops here.
    if (!engine.GUARDALBITMP(carried)) return false;
    if (!engine.ASIENTOCIERRE()) return false;
    engine.GUARDACUENTAS();
    // A reference to the settings of whichever company is open, so the two values needed later are
    // copied before the target replaces them.
    const settings::RPARAMETROS& source = settings::companySettings();
    const bool sourceEuros = source.ENEUROS;
    const std::string sourcePlan = source.PGC;
    if (nueva) {
        if (!engine.CREANUEVAEMPRESA(numero, nombre)) {
            tellUnfinished(engine, core::_1(core::TRADUCE_("no se ha creado %1"), nombre));
            return false;
        }
    } else {
        // Only an existing company needs the stock carried over; a new one is made as a copy of
        // the source.
        engine.GUARDAINVENTARIO();
    }
    // From here on the settings and tables are those of the target company.
    if (!engine.ABREOTRAEMPRESA(numero, nombre, nueva, sourceEuros)) {
        tellUnfinished(engine, core::_1(core::TRADUCE_("no se ha abierto %1"), nombre));
        return false;
    }
    const std::string targetPlan = settings::companySettings().PGC;
    // Codes are compared without their padding. Accounts and goods are converted before the
    // opening entry, which has to be written in the target's chart.
    if (!nueva && runtime::alltrim(targetPlan) != runtime::alltrim(sourcePlan))
        engine.CAMBIOPGCOTRA(sourcePlan, targetPlan, carried);
    if (!engine.ASIENTOAPERTURAOTRA()) {
        tellUnfinished(
            engine,
            core::_1(core::TRADUCE_("no se ha creado el asiento de apertura en %1"), nombre));
        return false;
    }
    // Holds the text of the first thing that failed, its %1 still to be filled with the company's
    // name. Stock is tried only once the goods are in, and never for a new company.
    std::string missing;
    if (!engine.LEELBITMP(carried, nueva))
        missing = core::TRADUCE_("no se han pasado los bienes de inversión a %1");
    else if (!nueva && !engine.LEEINVENTARIO())
        missing = core::TRADUCE_("no se han pasado las existencias a %1");
    if (!missing.empty()) {
        tellUnfinished(engine, core::_1(missing, nombre));
        if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
        return false;
    }
    // Left until the opening and the goods are in place, and done for a new company only.
    if (nueva) engine.CAMBIOPGCNUEVA();
    core::MENSAJE(core::_1(core::TRADUCE_("Creado el asiento de apertura en %1"), nombre) + "\r\n" +
                  core::TRADUCE_("Lo puede consultar en Mov. Extras") + "\r\n\r\n" +
                  engine.informe());
    if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
    return true;
}

}  // namespace vyr::closing
