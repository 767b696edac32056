#include "exchange/external_import.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "data/save_mark.h"
#include "exchange/external_import_file.h"
#include "exchange/external_import_mark.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

std::string recoverExternalImport() {
    // A write of this program is a save: settled with every other one. A
    // mark of an earlier version is settled after it, as that version did.
    if (!data::RECUPERAGRABACIONES()) return {};
    return settleOldExternalImportMark();
}

void IMPORTAREXT(platform::WindowHandle) {
    core::CLRED* network = core::clred();
    // Anyone else is not even asked: the files wait for an administrator.
    if (!network || !network->USUARIO.LADMINISTRADOR) return;
    const std::string folder = platform::withTrailingSeparator(settings::companySettings().PATH);
    const std::string skipped = recoverExternalImport();
    std::vector<std::string> names;
    // Every name that ends in ".vyr" is a file left for the import, those
    // that begin with a dot ("..vyr") as well: the programs that leave them
    // do not hide them.
    for (const platform::DirEntry& entry : platform::listDirectory(folder + "*.vyr", "H"))
        if (entry.name != skipped) names.push_back(entry.name);
    if (names.empty()) return;
    std::sort(names.rbegin(), names.rend());
    if (!core::PREGUNTA("Hay datos externos para importar\r\n\xBF importamos ?")) return;
    core::MENSESPERA("");
    for (const std::string& name : names) {
        core::MENSESPERAPRINCIPAL(name);
        IEXT file(folder + name);
        core::MENSESPERATEXTO("Leyendo...");
        std::string error = file.LEE();
        if (error.empty()) {
            core::MENSESPERATEXTO("Grabando...");
            try {
                if (file.GRABA() && !file.BORRA())
                    error = "Fichero : " + file.path() +
                            "\r\n\r\nSe ha importado, pero no se ha podido borrar: no se "
                            "importar\xE1 de nuevo.";
            } catch (const std::exception& failure) {
                error = failure.what();
            }
        }
        if (!error.empty()) {
            core::FINMENSESPERA();
            core::MUESTRAERROR(error);
            return;
        }
    }
    core::FINMENSESPERA();
}

}  // namespace vyr::exchange
