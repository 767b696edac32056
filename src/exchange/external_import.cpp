#include "exchange/external_import.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/bulk_write_guard.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/mensespera.h"
#include "exchange/external_import_file.h"
#include "exchange/external_import_mark.h"
#include "platform/directory.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace {

std::string contentOf(const std::string& path) {
    const auto file = platform::resolvePath(path);
    if (!file) return {};
    std::ifstream in(*file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string recoverExternalImport() {
    const std::string folder = platform::withTrailingSeparator(settings::companySettings().PATH);
    ExternalImportMark mark;
    const std::optional<ExternalImportMark::Left> left = mark.left();
    if (!left) return {};
    const std::string path = folder + left->file;
    const bool same = externalImportFingerprint(contentOf(path)) == left->fingerprint;
    if (left->written) {
        if (same && platform::resolvePath(path) && !platform::BORRAFICHERO(path)) return left->file;
        mark.remove();
        return {};
    }
    common::BulkWriteGuard guard(common::BulkWriteGuard::Right::Edit);
    if (!guard.admitted() || !takeBackExternalImport(left->entries)) return left->file;
    mark.remove();
    core::MENSAJE("La importaci\xF3n del fichero " + path +
                  " no termin\xF3: se ha deshecho lo que lleg\xF3 a grabarse.");
    return {};
}

void IMPORTAREXT(platform::WindowHandle) {
    core::CLRED* network = core::clred();
    // Anyone else is not even asked: the files wait for an administrator.
    if (!network || !network->USUARIO.LADMINISTRADOR) return;
    const std::string folder = platform::withTrailingSeparator(settings::companySettings().PATH);
    const std::string skipped = recoverExternalImport();
    std::vector<std::string> names;
    for (const platform::DirEntry& entry : platform::listDirectory(folder + "*.vyr"))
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
