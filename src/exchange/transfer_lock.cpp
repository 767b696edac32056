#include "exchange/transfer_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

#include "exchange/transfer_file_set.h"

namespace vyr::exchange {

namespace {

// A holder removes the file as it lets go, so an open may reach a file that
// is no longer the one at the path: such a hold is worth nothing, and the
// open is tried again on the file the path now names.
constexpr int kOpenTries = 8;

bool stillAtPath(int fd, const std::filesystem::path& file) {
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

RunLock::RunLock(const std::filesystem::path& file) : file_(file) {
    for (int attempt = 0; attempt < kOpenTries; ++attempt) {
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return;
        // An open-file-description lock: it belongs to this open, so a second
        // run of this same process is refused as another process's is.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
            ::close(fd);
            return;
        }
        if (stillAtPath(fd, file)) {
            fd_ = fd;
            return;
        }
        ::close(fd);
    }
}

RunLock::~RunLock() {
    if (fd_ < 0) return;
    // Removed while still held: a run that opened it meanwhile finds it gone
    // and makes its own.
    std::error_code error;
    std::filesystem::remove(file_, error);
    ::close(fd_);
}

namespace {

std::filesystem::path transferLockFile(const std::string& prefix) {
    std::error_code error;
    std::filesystem::create_directories(transferFolder(), error);
    return transferFolder() / (prefix + ".lck");
}

}  // namespace

TransferLock::TransferLock(const std::string& prefix) : RunLock(transferLockFile(prefix)) {}

}  // namespace vyr::exchange
