#include "shell/access_log.h"

#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/text.h"
#include "shell/folder_work.h"
#include "shell/installation.h"

namespace fs = std::filesystem;

namespace vyr::shell {

std::string accionTexto(const std::string& code) {
    static const std::pair<const char*, const char*> kTexts[] = {
        {"E", "INICIO Sesión"},  {"T", "FINAL Sesión"}, {"G", "GRABANDO datos"},
        {"A", "INICIO Proceso"}, {"Z", "FIN Proceso"},  {"I", "INICIO Empresa"},
        {"F", "FIN Empresa"}};
    for (const auto& [letter, text] : kTexts) {
        if (code == letter) return core::TRADUCE_(text);
    }
    return code;
}

AccessLog::AccessLog() {
    std::optional<fs::path> file = platform::findPath(fs::path(core::CARPETACOMUN), "RedLog.dbf");
    if (!file) return;
    core::CLRED* net = core::clred();
    if (net) net->LOGSOLTAR();
    table_ = std::make_unique<data::JSERVER>(*file, !(net && net->LEXCLUSIVOTOTAL));
    table_->GOTOP();
}

AccessLog::~AccessLog() {
    if (table_) table_->CLOSE();
    table_.reset();
    try {
        if (core::CLRED* net = core::clred()) net->LOGABRIR(false);
    } catch (const std::exception&) {
        // A destructor lets no error out (it would end the program without
        // its report). The user was asked, or the open tried three times:
        // the next record opens the log again.
    }
}

std::string AccessLog::COLUMNA(const std::string& column) {
    if (column == "EMPRESA") {
        const int company = static_cast<int>(table_->FIELDGET("EMPRESA").asNumber());
        if (company == 0) return "";
        for (const ListedCompany& listed : listedCompanies()) {
            if (listed.number == company) return listed.name;
        }
        return "";
    }
    if (column == "ACCION") return accionTexto(table_->FIELDGET("ACCION").asString());
    if (column == "FICHEROS") {
        const std::string flags = table_->FIELDGET("FICHEROS").asString();
        if (runtime::alltrim(flags).empty()) return "";
        RegistryInUse registry;
        return registry->L64EXT(flags);
    }
    return "";
}

void AccessLog::BORRARHASTA(runtime::Date last) {
    if (last.empty()) return;
    deleteWhere([last](dbf::DBSERVER& t) { return t.FIELDGET("FECHA").asDate() <= last; });
}

void AccessLog::BORRARTODOS() {
    deleteWhere([](dbf::DBSERVER&) { return true; });
}

void AccessLog::deleteWhere(const std::function<bool(dbf::DBSERVER&)>& condition) {
    core::MENSESPERA(core::TRADUCE_("Borrando..."));
    int inUse = 0;
    for (table_->GOTOP(); !table_->EOF_(); table_->SKIP()) {
        if (!condition(*table_)) continue;
        // A record another user is writing is left to a later deletion.
        if (!table_->RLOCK()) {
            ++inUse;
            continue;
        }
        table_->DELETE();
        table_->UNLOCK();
    }
    if (!table_->SHARED()) (void)core::packOrTell(*table_);
    table_->GOTOP();
    core::FINMENSESPERA();
    if (inUse == 1)
        core::MENSAJE(
            core::TRADUCE_("1 registro estaba en uso por otro usuario y no se ha borrado."));
    else if (inUse > 1)
        core::MENSAJE(core::_1(
            core::TRADUCE_("%1 registros estaban en uso por otro usuario y no se han borrado."),
            std::to_string(inUse)));
}

}  // namespace vyr::shell
