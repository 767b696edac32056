#pragma once

#include <filesystem>
#include <vector>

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

// The folders that hold installed fonts, the user's own first, as Qt's
// standard locations list them for this system (the XDG data folders'
// "fonts"); only those holding a font file (TrueType, OpenType or Type 1)
// somewhere below them.
std::vector<std::filesystem::path> fontFolders();

// The program's own folder inside the configuration folder ("<config>/vyr").
std::filesystem::path programConfigFolder();

}  // namespace vyr::platform
