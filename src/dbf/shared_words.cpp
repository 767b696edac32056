/*
 * Ties one shared mapping of a file's start to an object's lifetime: map() creates it, a move
 * hands it on, and the destructor or an assignment releases it. A null base_ means nothing is
 * mapped, and store() does not test for that, so it needs a mapped, writable object.
 */
#include "dbf/shared_words.h"

#include <sys/mman.h>

#include <atomic>

namespace vyr::dbf {

SharedWords::~SharedWords() { unmap(); }

SharedWords::SharedWords(SharedWords&& other) noexcept
    : base_(other.base_), length_(other.length_), writable_(other.writable_) {
    // Without this both objects would unmap the same range.
    other.base_ = nullptr;
}

SharedWords& SharedWords::operator=(SharedWords&& other) noexcept {
    if (this != &other) {
        unmap();
        base_ = other.base_;
        length_ = other.length_;
        writable_ = other.writable_;
        other.base_ = nullptr;
    }
    return *this;
}

SharedWords SharedWords::map(const OsFile& file, std::size_t bytes, bool writable) {
    SharedWords words;
    // Touching a mapped page wholly past the end of the file raises SIGBUS, so a shorter file is
    // refused.
    if (!file.onLocalDisk() || file.size() < bytes) return words;
    const int protection = PROT_READ | (writable ? PROT_WRITE : 0);
    void* base = ::mmap(nullptr, bytes, protection, MAP_SHARED, file.descriptor(), 0);
    if (base == MAP_FAILED) return words;
    words.base_ = base;
    words.length_ = bytes;
    words.writable_ = writable;
    return words;
}

void SharedWords::unmap() {
    if (base_) ::munmap(base_, length_);
    base_ = nullptr;
}

void SharedWords::store(std::size_t offset, std::uint32_t value) {
    auto* word = static_cast<std::uint32_t*>(base_) + offset / 4;
    std::atomic_ref<std::uint32_t>(*word).store(fromLittle(value), std::memory_order_seq_cst);
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

}  // namespace vyr::dbf
