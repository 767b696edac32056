#include "shell/windows/maintenance_commands.h"

#include "commerce/stock_counters.h"
#include "common/bulk_write_guard.h"
#include "common/windows/lanzamenu.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/shell_open.h"
#include "data/recrearinternos.h"
#include "data/servidores.h"
#include "exchange/external_import.h"
#include "maintenance/windows/vcontrolficheros.h"
#include "platform/windows/window_handles.h"
#include "runtime/error.h"
#include "settings/windows/vparametros.h"
#include "shell/company_maintenance.h"
#include "shell/company_markers.h"
#include "shell/data_versions.h"
#include "shell/program_update.h"
#include "shell/regeneration.h"
#include "shell/reindex_all.h"
#include "shell/samples.h"
#include "shell/shell_host.h"
#include "shell/structure_check.h"
#include "shell/windows/general_commands.h"
#include "shell/windows/main_window.h"
#include "treasury/bank_balances.h"
#include "treasury/bank_descriptions.h"
#include "treasury/banks.h"
#include "treasury/due_date_functions.h"
#include "treasury/windows/vbancos.h"
#include "treasury/windows/vcompvtos.h"
#include "treasury/windows/vmovbancos.h"

namespace vyr::shell {

ShellHost hostOf(SHELL& window) {
    ShellHost host;
    host.owner = &window;
    host.SIGUE = [&window] { window.SIGUE(); };
    host.PONMENUINICIO = [&window] { window.PONMENUINICIO(); };
    host.PONMENUEMPRESA = [&window] { window.PONMENUEMPRESA(); };
    // The entry chosen runs as the window's own command (samples: the
    // range of EJEMPLOSACTIVAR).
    host.LANZAMENU = [&window](const runtime::Array& items, int first) {
        if (const int chosen = common::LANZAMENU(&window, items, first); chosen > 0)
            window.COMANDO(chosen);
    };
    host.ABREEMPRESA = [&window](int number, const std::string& folder, const std::string& name) {
        return window.ABREEMPRESA(number, folder, name);
    };
    host.TERMINAR = [&window] { window.TERMINAR(); };
    host.PONCAPTION = [&window](const std::string& subject) { window.PONCAPTION(subject); };
    return host;
}

namespace {

// An entry that runs `command` against the main window that sends it.
template <typename Command>
core::EntryFunction withHost(Command command) {
    return [command](platform::WindowHandle owner, double) {
        auto* window = dynamic_cast<SHELL*>(platform::widgetOf(owner));
        if (window) command(hostOf(*window));
    };
}

// The host of a marker's work: the main window when it runs the work.
ShellHost hostFor(platform::WindowHandle owner) {
    if (auto* window = dynamic_cast<SHELL*>(platform::widgetOf(owner))) return hostOf(*window);
    ShellHost host;
    host.owner = owner;
    return host;
}

// Runs `work`; a failure it reports is told to the user and answers false.
template <typename Work>
bool toldFailure(Work work) {
    try {
        work();
        return true;
    } catch (const runtime::Error& error) {
        core::MUESTRAERROR(error.description());
        return false;
    }
}

// The end of work that rewrites records where they are: a failure may have
// stopped it part way.
WorkEnd inPlace(bool done) { return done ? WorkEnd::Done : WorkEnd::Unfinished; }

// The work of the company markers. A marker goes after its work, also when
// the work was refused or failed leaving the data as they were; work that
// may have stopped part way keeps its marker for the next opening.
void installMarkers() {
    installMarkerWork("retodo.dat", [](platform::WindowHandle owner) {
        return REGENERARTODO(hostFor(owner), false);
    });
    // The renumbering keeps a journal of its own progress, which the next
    // run resumes; the entries are then posted again over the new numbers.
    installMarkerWork("reInt.dat", [](platform::WindowHandle owner) {
        data::SERVIDORES* registry = data::OSERVIDORES();
        if (!registry) return WorkEnd::Unfinished;
        if (!toldFailure([registry] { data::RECREODEINTERNOS(*registry); }))
            return WorkEnd::Unfinished;
        registry->CERRAR();
        return inPlace(CONTAASIENTOSGENERAR(hostFor(owner), false));
    });
    installMarkerWork("vtos.dat",
                      [](platform::WindowHandle) { return inPlace(treasury::VTOS_REHAZ()); });
    // The bank balances and descriptions run through the services, so a
    // build or test without the banks keeps their markers.
    installMarkerWork("rsb.dat", [](platform::WindowHandle) {
        const auto& recompute = companyMaintenanceServices().RECSALDOTODOSBANCOS;
        return inPlace(recompute && toldFailure(recompute));
    });
    installMarkerWork("mda.dat", [](platform::WindowHandle) {
        const auto& descriptions = companyMaintenanceServices().MIRAAUTOTEXTOBANCOS;
        return inPlace(descriptions && toldFailure([&descriptions] { descriptions(true); }));
    });
    // The journal is rebuilt beside the old one and swapped in whole: a run
    // that did not get there left the entries as they were.
    installMarkerWork("regen.dat", [](platform::WindowHandle owner) {
        return CONTAASIENTOSGENERAR(hostFor(owner), false) ? WorkEnd::Done
                                                           : WorkEnd::NothingChanged;
    });
    // A refused recount (told) writes no counter; one that failed while
    // writing them may have written some.
    installMarkerWork("recstock.dat", [](platform::WindowHandle) {
        bool recounted = false;
        if (!toldFailure([&recounted] { recounted = commerce::RECALCULACOMPLETO(); }))
            return WorkEnd::Unfinished;
        return recounted ? WorkEnd::Done : WorkEnd::NothingChanged;
    });
}

void installServices() {
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    services.VTOS_RECALCULA = [](platform::WindowHandle) { treasury::VTOS_RECALCULA(true); };
    services.VTOS_REHAZ = [] { treasury::VTOS_REHAZ(); };
    services.RECSALDOTODOSBANCOS = [] { treasury::RECSALDOTODOSBANCOS(true); };
    services.MIRAAUTOTEXTOBANCOS = [](bool defaults) { treasury::MIRAAUTOTEXTOBANCOS(defaults); };
    services.EDICIONBANCOS = [](platform::WindowHandle owner) {
        return treasury::chooseBank(platform::widgetOf(owner));
    };
    services.EDICIONMOVBANCOS = [](platform::WindowHandle owner, int bank) {
        treasury::EDICIONMOVBANCOS(platform::widgetOf(owner), bank);
    };
    services.EDITAPARAMETROS = [](platform::WindowHandle owner) {
        settings::EDITAPARAMETROS(platform::widgetOf(owner));
    };
    services.CONTROLFICHEROS = [](platform::WindowHandle owner,
                                  const std::optional<std::vector<bool>>& selection) {
        const maintenance::DataCheckRun run = maintenance::runDataCheck(owner, selection);
        return CompanyMaintenanceServices::CheckResult{run.answer, run.file};
    };
    services.MUESTRA = [](const std::string& file) { core::desktopOpen(file); };
    services.LEEPARAMCONTROLFICHEROS = [] { return maintenance::LEEPARAMCONTROLFICHEROS(); };
    services.IMPORTAREXT = [](platform::WindowHandle owner) { exchange::IMPORTAREXT(owner); };
}

// The banks table holds the compensation entity -1. Only a missing one is
// written, under the company write lock; one already there needs no lock,
// so the list opens while another user writes. False, the user told, when
// it is missing and could not be added.
bool compensationEntityReady() {
    if (treasury::readBank(treasury::kCompensationEntity)) return true;
    common::CompanyWriteLock lock;
    return lock.held() && treasury::COMPRUEBABANCOCOMPVTOS();
}

}  // namespace

void installMaintenanceCommands(core::EntryFunctions& entries) {
    installServices();
    installMarkers();
    // `host`: the command resets the main window where its own steps say
    // (or not at all); `thenReset`: the main window resets once it returns.
    const auto install = [&entries](const char* method, void (*command)(const ShellHost&),
                                    core::EntryReset reset) {
        entries.install(method, withHost(command), reset);
    };
    const auto host = [&install](const char* method, void (*command)(const ShellHost&)) {
        install(method, command, core::EntryReset::ByTheEntry);
    };
    const auto thenReset = [&install](const char* method, void (*command)(const ShellHost&)) {
        install(method, command, core::EntryReset::Afterwards);
    };
    host("REGENERARTODO", [](const ShellHost& shell) { REGENERARTODO(shell); });
    host("REORDENACION", [](const ShellHost& shell) { REORDENACION(shell); });
    host("REORDENARTODO", [](const ShellHost& shell) { REORDENARTODO(shell); });
    host("COMPRUEBAFDTODO", [](const ShellHost& shell) { COMPRUEBAFDTODO(shell); });
    host("RECALCULAVENCIMIENTOS", [](const ShellHost& shell) { RECALCULAVENCIMIENTOS(shell); });
    host("CONTAASIENTOSGENERAR", [](const ShellHost& shell) { CONTAASIENTOSGENERAR(shell); });
    host("CONTROLDEFICHEROSAUT", CONTROLDEFICHEROSAUT);
    host("CONTROLDEFICHEROSMAN", CONTROLDEFICHEROSMAN);
    host("TESORERIAMOVIMIENTOS", TESORERIAMOVIMIENTOS);
    host("PARAMETROS", PARAMETROS);
    thenReset("EJEMPLOSELEGIR", EJEMPLOSELEGIR);
    host("EDITARBASE", EDITARBASE);
    host("REHACERBASE", REHACERBASE);
    thenReset("ACTUALIZARDIA", ACTUALIZARDIA);
    thenReset("ACTUALIZARSEMANA", ACTUALIZARSEMANA);
    thenReset("ACTUALIZARMES", ACTUALIZARMES);
    thenReset("ACTUALIZARNUNCA", ACTUALIZARNUNCA);
    thenReset("ACTUALIZARVYR", [](const ShellHost& shell) { ACTUALIZARVYR(shell); });
    thenReset("ACTUALIZARCONSULTAR", ACTUALIZARCONSULTAR);
    host("AVISOS", [](const ShellHost& shell) { AVISOS(shell); });
    host("VIDEOINICIALIZA", VIDEOINICIALIZA);
    host("ADAPTACIONPGC", ADAPTACIONPGC);
    host("CAMBIOPASSWORD", CAMBIOPASSWORD);
    host("SEGUIMIENTORED", SEGUIMIENTORED);
    host("ETIQUETASEMPRESA", [](const ShellHost& shell) { EDITARETIQUETAS(shell, false); });
    entries.install("COMPENSACIONVENCIMIENTOS", [](platform::WindowHandle owner, double) {
        if (compensationEntityReady()) treasury::EDICIONCOMPVTOS(platform::widgetOf(owner));
        core::GR_LIMPIA();
    });
    host("ACCESOS", ACCESOS);
    thenReset("VERSIONESANTERIORES", VERSIONESANTERIORES);
    host("COPIASEGURIDAD", COPIASEGURIDAD);
    host("COPIASEGURIDADDESTINO", COPIASEGURIDADDESTINO);
    host("COPIASEGURIDADTEST", COPIASEGURIDADTEST);
    host("COPIASEGURIDADEXTERNACOPIA", COPIASEGURIDADEXTERNACOPIA);
    host("COPIASEGURIDAD1COPIA", COPIASEGURIDAD1COPIA);
    host("COPIASEGURIDAD1RECUPERA", COPIASEGURIDAD1RECUPERA);
    host("COPIASEGURIDADEXTERNARECUPERA", COPIASEGURIDADEXTERNARECUPERA);
    host("COPIASEGURIDADRECINTERNA", COPIASEGURIDADRECINTERNA);
    host("COPIASEGURIDADRECUPERA", [](const ShellHost& shell) { COPIASEGURIDADRECUPERA(shell); });
    host("COPIASEGURIDADRECUPERANOESTANDAR",
         [](const ShellHost& shell) { COPIASEGURIDADRECUPERA(shell, false); });
    entries.install("ACTUALIZARDATOS", [](platform::WindowHandle, double) { ACTUALIZARDATOS(); });
    entries.install("ACTUALIZAR", [](platform::WindowHandle, double) { ACTUALIZAR(); });
    entries.install("EJEMPLOSBORRAR", [](platform::WindowHandle, double) { EJEMPLOSBORRAR(); });
    entries.install("EJEMPLOSACTIVAR", [](platform::WindowHandle owner, double option) {
        auto* window = dynamic_cast<SHELL*>(platform::widgetOf(owner));
        if (window) EJEMPLOSACTIVAR(hostOf(*window), int(option));
    });
}

}  // namespace vyr::shell
