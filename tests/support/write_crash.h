#pragma once

#include <cstdint>

namespace vyr::test {

// Crashes at a chosen write. A program linked with this file has its
// pwrite() (pwrite64() too) and ftruncate() calls, and the table driver's copies of index
// pages into a file's mapping, counted; once armed, the process kills
// itself with SIGKILL just before the n-th of them from then on (1: before
// the first), so that a crash lands exactly between two writes of the code
// under test (a truncation, such as the emptying of a save's mark, is a
// write too).
void crashBeforeWrite(std::uint64_t n);
// Stops the process (SIGSTOP) just before each of those writes from now on,
// so that another process can look at the files between any two of them
// (and let it go on with SIGCONT).
void stopBeforeEveryWrite();
// The pwrite() calls made so far by this process.
std::uint64_t writesSoFar();

}  // namespace vyr::test
