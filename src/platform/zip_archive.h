#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::platform {

// One entry of a ZIP archive. `name` is Windows-1252 with "/" separators as
// stored (names the archive marks as UTF-8, or that are plain UTF-8, are
// converted; other names are taken as DOS code page 850, as the Windows ZIP
// tools write them).
struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint64_t compressedSize = 0;
    std::time_t modified = 0;
    std::uint32_t crc = 0;
    bool directory = false;
    bool encrypted = false;
};

// How add() treats a file: Add always (re)writes the entry; Freshen only
// replaces an existing entry whose file is newer; Update adds missing entries
// and replaces older ones. "Newer" allows the 2 seconds of the ZIP time stamp.
enum class ZipAddMode { Add, Freshen, Update };

// What extract() lets an archive expand to. An archive holding more than
// `maxTotalSize` bytes in the entries asked for, or expanding beyond
// `maxRatio` times the bytes they take in the archive once past
// `ratioFloor` bytes, is refused before anything is written.
struct ZipLimits {
    std::uint64_t maxTotalSize = std::uint64_t(8) << 30;
    std::uint64_t maxRatio = 200;
    std::uint64_t ratioFloor = std::uint64_t(64) << 20;
};

// A ZIP archive over libzip. Changes (add, remove, comment) are gathered and
// written by commit(); the files added must still exist then. Extraction
// checks every name: an entry whose name is absolute, names a drive, holds a
// ".." component, or is a symbolic link is refused, and nothing is ever
// written through a symbolic link found in the target folder, so no entry can
// land outside the target. Two entries whose names lead to the same file
// (names differing only in case, separators or "." components, or in how
// their text was encoded) are both refused, and the expanded size is bounded
// by the limits. Failures are reported by the results and
// lastError(), never thrown.
class ZipArchive {
public:
    // Opens an existing archive, or creates a new one when `create` is true
    // and the file is missing. Nothing when it cannot be opened; `error` (when
    // given) receives why.
    static std::unique_ptr<ZipArchive> open(const std::filesystem::path& file, bool create,
                                            std::string* error = nullptr);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::filesystem::path& file() const { return file_; }
    std::vector<ZipEntry> entries() const;

    // Deflate level for the entries added from now on: 0 stores, 1..9, or -1
    // for the library's default.
    void setCompressionLevel(int level) { level_ = level; }
    // Password for reading encrypted entries and for encrypting (AES-256) the
    // entries added from now on; empty for none.
    void setPassword(std::string password);
    // Called while commit() writes, with the fraction done (0..1); answering
    // false cancels the commit and leaves the archive as it was.
    void setProgress(std::function<bool(double)> progress) { progress_ = std::move(progress); }
    void setLimits(const ZipLimits& limits) { limits_ = limits; }

    // Adds `file` as `entryName` (Windows-1252, stored as UTF-8) following
    // `mode`. True when the entry will be written; false when the mode skips
    // it or the file cannot be read (see lastError()).
    bool add(const std::filesystem::path& file, std::string_view entryName,
             ZipAddMode mode = ZipAddMode::Add);
    // Adds an entry of its own for the folder `entryName` (Windows-1252, "/"
    // appended when missing), unless the archive already holds it.
    bool addFolder(std::string_view entryName);
    // Marks an entry (matched without regard to case) for removal.
    bool remove(std::string_view entryName);
    // Writes the gathered changes. An archive left without entries is removed.
    bool commit();

    // Extracts the named entries (all when `names` is empty; names matched
    // without regard to case) into `target`, creating folders as needed and
    // setting each file's modification time from the archive. Answers how many
    // files and folders were extracted; refused and failed entries are listed
    // by refused() and failed(). An archive beyond the limits extracts
    // nothing: the answer is 0 and lastError() says which limit it passed.
    int extract(const std::filesystem::path& target, const std::vector<std::string>& names = {});
    // Reads every entry and checks it as extract() does (its CRC, and data
    // that expands beyond the entry's size); answers how many were sound.
    int test();

    const std::vector<std::string>& refused() const { return refused_; }
    const std::vector<std::string>& failed() const { return failed_; }
    const std::string& lastError() const { return lastError_; }

private:
    struct Handle;
    ZipArchive(std::filesystem::path file, std::unique_ptr<Handle> handle);
    bool reopen();
    long long indexOf(std::string_view name) const;
    bool extractOne(std::uint64_t index, const ZipEntry& entry, const std::filesystem::path& target,
                    std::uint64_t& budget);

    std::filesystem::path file_;
    std::unique_ptr<Handle> handle_;
    int level_ = -1;
    std::string password_;
    std::function<bool(double)> progress_;
    ZipLimits limits_;
    std::vector<std::string> refused_;
    std::vector<std::string> failed_;
    std::string lastError_;
};

// True when an entry name may be extracted: relative, no drive, no ".."
// component, not empty.
bool isSafeEntryName(std::string_view name);

}  // namespace vyr::platform
