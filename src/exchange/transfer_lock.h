#pragma once

#include <filesystem>
#include <string>

namespace vyr::exchange {

// The hold of one run (export or import) on the transfer files of a prefix
// in "exp/": a lock on the file "<prefix>.lck" there, taken without waiting
// and released with the object or the death of the process. Two copies of
// the program on one data root therefore never write the same transfer
// files at once, nor does an import read files an export is replacing.
class TransferLock {
public:
    explicit TransferLock(const std::string& prefix);
    ~TransferLock();
    TransferLock(const TransferLock&) = delete;
    TransferLock& operator=(const TransferLock&) = delete;

    // False when another run holds the prefix (or the folder cannot be
    // written).
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace vyr::exchange
