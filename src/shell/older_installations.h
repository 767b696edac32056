#pragma once

#include <string>
#include <vector>

namespace vyr::shell {

// Other installations of the suite on this machine: an older version or a
// test version kept beside the current one, or any folder the user points at.
// An installation is a data root (a folder ending in "/") whose "bin/" holds
// the suite's program; each has its own data, independent of this one's.

// The program file an installation folder must hold.
inline constexpr const char* kInstallationProgram = "bin/gestion";
// The folders of the two known installations, looked for beside the data
// root's own folder.
inline constexpr const char* kOlderInstallation = "vyr-anterior/";
inline constexpr const char* kTestInstallation = "vyr-pruebas/";

// The folder that holds the data root `root` ("/a/b/vyr/" gives "/a/b/").
std::string installationParent(const std::string& root);

// True when `folder` (with or without its final "/") holds the program file.
bool holdsInstallation(const std::string& folder);

// What the choice list offers: each entry is its text and the installation
// folder it selects ("" for the search, always the last entry).
struct InstallationChoice {
    std::string text;
    std::string folder;
};
// The older and the test installations beside `root`, each only when its
// program file is there, then "Buscar posibles versiones" (texts translated).
std::vector<InstallationChoice> installationChoices(const std::string& root);

// The check of a folder the user chose in the search: `folder` gets its final
// "/" when missing. SameProgram when it is `root` itself, NoProgram when it
// holds no program file.
enum class ChosenFolder { Accepted, SameProgram, NoProgram };
ChosenFolder checkChosenFolder(std::string& folder, const std::string& root);

// The error shown for a chosen folder without the program (three lines:
// the fault, the folder and the program file it lacks).
std::string missingProgramMessage(const std::string& folder);

// Starts the program of the installation `folder` on its own data root,
// detached from this one. False when it could not be started.
bool launchInstallation(const std::string& folder);

// Asks, then sends the installation `folder` with all its data to the
// desktop's trash under a wait window. False when the user said no or the
// folder could not be trashed (told).
bool removeInstallation(const std::string& folder);

}  // namespace vyr::shell
