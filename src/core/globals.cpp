#include "core/globals.h"

namespace vyr::core {

namespace {

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

}  // namespace

void setProgramVersion() {
    VERSIONPROGRAMA = "4.0.3";
    VERSIONMAYOR = "4";
    VERSIONMENOR = "3";
    VERSIONDATOS = "3";
    REVISIONDATOS = "A";
}

void setFolders(const std::string& dataRoot, const std::string& programFolder) {
    CARPETARAIZ = withSlash(dataRoot);
    CARPETABIN = withSlash(programFolder);
    CARPETATMP = CARPETARAIZ + "tmp/";
    CARPETACOMUN = CARPETARAIZ + "Comun/";
}

}  // namespace vyr::core
