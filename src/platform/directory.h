#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"

namespace vyr::platform {

// One item of a directory listing, as the program's file routines use it.
struct DirEntry {
    std::string name;        // without folder
    long long size = 0;      // bytes (0 for folders)
    runtime::Date date;      // last-write date, local time
    std::string time;        // last-write time "hh:mm:ss"
    std::string attributes;  // letters: D folder, H hidden, R read-only, A archive
};

// Lists the items matching `pattern`: a folder followed by a name that may
// hold the wildcards "*" and "?" (compared without regard to case; "*.*"
// matches every name, dotted or not). The folder may be written with "\" or
// "/". Without attribute letters only plain files are listed; "H" adds hidden
// items (names beginning with "."), "D" adds folders, "S" is accepted and adds
// nothing (there are no system files here). A listing that includes folders
// and whose name pattern is "*" or "*.*" also returns "." and "..", as the
// recursive walks expect. A missing folder gives an empty listing. Entries
// come in name order.
std::vector<DirEntry> listDirectory(std::string_view pattern, std::string_view attributes = {});

// Gives the owner write permission back to a file (the "archive only"
// attribute set: not read-only). False when the file cannot be changed.
bool clearReadOnly(std::string_view path);

// Moves a file or folder to the user's trash (the freedesktop trash, through
// Qt); false when that is not possible.
bool moveToTrash(std::string_view path);

// The local path of a stored path as a text (resolvePath of paths.h: existing
// components found without regard to case), or "" when it names a drive or a
// network share, so that every operation on it fails.
std::string nativePath(std::string_view stored);

// Case-insensitive, wildcard match of one file name against a pattern.
bool wildcardMatch(std::string_view pattern, std::string_view name);

}  // namespace vyr::platform
