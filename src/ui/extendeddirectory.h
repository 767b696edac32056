#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/directory.h"
#include "runtime/value.h"

namespace vyr::ui {

// Attribute bits of a listed entry, as the program numbers them. This
// system keeps only the folder, hidden and read-only facts: the others
// (archive, system, compressed, offline, temporary) are never reported.
namespace FileBits {
enum : std::uint32_t {
    ReadOnly = 0x1,
    Hidden = 0x2,
    System = 0x4,
    Folder = 0x10,
    Archive = 0x20,
    Temporary = 0x100,
    Offline = 0x400,
    Compressed = 0x800,
};
}

// Element positions (1-based) of a listing row.
namespace DirRow {
enum : int {
    Name = 1,
    Size,
    WriteDate,
    WriteTime,
    Letters,
    AccessDate,
    AccessTime,
    CreationDate,
    CreationTime,
    ShortName,
    Bits,
};
}

// EXTENDEDDIRECTORY(pattern, attributes): one row of eleven values per entry
// matching `pattern` (a folder and a name with "*" and "?", without regard
// to case): name, size, last-write date and "hh:mm:ss" time, attribute
// letters, last-access date and time, creation date and time (an empty date
// and "" where the file system keeps no creation time), the short name (the
// name itself: there are no short names here), and the attribute bits.
// `attributes` is a text of letters (any case: "D" folders, "H" hidden,
// "S", "C", "O", "T") or a number of bits; anything else asks for none.
// Plain and read-only files are always listed; folders (with "." and "..")
// and hidden items only when asked for. Empty when nothing matches or the
// folder does not exist.
runtime::Array EXTENDEDDIRECTORY(std::string_view pattern, const runtime::Value& attributes = {});

// The row of one found item.
runtime::Array CONVERTFINDDATA(const platform::FoundItem& item);
// The letters of attribute bits, in the order C O T A D S H R.
std::string DWATTRIBUTE2STRING(std::uint32_t bits);
// The bits a found item reports.
std::uint32_t attributeBits(const platform::FoundItem& item);
// The local {date, "hh:mm:ss"} of a moment in seconds since the epoch.
runtime::Array UTC2DATETIME(std::int64_t secondsSinceEpoch);
// False when the entry has one of the bits folder, system, hidden,
// compressed, offline or temporary that is not wanted.
bool FILEATTRIBUTEOK(std::uint32_t wanted, std::uint32_t bits);
// The bits asked by an attributes argument.
std::uint32_t wantedBits(const runtime::Value& attributes);

}  // namespace vyr::ui
