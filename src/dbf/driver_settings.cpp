/*
 * Keeps the driver's settings in one object private to this code; setters overwrite it and getters
 * read it directly, so a change shows at the next read. notify() turns a notice into Spanish text
 * and passes it to the installed handler.
 */
#include "dbf/driver_settings.h"

#include "runtime/codepage.h"

namespace vyr::dbf {

namespace {
struct Settings {
    bool deletedHidden = false;
    bool exclusiveDefault = false;
    std::filesystem::path defaultFolder;
    NoticeHandler notices;
};
// Built on the first call, so a setter run during static initialisation still finds it
// constructed.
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

void setNoticeHandler(NoticeHandler handler) { settings().notices = std::move(handler); }

void notify(Notice notice, const std::filesystem::path& file) {
    // Calling an empty std::function would throw. Earlier notices are not remembered here, so
    // limiting repeats is up to the caller.
    if (!settings().notices) return;
    std::string text;
    switch (notice) {
        case Notice::NoWholeFileLocks: {
            // A bare "a.dbf" has no parent path, so the text names "." instead of an empty folder.
            const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
            text = runtime::w1252("El sistema de ficheros de la carpeta ") + folder.string() +
                   runtime::w1252(
                       " no admite bloqueos de fichero completo: ahí no se detecta que otro "
                       "programa tenga abierta una tabla en exclusiva, ni ese programa detecta "
                       "las que este abre en exclusiva.");
            break;
        }
    }
    settings().notices(notice, file, text);
}

}  // namespace vyr::dbf
