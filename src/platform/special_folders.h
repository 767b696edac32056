#pragma once

#include <filesystem>

namespace vyr::platform {

// The user's special folders, from the XDG settings (XDG_CONFIG_HOME, the
// user-dirs file...) through QStandardPaths. Each answers a path even when the
// folder does not exist yet (the caller creates it when it writes there).
enum class SpecialFolder {
    Home,
    Configuration,  // the user's configuration folder (~/.config)
    Documents,
    Desktop,
    Fonts,      // the user's own fonts
    Temporary,  // the system's temporary folder
};
std::filesystem::path specialFolder(SpecialFolder which);

// The program's own folder inside the configuration folder ("<config>/vyr").
std::filesystem::path programConfigFolder();

}  // namespace vyr::platform
