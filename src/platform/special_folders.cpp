/*
 * Finds the user's folders through QStandardPaths. specialFolder translates the program's
 * enumeration into Qt's locations, programConfigFolder builds on it, and fontFolders filters Qt's
 * font list by what is on disk. Nothing is created or remembered, so each call asks anew.
 */
#include "platform/special_folders.h"

#include <QStandardPaths>
#include <algorithm>

namespace vyr::platform {

std::filesystem::path specialFolder(SpecialFolder which) {
    QStandardPaths::StandardLocation location = QStandardPaths::HomeLocation;
    switch (which) {
        case SpecialFolder::Home:
            location = QStandardPaths::HomeLocation;
            break;
        case SpecialFolder::Configuration:
            location = QStandardPaths::GenericConfigLocation;
            break;
        case SpecialFolder::Documents:
            location = QStandardPaths::DocumentsLocation;
            break;
        case SpecialFolder::Desktop:
            location = QStandardPaths::DesktopLocation;
            break;
        case SpecialFolder::Fonts:
            location = QStandardPaths::FontsLocation;
            break;
        case SpecialFolder::Temporary:
            location = QStandardPaths::TempLocation;
            break;
    }
    // Qt answers an empty string when it cannot determine the location, which becomes an empty
    // path here.
    return std::filesystem::path(QStandardPaths::writableLocation(location).toStdString());
}

namespace {

// True when a font file lies somewhere below `folder`; the walk ends at the
// first one.
bool holdsFontFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    // A missing or unreadable folder sets `ec` and counts as holding no fonts. The loop steps with
    // increment(ec) because ++ would throw on an error midway.
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Lower case lets "ARIAL.TTF" match ".ttf".
        const std::string ext =
            QString::fromStdString(it->path().extension().string()).toLower().toStdString();
        if (ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".pfb") return true;
    }
    return false;
}

}  // namespace

std::vector<std::filesystem::path> fontFolders() {
    std::vector<std::filesystem::path> folders;
    for (const QString& f : QStandardPaths::standardLocations(QStandardPaths::FontsLocation)) {
        std::filesystem::path folder(f.toStdString());
        // The duplicate test comes first and spares a second walk through the same tree. Qt's
        // order is kept.
        if (std::find(folders.begin(), folders.end(), folder) == folders.end() &&
            holdsFontFiles(folder))
            folders.push_back(std::move(folder));
    }
    return folders;
}

std::filesystem::path programConfigFolder() {
    return specialFolder(SpecialFolder::Configuration) / "vyr";
}

}  // namespace vyr::platform
