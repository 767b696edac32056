#pragma once

#include <cstddef>
#include <cstdint>

#include "dbf/os_file.h"

namespace vyr::dbf {

// A read-only map of a file from its start, reserved beyond the file's end
// so that it keeps serving the file as it grows: reads of scattered
// records (an order unlike record order, a seek) then cost a copy instead
// of a system call. Only for files nobody else shrinks (a table open
// exclusively, whose own truncations and swaps reset the view): touching a
// mapped byte past the file's end would kill the process, so every read is
// checked against the length last taken from the file. The pages read are
// given back to the page cache now and then, so that a long run of reads
// does not hold the whole file in the process's memory.
class FileView {
public:
    FileView() = default;
    ~FileView();
    FileView(FileView&& other) noexcept;
    FileView& operator=(FileView&& other) noexcept;
    FileView(const FileView&) = delete;
    FileView& operator=(const FileView&) = delete;

    // Copies `length` bytes at `offset` into `out` and answers true, or
    // answers false (nothing copied) when they lie past the file's end or
    // the file cannot be mapped (not on a local disk): the caller reads
    // them with the file calls.
    bool read(const OsFile& file, std::uint64_t offset, char* out, std::size_t length);

private:
    void unmap();

    char* base_ = nullptr;
    std::uint64_t reserved_ = 0;  // bytes mapped
    std::uint64_t valid_ = 0;     // the file's length as last taken
    std::uint32_t reads_ = 0;     // since the pages were last given back
    bool refused_ = false;        // the file cannot be mapped
};

}  // namespace vyr::dbf
