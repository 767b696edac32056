/*
 * Replaces fsync and fdatasync for the whole program: each wrapper bumps an atomic counter, then
 * passes the descriptor on and returns the real result.
 */
#include "sync_calls.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<std::uint64_t> fsyncs{0};
std::atomic<std::uint64_t> fdatasyncs{0};

using SyncFunction = int (*)(int);

// The C library's own function of that name.
SyncFunction next(const char* name) {
    // RTLD_NEXT looks past this object, otherwise the wrapper would find itself and recurse.
    return reinterpret_cast<SyncFunction>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const SyncFunction real = next("fsync");
    fsyncs.fetch_add(1, std::memory_order_relaxed);
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    static const SyncFunction real = next("fdatasync");
    fdatasyncs.fetch_add(1, std::memory_order_relaxed);
    return real(fd);
}

namespace vyr::bench {

SyncCalls syncCalls() { return {fsyncs.load(), fdatasyncs.load()}; }

}  // namespace vyr::bench
