#include "platform/special_folders.h"

#include <QStandardPaths>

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
    return std::filesystem::path(QStandardPaths::writableLocation(location).toStdString());
}

std::filesystem::path programConfigFolder() {
    return specialFolder(SpecialFolder::Configuration) / "vyr";
}

}  // namespace vyr::platform
