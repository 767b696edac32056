#include "exchange/transfer_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

#include "exchange/transfer_file_set.h"

namespace vyr::exchange {

RunLock::RunLock(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    // An open-file-description lock: it belongs to this open, so a second
    // run of this same process is refused as another process's is.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

RunLock::~RunLock() {
    if (fd_ >= 0) ::close(fd_);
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
