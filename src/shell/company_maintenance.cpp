/*
 * Runs the maintenance commands of the company menu on the open company. A command first passes
 * its checks and questions, then works through the table registry or through a function installed
 * in companyMaintenanceServices, and on its normal path hands control back with shell.sigue(). A
 * service that is not installed is an empty std::function, so it is tested before the call. With
 * `ask` false the questions and the exclusivity or permission checks are passed over, but the
 * write lock and the read-only test still apply.
 */
#include "shell/company_maintenance.h"

#include "accounting/document_posting.h"
#include "common/bulk_write_guard.h"
#include "common/company_routines.h"
#include "common/data_guards.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/servidores.h"
#include "data/table_numbers.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "shell/folder_work.h"

namespace vyr::shell {

namespace {

// Alone in the open company; without a connection nobody else can be.
bool aloneInCompany() {
    core::CLRED* net = core::clred();
    return !net || net->SIEXCLUSIVOEMPRESA();
}

// The administrator permission; without a connection nobody signed in to
// hold it, which the user is told as the connection would.
bool administrator() {
    if (core::CLRED* net = core::clred()) return net->SIPERMISOS(false, true, false, false);
    core::MUESTRAERROR(core::TRADUCE_("No puede acceder a esta opción porque :") + "\r\n     " +
                       core::TRADUCE_("- tiene que tener permiso de administrador en su "
                                      "configuración de usuario."));
    return false;
}

}  // namespace

CompanyMaintenanceServices& companyMaintenanceServices() {
    // One instance for the whole program, built at the first call. It is returned by reference, so
    // what is installed through one call is seen by the later ones.
    static CompanyMaintenanceServices services;
    return services;
}

void REORDENACION(const ShellHost& shell, bool ask) {
    // The question comes before the exclusivity test, so a user who answers no is not put through
    // it. The write lock below is needed in both modes.
    if (!ask || (core::PREGUNTA(core::TRADUCE_("¿ Reordenamos los ficheros de datos ?")) &&
                 aloneInCompany())) {
        common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
        if (guard.admitted()) {
            RegistryInUse registry;
            registry->REORDENATODOS(true);
            // Recorded only after the reindexing has returned. Written earlier, it would mark the
            // folder as up to date even if the work broke off.
            common::PONVERSIONDIR(common::DIREMPRESA(data::companyContext().NUMEMPRESA()));
            // Long work ends saying it is done, as the user asked for it.
            if (ask)
                core::MENSAJE(
                    core::TRADUCE_("Se han reordenado los ficheros de datos de la "
                                   "empresa"));
        }
    }
    // Outside the conditions, so it also runs after a "no" or a refused lock.
    shell.sigue();
}

void RECALCULAVENCIMIENTOS(const ShellHost& shell, bool ask) {
    if (common::NOSOLOLECTURA()) {
        // Here exclusivity is tested before the question, so nobody is asked about work that could
        // not start.
        if (ask && !aloneInCompany()) return;
        if (!ask ||
            core::PREGUNTA(core::TRADUCE_(
                "¿ Recalculamos los vencimientos en base a los cobros/pagos realizados ?"))) {
            if (companyMaintenanceServices().VTOS_RECALCULA)
                companyMaintenanceServices().VTOS_RECALCULA(shell.owner);
            else if (ask)
                core::NODISPONIBLE(core::TRADUCE_("Recalcular vencimientos"));
        }
    }
    shell.sigue();
}

bool CONTAASIENTOSGENERAR(const ShellHost& shell, bool ask) {
    bool done = false;
    if (common::NOSOLOLECTURA()) {
        if (ask && !administrator()) return false;
        if (!ask ||
            core::PREGUNTA(core::TRADUCE_("¿ Regeneramos los asientos de contabilidad ?"))) {
            RegistryInUse registry;
            // Tables already open are closed before exclusive opening begins, so the posting opens
            // them anew in that mode.
            registry->CERRAR();
            ExclusiveOpening exclusive;
            done = accounting::REGENERAASIENTOS().TODOS();
            // Closed again while `exclusive` is still in force, so tables opened exclusively do
            // not stay open for the commands that follow.
            registry->CERRAR();
        }
    }
    shell.sigue();
    return done;
}

void CONTROLDEFICHEROS(const ShellHost& shell, const std::optional<std::vector<bool>>& selection) {
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    if (!services.CONTROLFICHEROS) {
        core::NODISPONIBLE(core::TRADUCE_("Control de ficheros"));
        shell.sigue();
        return;
    }
    const CompanyMaintenanceServices::CheckResult result =
        services.CONTROLFICHEROS(shell.owner, selection);
    // Answer 2 offers the report and answer 1 confirms a clean check. A cancelled check, answer 0,
    // passes both branches without a message.
    if (result.answer == 2) {
        if (core::PREGUNTA(core::TRADUCE_("Se han producido errores") + "\r\n" +
                           core::TRADUCE_("Los errores se encuentran recogidos en el fichero") +
                           " " + result.reportFile + "\r\n" +
                           core::TRADUCE_("¿ Los visualizamos ?")) &&
            services.MUESTRA)
            services.MUESTRA(result.reportFile);
    } else if (result.answer == 1) {
        core::MENSAJE(core::TRADUCE_("No se han producido errores"));
    }
    shell.sigue();
}

void CONTROLDEFICHEROSAUT(const ShellHost& shell) {
    if (!core::PREGUNTA(core::TRADUCE_("¿ Realizamos el control de los ficheros de datos ?")))
        return;
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    // Without an installed reader of the stored selection an empty optional is passed on, which
    // leaves the choice of checks to the user.
    CONTROLDEFICHEROS(shell,
                      services.LEEPARAMCONTROLFICHEROS
                          ? std::optional<std::vector<bool>>(services.LEEPARAMCONTROLFICHEROS())
                          : std::nullopt);
}

void CONTROLDEFICHEROSMAN(const ShellHost& shell) { CONTROLDEFICHEROS(shell); }

void TESORERIAMOVIMIENTOS(const ShellHost& shell) {
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    // Both windows are required before anything starts, since choosing a bank is of no use without
    // its movements window.
    if (!services.EDICIONBANCOS || !services.EDICIONMOVBANCOS) {
        core::NODISPONIBLE(core::TRADUCE_("Movimientos de bancos"));
        shell.sigue();
        return;
    }
    int banks = 0;
    {
        // The registry is held only for the count and released at the end of this block, before
        // any window opens. Rows numbered zero or below do not count as banks.
        RegistryInUse registry;
        data::JSERVER* table = registry->N(data::kBancos);
        for (table->GOTOP(); !table->EOF_(); table->SKIP()) {
            if (table->FIELDGET("NUMERO").asNumber() > 0) ++banks;
        }
    }
    for (;;) {
        const std::optional<int> bank = services.EDICIONBANCOS(shell.owner);
        if (!bank) break;
        services.EDICIONMOVBANCOS(shell.owner, *bank);
        core::GR_LIMPIA();
        // With a single bank the chooser would only offer the same one again, so one pass is
        // enough. With three banks it comes back after each movements window until nothing is
        // chosen; with none it still opens once.
        if (banks == 1) break;
    }
    shell.sigue();
}

void PARAMETROS(const ShellHost& shell) {
    settings::RPARAMETROS& company = settings::companySettings();
    // Copied before the dialog runs: `company` is a reference to the live settings, so afterwards
    // the old value could no longer be compared.
    const bool noVat = company.NOIVA;
    if (companyMaintenanceServices().EDITAPARAMETROS)
        companyMaintenanceServices().EDITAPARAMETROS(shell.owner);
    else
        core::NODISPONIBLE(core::TRADUCE_("Parámetros de la empresa"));
    if (company.NOIVA != noVat) shell.menuEmpresa();
    // Passes the read-only setting on to the registry whether or not it changed; there may be no
    // registry, hence the test.
    if (data::SERVIDORES* registry = data::OSERVIDORES())
        registry->SOLOLECTURA(company.SOLOLECTURA);
    shell.sigue();
}

}  // namespace vyr::shell
