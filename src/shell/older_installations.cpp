#include "shell/older_installations.h"

#include <filesystem>

#include "core/mensaje.h"
#include "core/mensespera.h"
#include "core/traduce.h"
#include "platform/file_routines.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace vyr::shell {

namespace {

// Installation folders are native paths ending in "/", as the data root is.
std::string asFolder(const std::string& folder) {
    if (!folder.empty() && platform::isPathSeparator(folder.back())) return folder;
    return folder + "/";
}

}  // namespace

std::string installationParent(const std::string& root) {
    const std::string folder = platform::withoutTrailingSeparator(root);
    const std::size_t cut = folder.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : folder.substr(0, cut + 1);
}

bool holdsInstallation(const std::string& folder) {
    const auto local = platform::localPath(asFolder(folder) + kInstallationProgram);
    std::error_code ec;
    return local && std::filesystem::is_regular_file(*local, ec);
}

std::vector<InstallationChoice> installationChoices(const std::string& root) {
    std::vector<InstallationChoice> choices;
    const std::string parent = installationParent(root);
    if (!parent.empty()) {
        for (const auto& [text, name] : {std::pair{"Versión anterior 2.C.3", kOlderInstallation},
                                         std::pair{"Versión 3.0 en pruebas", kTestInstallation}}) {
            // A folder that happens to be this data root is never offered.
            const std::string folder = parent + name;
            if (holdsInstallation(folder) && !platform::MISMOFICHERO(folder, root))
                choices.push_back({core::TRADUCE_(text), folder});
        }
    }
    choices.push_back({core::TRADUCE_("Buscar posibles versiones"), {}});
    return choices;
}

ChosenFolder checkChosenFolder(std::string& folder, const std::string& root) {
    folder = asFolder(folder);
    // Compared with their final separators, so "/x/vyr" is this root too.
    if (platform::MISMOFICHERO(folder, asFolder(root))) return ChosenFolder::SameProgram;
    return holdsInstallation(folder) ? ChosenFolder::Accepted : ChosenFolder::NoProgram;
}

std::string missingProgramMessage(const std::string& folder) {
    using core::TRADUCE_;
    return TRADUCE_("No se encuentra el programa en la carpeta :") + " \r\n" + TRADUCE_("Carpeta") +
           " : " + folder + "\r\n" + TRADUCE_("Programa") + " : " + folder + kInstallationProgram;
}

bool launchInstallation(const std::string& folder) {
    const auto program = platform::localPath(folder + kInstallationProgram);
    if (!program) return false;
    // The other program finds its data root from its own folder, as this one
    // does; it starts in its program folder so relative names stay its own.
    return platform::startDetached(*program, {}, program->parent_path());
}

bool removeInstallation(const std::string& folder) {
    if (!core::PREGUNTA(core::_1(core::TRADUCE_("Borramos completamente la carpeta %1%nLos "
                                                "ficheros borrados se llevarán a la papelera de "
                                                "reciclaje."),
                                 folder)))
        return false;
    core::MENSESPERA(core::_1(core::TRADUCE_("Borrando %1"), folder));
    const bool trashed = platform::BORRADIRECTORIOWIN(platform::withoutTrailingSeparator(folder));
    core::FINMENSESPERA();
    if (!trashed)
        core::MUESTRAERROR(core::_1(
            core::TRADUCE_("No se ha podido llevar la carpeta %1 a la papelera."), folder));
    return trashed;
}

}  // namespace vyr::shell
