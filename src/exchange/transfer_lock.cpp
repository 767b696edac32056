#include "exchange/transfer_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "exchange/transfer_file_set.h"

namespace vyr::exchange {

RunLock::RunLock(const std::filesystem::path& file) : file_(file) {
    for (;;) {
        fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            error_ = errno;
            return;
        }
        // An open-file-description lock: it belongs to this open, so a second
        // run of this same process is refused as another process's is.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
            error_ = errno == EAGAIN || errno == EACCES ? 0 : errno;
            ::close(fd_);
            fd_ = -1;
            return;
        }
        // The holder removes the file before it lets go: a lock taken on a
        // file that is no longer the one of that name guards nothing.
        struct stat own {};
        struct stat named {};
        if (::fstat(fd_, &own) == 0 && ::stat(file.c_str(), &named) == 0 &&
            own.st_dev == named.st_dev && own.st_ino == named.st_ino)
            return;
        ::close(fd_);
    }
}

RunLock::~RunLock() {
    if (fd_ < 0) return;
    ::unlink(file_.c_str());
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
