#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::platform {

// Paths as the program stores them: Windows-1252 texts whose separators may be
// "\" (as written in tables, settings and the code) or "/". On disk a "\" is
// always a separator, never part of a name, and names are UTF-8.
//
// Drive letters and network names do not exist here. A path that begins with
// "X:" or with two separators ("\\server\share") names no local file: the
// functions that turn a stored path into a local one refuse it (they answer
// nothing), so such a path behaves as a missing file and can never be
// reinterpreted as a path under "/".

// A stored path as the file routines split it: "C:\a\b.txt" gives drive "C:",
// folder "\a\" (with its last separator), name "b" and extension "txt" (after
// the last "." of the name, without it; empty when the name has no ".").
// Pure text work: nothing is looked up and the drive is only reported.
struct PathParts {
    std::string drive;
    std::string folder;
    std::string name;
    std::string extension;
};
PathParts splitPath(std::string_view stored);

// True when the path begins with a drive letter ("C:") or a network name.
bool namesDriveOrNetwork(std::string_view stored);

// Joins a folder and a name with exactly one "/" between them, every "\" of
// both turned into "/". An empty folder gives the name alone.
std::string joinPath(std::string_view folder, std::string_view name);

// The local form of a stored path ("\" -> "/", converted to UTF-8), taken as
// it is spelled; nothing when it names a drive or a network share.
std::optional<std::filesystem::path> localPath(std::string_view stored);

// The stored (Windows-1252, "/"-separated) text of a local path.
std::string storedPath(const std::filesystem::path& local);

// Looks up an existing file or folder inside `folder`, matching each component
// of `relative` without regard to case by the Windows-1252 table
// ("VYR001\DIARIO.DBF" finds "vyr001/Diario.dbf"); a `folder` that does not
// exist as spelled is found the same way ("/datos/modelos" finds
// "/datos/Modelos"). An exact spelling wins;
// among several case variants the first in byte order is taken. "." and ".."
// components are kept as they are. Nothing when a component is missing or
// `relative` names a drive.
std::optional<std::filesystem::path> findPath(const std::filesystem::path& folder,
                                              std::string_view relative);

// The path to open or create `relative` inside `folder` (itself found
// whatever its case): each leading component that exists is spelled as on
// disk, the first missing one and all
// after it as given (so a new file keeps the program's spelling). Nothing when
// `relative` names a drive.
std::optional<std::filesystem::path> resolvePath(const std::filesystem::path& folder,
                                                 std::string_view relative);

// The same for a whole stored path: an absolute one ("/..." or "\...") is
// resolved from the root, a relative one from the current folder.
std::optional<std::filesystem::path> resolvePath(std::string_view stored);
std::optional<std::filesystem::path> findPath(std::string_view stored);

// The local folder of a folder kept in the settings or a table, as the
// folder picker stores it ("/datos/contaplus\", "\datos\CONTAPLUS\ "):
// blanks around it dropped, separators of either kind, the trailing one
// included, and existing components found without regard to case (as
// resolvePath); the answer has no trailing separator, so a file name joins
// it with "/". Nothing when the text is blank or names a drive or a share.
std::optional<std::filesystem::path> localFolder(std::string_view stored);

// A folder kept in the settings or a table as captions and messages show it:
// its local form (blanks and the trailing separator dropped, separators
// "/", existing components spelled as on disk); a text without one (blank,
// a drive or a share) as it is stored.
std::string shownFolder(std::string_view stored);

// Creates the folder `relative` inside `folder` and every missing one on the
// way, reusing existing components whatever their case and spelling new ones
// as given. Answers the folder's path, or nothing when it cannot be created.
std::optional<std::filesystem::path> makeFolders(const std::filesystem::path& folder,
                                                 std::string_view relative);

}  // namespace vyr::platform
