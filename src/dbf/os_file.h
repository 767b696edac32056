#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::dbf {

// What an operating-system error code (errno) means, in Spanish
// (Windows-1252), for the errors the driver reports; the code itself goes
// with the error as its osCode.
std::string systemErrorText(int err);

// An open file descriptor with positioned reads and writes and OFD byte-range
// locks. Open-file-description locks belong to this descriptor: two OsFile
// objects on one file conflict with each other even inside one process, and
// every lock vanishes when the descriptor is closed or the process dies.
// Failures throw runtime::Error naming the file, with errno as osCode.
class OsFile {
public:
    OsFile() = default;
    ~OsFile();
    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;

    enum class Mode { ReadOnly, ReadWrite, Create };
    // Create makes a new file (replacing none: it fails when the file exists)
    // with permissions 0644 before the umask.
    static OsFile open(const std::filesystem::path& path, Mode mode);
    // Creates a new file named `beside` + ".new-" + six unique characters
    // (same folder), for building a file that is renamed over another one.
    // The file holds a write lock on byte 0x7FFFFF00 while this descriptor
    // stays open: the builder keeps it open until the rename, so that the
    // file of a builder that died can be told from one still being built.
    static OsFile createBeside(const std::filesystem::path& beside);
    // Removes the files createBeside made beside any of `files` (all in one
    // folder) whose builders have died: those nobody holds locked. Files it
    // cannot open or remove are left.
    static void removeAbandonedBeside(const std::vector<std::filesystem::path>& files);

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    void close();

    // Reads up to n bytes at offset; answers the bytes actually read (fewer
    // only at the end of the file).
    std::size_t readAt(std::uint64_t offset, char* data, std::size_t n) const;
    // Reads up to n bytes at offset in one call of the system; answers the
    // bytes read: fewer at the end of the file, and wherever the system
    // gives a long read in parts. For reads that keep what comes (a block
    // read ahead) and read what they need with readExact when it falls
    // short: near the end of the file it spares readAt's second call, which
    // only finds the end.
    std::size_t readOnce(std::uint64_t offset, char* data, std::size_t n) const;
    // Reads exactly n bytes or throws (Read, "truncated").
    void readExact(std::uint64_t offset, char* data, std::size_t n) const;
    void writeAt(std::uint64_t offset, std::string_view data);
    // Before the file's bytes change other than through writeAt (through a
    // shared mapping of it): tells the write observer, and counts as a
    // write for sync().
    void aboutToChange();
    std::uint64_t size() const;
    // True when `path` leads to this very file now (false once the file was
    // removed or another file took that name since it was opened).
    bool isAt(const std::filesystem::path& path) const;
    // True when the file lies on a local disk file system, where every
    // process sees the others' writes at once through one page cache. On a
    // network share (or anything not known to be local) writes of other
    // machines are seen only after taking a lock.
    bool onLocalDisk() const;
    void truncate(std::uint64_t size);
    // Makes this descriptor's writes durable. A descriptor that wrote
    // nothing since its last sync makes no call (its first sync always
    // does: the file may hold writes made before it was opened).
    void sync();

    // The process's write observer, when set, is told of every file's
    // bytes about to change (writeAt, truncate) and of every file synced to
    // the disk (after sync), so that a log guarding those changes can reach
    // the disk first. It may throw: the change is then not made.
    enum class Event { Change, Synced };
    using WriteObserver = void (*)(const OsFile& file, Event event);
    static WriteObserver& writeObserver();

    // Byte-range locks. lock() answers false when another holder conflicts
    // (never waits); lockWait() waits for it, trying again after pauses
    // growing from 0.1 ms to maxPause (then every maxPause) until the holder
    // has let go. Offsets may lie far beyond the end of the file.
    enum class LockKind { Shared, Exclusive };
    static constexpr long kDefaultMaxPauseNs = 3'200'000;
    bool lock(LockKind kind, std::uint64_t start, std::uint64_t length);
    void lockWait(LockKind kind, std::uint64_t start, std::uint64_t length,
                  long maxPauseNs = kDefaultMaxPauseNs);
    void unlock(std::uint64_t start, std::uint64_t length);
    // The whole-file lock (flock) that other xBase engines on Linux take to
    // open a table, exclusively for an exclusive open: held with this
    // descriptor, apart from the byte-range locks (a descriptor open only
    // for reading can take it exclusively too). False when another holder
    // conflicts (never waits). Taken only where takesWholeLocks(); elsewhere
    // it takes nothing and answers true. A file system whose whole-file
    // lock itself fails (no locks available, not supported) is found to
    // take none, and the driver's notice says so once (see notify in
    // driver_settings.h).
    bool lockWhole(LockKind kind);
    // Whether whole-file locks are taken on this file's file system: found
    // out once per file system, by trying, on this file. Not on network
    // shares, whose file systems emulate them as a lock on every byte (which
    // would stop every record lock of the others; there the other engines'
    // whole-file locks cover the open lock's byte as well), nor where a
    // whole-file lock shows as a byte-range lock or is not seen by another
    // open of the file (then it keeps nobody out). Everywhere else (local
    // disks, FUSE mounts such as bindfs or sshfs, which keep the two kinds
    // apart) they are.
    bool takesWholeLocks() const;
    // Forgets what was found of every file system, so that the next open on
    // each finds out again (a file system mounted anew may differ).
    static void forgetWholeLocks();

private:
    OsFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    [[noreturn]] void fail(const char* operation, int err) const;

    int fd_ = -1;
    std::filesystem::path path_;
    bool unsynced_ = true;
};

}  // namespace vyr::dbf
