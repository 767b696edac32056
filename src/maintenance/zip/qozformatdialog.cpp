#include "maintenance/zip/qozformatdialog.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::maintenance {

std::vector<platform::MountedVolume> QOZGETLOGICALDRIVESARRAY(bool namesOnly) {
    std::vector<platform::MountedVolume> drives = platform::mountedVolumes();
    if (namesOnly)
        for (platform::MountedVolume& drive : drives) drive.type = platform::DriveType::Unknown;
    return drives;
}

QOZFORMATDIALOG::QOZFORMATDIALOG(const ZipOwner* owner, std::string drive)
    : DRIVE(std::move(drive)) {
    (void)owner;
}

bool QOZFORMATDIALOG::SUCCESS() const {
    const auto answer = std::int32_t(lastReturn_);
    if (answer == -1 || answer == -2 || answer == -3) return false;
    return (lastReturn_ >> 16) == 0;
}

bool QOZFORMATDIALOG::SHOW() {
    if (DRIVE.empty()) return false;
    const char letter = runtime::upperChar(DRIVE[0]);
    for (const platform::MountedVolume& drive : QOZGETLOGICALDRIVESARRAY(false)) {
        if (drive.root.empty() || runtime::upperChar(drive.root[0]) != letter) continue;
        if (drive.type != platform::DriveType::Removable &&
            drive.type != platform::DriveType::Fixed)
            continue;
        const int options = QUICKFORMAT ? 0 : SYSTEM ? 2 : 1;
        lastReturn_ = std::uint32_t(platform::formatVolume(drive.root, options));
        if (std::int32_t(lastReturn_) == platform::kFormatNotPossible)
            core::MUESTRAERROR(core::_1(
                core::TRADUCE_("La unidad %1 no se puede formatear desde el programa.%nUse las "
                               "herramientas de discos del sistema para formatearla."),
                drive.root));
        return SUCCESS();
    }
    return false;
}

}  // namespace vyr::maintenance
