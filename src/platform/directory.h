#pragma once

#include <cstdint>
#include <optional>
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

// The local date and "hh:mm:ss" time of day of a moment given in seconds
// since the epoch (UTC).
struct LocalDateTime {
    runtime::Date date;
    std::string time;
};
LocalDateTime localDateTime(std::int64_t secondsSinceEpoch);

// One item a file search finds, with what the system knows of it.
struct FoundItem {
    std::string name;  // without folder, Windows-1252
    std::uint64_t size = 0;
    std::int64_t written = 0;             // seconds since the epoch
    std::int64_t accessed = 0;            // seconds since the epoch
    std::optional<std::int64_t> created;  // when the file system keeps it
    bool folder = false;
    bool hidden = false;    // the name begins with "." ("." and ".." are not)
    bool readOnly = false;  // the owner may not write it
};

// Every plain file and folder whose name matches the name part of `pattern`
// (a folder followed by a name with the wildcards "*" and "?", compared
// without regard to case, the folder found without regard to case), "." and
// ".." included when the name part matches them, in name order. Nothing for
// a missing folder or an empty name part. Links count as what they point
// to; other kinds of items (pipes, sockets, devices) are not listed.
std::vector<FoundItem> findItems(std::string_view pattern);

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
