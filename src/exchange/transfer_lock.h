#pragma once

#include <filesystem>
#include <string>

namespace vyr::exchange {

// The hold of one run on a lock file: an open-file-description lock on
// `file` (created when missing), taken without waiting and released with
// the object or the death of the process. The holder removes the file as it
// releases it, so a run that ends leaves none behind; one a killed process
// left is taken over, and removed, by the next run. Two copies of the
// program, or two runs of one, never hold the same file at once.
class RunLock {
public:
    explicit RunLock(const std::filesystem::path& file);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // False when another run holds the file (or it cannot be made).
    bool held() const { return fd_ >= 0; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

// The hold of one run (export or import) on the transfer files of a prefix
// in "exp/": the lock file "<prefix>.lck" there. Two copies of the program
// on one data root therefore never write the same transfer files at once,
// nor does an import read files an export is replacing.
class TransferLock : public RunLock {
public:
    explicit TransferLock(const std::string& prefix);
};

}  // namespace vyr::exchange
