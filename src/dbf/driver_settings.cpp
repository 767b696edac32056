#include "dbf/driver_settings.h"

namespace vyr::dbf {

namespace {
struct Settings {
    bool deletedHidden = false;
    bool exclusiveDefault = false;
    std::filesystem::path defaultFolder;
};
Settings& settings() {
    static Settings s;
    return s;
}
}  // namespace

void setDeletedHidden(bool hidden) { settings().deletedHidden = hidden; }
bool deletedHidden() { return settings().deletedHidden; }
void setExclusiveDefault(bool exclusive) { settings().exclusiveDefault = exclusive; }
bool exclusiveDefault() { return settings().exclusiveDefault; }
void setDefaultFolder(std::filesystem::path folder) {
    settings().defaultFolder = std::move(folder);
}
const std::filesystem::path& defaultFolder() { return settings().defaultFolder; }

}  // namespace vyr::dbf
