#pragma once

#include <cstdint>

namespace vyr::bench {

// The calls of the whole process that put a file's bytes on the disk, as a
// save pays for them (each waits for the disk). A bench program that links
// sync_calls.cpp counts them from its start: it defines fsync and
// fdatasync over the C library's, which they call.
struct SyncCalls {
    std::uint64_t fsync = 0;
    std::uint64_t fdatasync = 0;
};

SyncCalls syncCalls();

// The calls made since `before`.
inline SyncCalls operator-(const SyncCalls& now, const SyncCalls& before) {
    return {now.fsync - before.fsync, now.fdatasync - before.fdatasync};
}

}  // namespace vyr::bench
