#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "dbf/os_file.h"

// The copy of bytes into a file's mapping (MappedPages::write): a weak
// definition in the driver, which a test program may replace, as it may
// the C library's write calls, to stop the process between two page copies.
extern "C" void vyrMappedCopy(void* to, const void* from, std::size_t n);

namespace vyr::dbf {

// A writable shared mapping of a whole file (up to 4 GiB, as far as 32-bit
// page offsets reach), for writing and reading its pages with a memory copy
// instead of a system call: every opener on the machine shares one page cache, so the
// bytes are seen by the others' reads, and reach the disk, as a write's
// would. Only where the disk is local (OsFile::onLocalDisk); elsewhere map()
// answers an empty object and the file is written as usual.
//
// A page of the mapping exists only where the file does: the caller writes
// only below a length it knows the file to hold (a touch past the end of the
// file kills the process), and tells the file's write observer first
// (OsFile::aboutToChange).
class MappedPages {
public:
    MappedPages() = default;
    ~MappedPages();
    MappedPages(MappedPages&& other) noexcept;
    MappedPages& operator=(MappedPages&& other) noexcept;
    MappedPages(const MappedPages&) = delete;
    MappedPages& operator=(const MappedPages&) = delete;

    // Maps the file (open for writing) for writing; empty when it is not on
    // a local disk or the mapping fails.
    static MappedPages map(const OsFile& file);

    bool mapped() const { return base_ != nullptr; }
    // Copies bytes to offset; offset + bytes.size() must not pass the file's
    // length, nor 4 GiB.
    void write(std::uint64_t offset, std::string_view bytes) {
        vyrMappedCopy(static_cast<char*>(base_) + offset, bytes.data(), bytes.size());
    }
    // The bytes at offset, below the file's length.
    const char* at(std::uint64_t offset) const { return static_cast<const char*>(base_) + offset; }
    static constexpr std::uint64_t kReach = std::uint64_t(1) << 32;

private:
    void unmap();

    void* base_ = nullptr;
};

}  // namespace vyr::dbf
