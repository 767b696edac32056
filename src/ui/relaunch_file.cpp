#include "ui/relaunch_file.h"

#include <fstream>

#include "common/fichtemporal.h"
#include "platform/directory.h"

namespace vyr::ui {

std::string writeRelaunchFile(int command, int userNumber, int company) {
    const std::string path = common::FICHTEMPORAL("rll");
    if (path.empty()) return {};
    std::ofstream out(platform::nativePath(path), std::ios::binary | std::ios::trunc);
    out << command << "\r\n\r\n" << userNumber << "\r\n" << company;
    out.close();
    return out ? path : std::string();
}

}  // namespace vyr::ui
