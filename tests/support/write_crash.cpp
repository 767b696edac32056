#include "support/write_crash.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vyr::test {
namespace {
std::uint64_t writes = 0;
std::uint64_t crashAt = 0;  // 0: never
}  // namespace

void crashBeforeWrite(std::uint64_t n) { crashAt = writes + n; }

std::uint64_t writesSoFar() { return writes; }

}  // namespace vyr::test

// Takes the place of the C library's pwrite for the whole program.
extern "C" ssize_t pwrite(int fd, const void* data, size_t n, off_t offset) {
    using namespace vyr::test;
    if (++writes == crashAt) kill(getpid(), SIGKILL);
    return static_cast<ssize_t>(syscall(SYS_pwrite64, fd, data, n, offset));
}
