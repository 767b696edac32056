#include "exchange/transfer_folders.h"

#include "core/traduce.h"
#include "exchange/contaplus_export.h"
#include "exchange/contaplus_import.h"
#include "platform/paths.h"
#include "platform/user_interface.h"
#include "runtime/text.h"
#include "settings/rparametros.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"

namespace vyr::exchange {

namespace {

std::string trimmed(const std::string& text) { return std::string(runtime::alltrim(text)); }

// The stored folder less its final separator: where the picker starts.
std::string startFolder(const std::string& stored) {
    std::string folder(runtime::rtrim(stored));
    // A folder stored by hand or by an older copy may lack the separator:
    // only a separator is dropped, never a letter of the name.
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}

// The chosen folder as stored, or nothing when the picker was cancelled.
std::optional<std::string> chooseFolder(const std::string& title, const std::string& stored) {
    std::optional<std::string> chosen = platform::ui().askFolder(title, startFolder(stored));
    if (!chosen || chosen->empty()) return std::nullopt;
    // A folder that ends in either separator already names its inside.
    if (chosen->back() != '\\' && chosen->back() != '/') chosen->push_back('\\');
    return chosen;
}

}  // namespace

std::string exportFolder() {
    return trimmed(settings::programSettings().VALORCOMANDO(kExportFolderKey));
}

bool DIREXPORTAR() {
    settings::RPARGEN& general = settings::programSettings();
    std::optional<std::string> folder = chooseFolder(
        core::TRADUCE_("Directorio de exportación de asientos (válido para todas las empresas)"),
        general.VALORCOMANDO(kExportFolderKey));
    if (!folder) return false;
    general.ESCRIBIRCOMANDO(kExportFolderKey, *folder);
    general.GRABAR();
    return true;
}

bool DIRIMPORTAR() {
    settings::RPARAMETROS& company = settings::companySettings();
    std::optional<std::string> folder = chooseFolder(
        core::TRADUCE_(
            "Directorio de importación de asientos (válido sólo para la empresa actual )"),
        company.VALORCOMANDO(kImportFolderSetting));
    if (!folder) return false;
    company.ESCRIBIRCOMANDO(kImportFolderSetting, *folder);
    company.GRABAR(false);
    return true;
}

std::string exportFolderProblem(const std::string& folder) {
    const std::string stored = trimmed(folder);
    if (stored.empty())
        // The button shows "Exportar a " and the folder once the page is open.
        return core::TRADUCE_(
            "No se ha elegido la carpeta de exportación: elíjala con el botón \"Exportar a\"");
    const std::optional<std::filesystem::path> local = platform::localFolder(stored);
    if (!local) return core::_1(core::TRADUCE_("No existe la carpeta de exportación %1"), stored);
    return exportFolderRefusal(*local, stored);
}

}  // namespace vyr::exchange
