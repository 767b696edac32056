#include "shell/reindex_all.h"

#include <vector>

#include "common/company_routines.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/fempresas.h"
#include "data/servidores.h"
#include "platform/file_routines.h"
#include "shell/data_versions.h"
#include "shell/folder_work.h"
#include "shell/installation.h"

namespace vyr::shell {

namespace {

// The shared format and report-definition tables: Informes, Infapun,
// Formdoc, Formhoja.
constexpr int kSharedTables[] = {19, 20, 23, 24};

bool openWait(bool waitOpen) {
    if (!waitOpen) core::MENSESPERA("");
    return true;
}

// The write lock of every company, taken only when no other instance is
// connected. A tool working alone (no connection) has nobody to lock out.
bool lockAlone() {
    core::CLRED* net = core::clred();
    return !net || net->BLOQUEAR_SIUNICO();
}

void unlock() {
    if (core::CLRED* net = core::clred()) net->DESBLOQUEAR();
}

void reindexFolder(const std::string& folder, const std::string& name,
                   std::string_view versionFolder) {
    FolderWork work(folder, name);
    RegistryInUse registry;
    registry->REORDENATODOS(false);
    common::PONVERSIONDIR(versionFolder);
}

}  // namespace

bool REORDENARTODO(const ShellHost& shell, bool ask) {
    if (!lockAlone()) return false;
    if (SINECESITAACTUALIZAR()) {
        unlock();
        return false;
    }
    if (ask && !core::PREGUNTA(core::TRADUCE_("¿ Reordenamos los datos de todas las empresas ?"))) {
        unlock();
        return false;
    }
    bool waitOpen = REORDENAREMPRESAS(ask, false);
    waitOpen = REORDENARCOMUNES(ask, waitOpen);
    waitOpen = REORDENARMODELOS(ask, waitOpen);
    if (waitOpen) core::FINMENSESPERA();
    unlock();
    if (ask) shell.sigue();
    return true;
}

bool REORDENAREMPRESAS(bool all, bool waitOpen) {
    const std::string base = dataFolder("base");
    if (all || SINECESITAORDENARDIR(base, "emi.cdx")) {
        waitOpen = openWait(waitOpen);
        reindexFolder(base, "BASE", "base");
    }
    removeFile(base + "reindex.dat");

    std::vector<std::uint32_t> emptyOnes;
    for (const ListedCompany& company : listedCompanies()) {
        if (data::SERVIDORES* registry = data::OSERVIDORES()) registry->CERRAR();
        const std::string name = common::DIREMPRESA(company.number);
        const std::string folder = dataFolder(name);
        if (present(folder + "emi.dbf") && present(folder + "param.dbf")) {
            if (all || SINECESITAORDENARDIR(folder, "emi.cdx")) {
                waitOpen = openWait(waitOpen);
                reindexFolder(folder, company.name, name);
            }
            removeFile(folder + "reindex.dat");
        } else if (core::PREGUNTA(core::_1(core::TRADUCE_("La empresa %1 no contiene datos. ¿ La "
                                                          "borramos de la lista de empresas ?"),
                                           company.name))) {
            emptyOnes.push_back(company.record);
        }
    }
    if (!emptyOnes.empty()) {
        // Removing records and packing need the list to ourselves.
        ExclusiveOpening exclusive;
        data::FEMPRESAS list;
        // A record the list refuses (told) stays listed; the run goes on, its
        // wait window still open for the caller to close.
        for (auto record = emptyOnes.rbegin(); record != emptyOnes.rend(); ++record) {
            list.GOTO(*record);
            if (!core::deleteOrTell(list)) return waitOpen;
        }
        if (!core::packOrTell(list)) return waitOpen;
        list.CLOSE();
    }
    return waitOpen;
}

bool REORDENARCOMUNES(bool all, bool waitOpen) {
    const std::string common = platform::withTrailingSeparator(core::CARPETACOMUN);
    if (all || SINECESITAORDENARDIR(common, "Formhoja.cdx")) {
        waitOpen = openWait(waitOpen);
        core::MENSESPERATOTAL(4);
        core::MENSESPERAPRINCIPAL("");
        core::MENSESPERATEXTO(core::TRADUCE_("Datos comunes") + " - " +
                              core::TRADUCE_("Reordenando datos ..."));
        FolderWork work(dataFolder("base"), "BASE");
        RegistryInUse registry;
        registry->CERRAR();
        // The marker asks the next start to finish a run cut short while the
        // indexes are missing. Every index of the folder goes; the four
        // tables below get theirs back, and the other shared tables declare
        // no order: they open and are written without one.
        common::JMEMOWRITE(common + "Reindex.dat", "X");
        platform::BORRADIREXT(common, "cdx");
        const std::string previous = core::DAMEGSITUACION();
        core::PONGSITUACION(common);
        int position = 0;
        bool whole = true;
        for (int table : kSharedTables) {
            core::MENSESPERAPOSICION(position++);
            whole = REORDENAUNCOMUN(table) && whole;
        }
        registry->CERRAR();
        core::PONGSITUACION(previous);
        // A table left undone keeps the folder's old version and the marker,
        // so that the next start goes through it again.
        if (!whole) return waitOpen;
        common::PONVERSIONDIR("comun");
    }
    removeFile(common + "Reindex.dat");
    return waitOpen;
}

bool REORDENARPEDIDOS(bool shared, bool models) {
    if (!lockAlone()) return false;
    bool waitOpen = false;
    if (shared) waitOpen = REORDENARCOMUNES(true, waitOpen);
    if (models) waitOpen = REORDENARMODELOS(true, waitOpen);
    if (waitOpen) core::FINMENSESPERA();
    unlock();
    return true;
}

bool REORDENAUNCOMUN(int table) {
    RegistryInUse registry;
    data::JSERVER* t = registry->X(table);
    core::MENSESPERATEXTO(core::TRADUCE_("Compactando") + " : " + registry->TITFICHERO(table));
    // Unpacked, the table still wants its index rebuilt.
    const bool packed = core::packOrTell(*t);
    core::MENSESPERATEXTO(core::TRADUCE_("Ordenando") + " : " + registry->TITFICHERO(table));
    t->REINDEXA();
    const bool committed = core::commitOrTell(*t);
    registry->DBFCIERRA(table);
    return packed && committed;
}

bool REORDENARMODELOS(bool all, bool waitOpen) {
    const std::string models = dataFolder("modelos");
    if (all || SINECESITAORDENARDIR(models, "Formhoja.cdx")) {
        waitOpen = openWait(waitOpen);
        common::JMEMOWRITE(models + "reindex.dat", "X");
        platform::BORRADIREXT(models, "cdx");
        FolderWork work(models, core::TRADUCE_("Modelos estándar"));
        RegistryInUse registry;
        registry->CERRAR();
        const std::string previous = core::DAMEGSITUACION();
        core::PONGSITUACION(models);
        registry->REORDENATODOS(false);
        registry->CERRAR();
        core::PONGSITUACION(previous);
        common::PONVERSIONDIR("modelos");
    }
    removeFile(models + "reindex.dat");
    return waitOpen;
}

}  // namespace vyr::shell
