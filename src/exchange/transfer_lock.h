#pragma once

#include <filesystem>
#include <string>

namespace vyr::exchange {

// The hold of one run on a lock file: an open-file-description lock on
// `file`, created for the run and removed when the run ends (with the
// object), taken without waiting. The lock goes with the death of the
// process; the file a killed run leaves is taken by the next run. Two
// copies of the program, or two runs of one, never hold the same file at
// once: a run that locked a file another run removed meanwhile takes the
// new one instead.
class RunLock {
public:
    explicit RunLock(const std::filesystem::path& file);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why it is not held: 0 when another run holds the file, else the
    // system's error of making or opening it (a folder that cannot be
    // written: EACCES, EROFS...).
    int error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
    int error_ = 0;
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
