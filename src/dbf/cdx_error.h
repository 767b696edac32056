#pragma once

#include <string>
#include <string_view>

namespace vyr::dbf {

// Throws runtime::Error (Corruption) naming the compound index file and the
// fault found in it.
[[noreturn]] void throwCdxCorrupt(const std::string& fileName, std::string_view fault);

// Throws runtime::Error with the given code for a misuse of the compound
// index (a change to a read-only file, a tag that cannot be stored).
[[noreturn]] void throwCdxMisuse(const std::string& fileName, std::string_view operation,
                                 std::string_view fault, bool readOnly);

// Thrown by a read without the index lock that may have crossed another
// process's change: the read is made again under the lock.
struct CdxStaleRead {};

}  // namespace vyr::dbf
