#pragma once

#include <cstdint>

namespace vyr::dbf {

// The byte ranges of a table file that its openers lock (OFD locks, see
// docs/formats/dbf.md). They lie beyond any real table data and below 2 GiB,
// so that network file systems with 32-bit lock offsets honour them too.
namespace lockRegion {
// Held shared by every shared opener and exclusively by an exclusive one.
inline constexpr std::uint64_t kOpen = 0x7FFFFF00;
// Serialises appends: whoever holds it reads and raises the record count.
inline constexpr std::uint64_t kHeader = 0x7FFFFF01;
// Index access: shared around reads, exclusive around changes.
inline constexpr std::uint64_t kIndex = 0x7FFFFF02;
// Never locked: a lock found on it is a whole-file lock that the file
// system keeps as a lock on every byte (see OsFile::takesWholeLocks).
inline constexpr std::uint64_t kProbe = 0x7FFFFF03;
// Record n is the byte kRecords + n; a file lock takes the whole range.
inline constexpr std::uint64_t kRecords = 0x40000000;
inline constexpr std::uint64_t kRecordsLength = 0x3FFFFF00;
}  // namespace lockRegion

}  // namespace vyr::dbf
