#include "support/write_crash.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace vyr::test {
namespace {
std::uint64_t writes = 0;
std::uint64_t changes = 0;  // writes and truncations
std::uint64_t crashAt = 0;  // 0: never
bool stopEvery = false;

void beforeChange() {
    if (++changes == crashAt) kill(getpid(), SIGKILL);
    if (stopEvery) kill(getpid(), SIGSTOP);
}
}  // namespace

void crashBeforeWrite(std::uint64_t n) { crashAt = changes + n; }

void stopBeforeEveryWrite() { stopEvery = true; }

std::uint64_t writesSoFar() { return writes; }

}  // namespace vyr::test

// Takes the place of the C library's pwrite for the whole program.
extern "C" ssize_t pwrite(int fd, const void* data, size_t n, off_t offset) {
    ++vyr::test::writes;
    vyr::test::beforeChange();
    return static_cast<ssize_t>(syscall(SYS_pwrite64, fd, data, n, offset));
}

// The same for pwrite64, which libraries built for large files call (the
// SQLite library among them).
extern "C" ssize_t pwrite64(int fd, const void* data, size_t n, off_t offset) {
    ++vyr::test::writes;
    vyr::test::beforeChange();
    return static_cast<ssize_t>(syscall(SYS_pwrite64, fd, data, n, offset));
}

// The same for the C library's ftruncate.
extern "C" int ftruncate(int fd, off_t length) {
    vyr::test::beforeChange();
    return static_cast<int>(syscall(SYS_ftruncate, fd, length));
}

// The table driver's copy of index pages into a file's mapping, which
// takes the place of a write call there.
extern "C" void vyrMappedCopy(void* to, const void* from, std::size_t n) {
    vyr::test::beforeChange();
    std::memcpy(to, from, n);
}
