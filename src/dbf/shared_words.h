#pragma once

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "dbf/os_file.h"

namespace vyr::dbf {

// The first bytes of a file mapped into memory and shared with every process
// that maps the same file: little-endian 32-bit words (at offsets that are
// multiples of 4) read and written without a system call. Only worth having
// where every opener shares one page cache (OsFile::onLocalDisk); elsewhere
// map() answers an empty object and the file is read and written as usual.
class SharedWords {
public:
    SharedWords() = default;
    ~SharedWords();
    SharedWords(SharedWords&& other) noexcept;
    SharedWords& operator=(SharedWords&& other) noexcept;
    SharedWords(const SharedWords&) = delete;
    SharedWords& operator=(const SharedWords&) = delete;

    // Maps the first `bytes` of the file (writable or not); empty when the
    // file is not on a local disk or the mapping fails.
    static SharedWords map(const OsFile& file, std::size_t bytes, bool writable);

    bool mapped() const { return base_ != nullptr; }
    bool writable() const { return writable_; }
    // Loads after every load and write of this process before them
    // (acquire: what the writer did before its store is seen). Inline: a
    // walk checks the index's words at every move.
    std::uint32_t load(std::size_t offset) const {
        // What this process read from the file before (pages of the index)
        // is ordered before the load, so a check after reading covers the read.
        std::atomic_thread_fence(std::memory_order_acquire);
        auto* word = static_cast<std::uint32_t*>(base_) + offset / 4;
        return fromLittle(std::atomic_ref<std::uint32_t>(*word).load(std::memory_order_acquire));
    }
    // Stores after everything this process did before (sequentially
    // consistent: seen by others before any later write of this process).
    void store(std::size_t offset, std::uint32_t value);
    // A store ordered after this process's earlier stores only (release):
    // others see it no later than the next store(). For words a later
    // store() publishes, such as the change log before the counter.
    void storeBefore(std::size_t offset, std::uint32_t value) {
        auto* word = static_cast<std::uint32_t*>(base_) + offset / 4;
        std::atomic_ref<std::uint32_t>(*word).store(fromLittle(value), std::memory_order_release);
    }

private:
    static std::uint32_t fromLittle(std::uint32_t v) {
        if constexpr (std::endian::native == std::endian::little) return v;
        return __builtin_bswap32(v);
    }
    void unmap();

    void* base_ = nullptr;
    std::size_t length_ = 0;
    bool writable_ = false;
};

}  // namespace vyr::dbf
