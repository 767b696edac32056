#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vyr::platform {

// Temporary files. A file is always created exclusively (O_CREAT | O_EXCL,
// never an existence test followed by a create), so two creators, in this
// process or another, never get the same file, and a name planted in advance
// (a file or a symbolic link) is never opened.

// Creates the empty file `path` exclusively; with `privateFile` its permissions
// are 0600, otherwise 0666 less the process umask. Answers false when the name
// is already taken; throws runtime::Error for any other failure.
bool createExclusive(const std::filesystem::path& path, bool privateFile);

// Creates a new empty file in `folder` named `prefix`, random letters and
// digits, "." and `extension` (no "." when it is empty), and answers its path.
// The caller owns the file and removes it. Throws runtime::Error when the
// folder does not take it.
std::filesystem::path createTempFile(const std::filesystem::path& folder, std::string_view prefix,
                                     std::string_view extension, bool privateFile);

// The private folder (0700) of this running instance inside `parent`, created
// on the first call; later calls answer the same folder whatever `parent`,
// unless it has been removed since: then a new one is made inside `parent`.
// Two instances of the program never share one. Throws runtime::Error when it
// cannot be created.
const std::filesystem::path& instanceTempFolder(const std::filesystem::path& parent);

// The process id of the running instance whose private folder
// (instanceTempFolder) `folder` is named for; nothing for a folder of any
// other name. Only the name is read: whether it exists, and whose it is on
// disk, is the caller's to check.
std::optional<long> instanceOfTempFolder(const std::filesystem::path& folder);

// Removes the instance folder with its contents (at the end of the program);
// the next instanceTempFolder() call creates a new one.
void removeInstanceTempFolder();

}  // namespace vyr::platform
