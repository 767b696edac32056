#include "shell/regeneration.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "common/bulk_write_guard.h"
#include "common/company_file_swap.h"
#include "common/data_guards.h"
#include "common/text_routines.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/company_context.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "shell/company_maintenance.h"
#include "shell/folder_work.h"
#include "shell/installation.h"

namespace fs = std::filesystem;

namespace vyr::shell {

namespace {

constexpr const char* kMarker = "regenera";

// The table names of the models folder, in name order.
std::vector<std::string> modelTables(const fs::path& models) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(models, ec)) {
        const std::string file = entry.path().filename().string();
        if (entry.is_regular_file(ec) && file.size() > 4 &&
            runtime::upper(file.substr(file.size() - 4)) == ".DBF")
            names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The model's table (and memo) copied into the swap's new files, emptied,
// and filled with the company's records, field by field by name. False when
// the new table could not be written whole (told): it must not be swapped
// in for the company's.
bool rebuild(common::CompanyFileSwap& swap, const fs::path& models, const fs::path& company,
             const std::string& name) {
    const fs::path model = models / (name + ".dbf");
    const std::optional<fs::path> memo = platform::findPath(models, name + ".fpt");
    const fs::path table = swap.newFile(name + ".dbf");
    fs::copy_file(model, table, fs::copy_options::overwrite_existing);
    if (memo)
        fs::copy_file(*memo, swap.newFile(name + ".fpt"), fs::copy_options::overwrite_existing);
    dbf::DBSERVER rebuilt(table, false);
    rebuilt.ZAP();
    if (std::optional<fs::path> old = platform::findPath(company, name + ".dbf"))
        rebuilt.APPENDDB(*old);
    if (!core::commitOrTell(rebuilt)) return false;
    rebuilt.CLOSE();
    return true;
}

bool aloneInCompany() {
    core::CLRED* net = core::clred();
    return !net || net->SIEXCLUSIVOEMPRESA();
}

// The rebuild of every table, the reindex and what derives from the records.
WorkEnd rebuildAll(const ShellHost& shell);

}  // namespace

void REGENERARTODORECUPERA(const std::string& companyFolder) {
    if (std::optional<fs::path> folder = platform::localPath(companyFolder))
        common::CompanyFileSwap::RECOVER(*folder, kMarker);
}

WorkEnd REGENERARTODO(const ShellHost& shell, bool ask) {
    // Refused or declined, nothing was touched and the main window is not
    // reset; once the work has begun, the command asked for ends with the
    // reset whatever became of it.
    constexpr WorkEnd untouched = WorkEnd::NothingChanged;
    if (!common::NOSOLOLECTURA()) return untouched;
    if (!aloneInCompany()) return untouched;
    if (ask) {
        if (!common::MOVIMIENTOPELIGROSO(core::TRADUCE_("regeneración de ficheros")))
            return untouched;
        if (!core::PREGUNTA(core::TRADUCE_("¿ Lanzamos los procesos de ordenacion de ficheros, "
                                           "recálculo de vtos. y regeneración de asientos ?")))
            return untouched;
    }
    const WorkEnd end = rebuildAll(shell);
    if (ask) shell.sigue();
    return end;
}

namespace {

WorkEnd rebuildAll(const ShellHost& shell) {
    constexpr WorkEnd untouched = WorkEnd::NothingChanged;
    const std::string folder = data::companyContext().PATH();
    const std::optional<fs::path> company = platform::localPath(folder);
    const std::optional<fs::path> models = platform::localPath(dataFolder("modelos"));
    if (!company || !models) return untouched;
    {
        common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
        if (!guard.admitted()) return untouched;
        REGENERARTODORECUPERA(folder);
        RegistryInUse registry;
        registry->CERRAR();
        // The format and report-definition tables are the company's again.
        core::PONGSITUACION("");
        const std::vector<std::string> tables = modelTables(*models);
        core::MENSESPERA("", false, static_cast<std::int64_t>(tables.size()));
        core::MENSESPERAPRINCIPAL(core::TRADUCE_("Reconstruyendo fichero de datos"));
        try {
            common::CompanyFileSwap swap(*company, kMarker);
            std::int64_t position = 0;
            for (const std::string& name : tables) {
                core::MENSESPERAPOSICION(++position);
                core::MENSESPERATEXTO(core::TRADUCE_("Regenerando") + " : " + name);
                if (!rebuild(swap, *models, *company, name)) {
                    // The swap goes without being committed: the company
                    // keeps every table as it was.
                    core::FINMENSESPERA();
                    core::MUESTRAERROR(
                        core::_1(core::TRADUCE_("No se han podido regenerar los ficheros:%n%1"),
                                 core::_1(core::TRADUCE_("No se ha regenerado %1"), name)));
                    return untouched;
                }
            }
            // From the swap on, the indexes no longer match their tables
            // until the reindex below: the marker has the next opening
            // reindex should this run stop in between.
            common::JMEMOWRITE(folder + "reindex.dat", "X");
            swap.COMMIT();
        } catch (const std::exception& e) {
            core::FINMENSESPERA();
            removeFile(folder + "reindex.dat");
            core::MUESTRAERROR(
                core::_1(core::TRADUCE_("No se han podido regenerar los ficheros:%n%1"), e.what()));
            return untouched;
        }
        core::FINMENSESPERA();
        {
            ExclusiveOpening exclusive;
            registry->REORDENATODOS(true);
        }
        registry->CERRAR();
    }
    CompanyMaintenanceServices& services = companyMaintenanceServices();
    if (services.RECSALDOTODOSBANCOS) services.RECSALDOTODOSBANCOS();
    // Entries not posted again leave the regeneration unfinished: a
    // caller's marker stays for the next opening.
    const bool reposted = CONTAASIENTOSGENERAR(shell, false);
    RECALCULAVENCIMIENTOS(shell, false);
    if (services.VTOS_REHAZ) services.VTOS_REHAZ();
    return reposted ? WorkEnd::Done : WorkEnd::Unfinished;
}

}  // namespace

}  // namespace vyr::shell
