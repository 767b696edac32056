#include "dbf/mapped_pages.h"

#include <sys/mman.h>

#include <cstring>

extern "C" __attribute__((weak)) void vyrMappedCopy(void* to, const void* from, std::size_t n) {
    std::memcpy(to, from, n);
}

namespace vyr::dbf {

MappedPages::~MappedPages() { unmap(); }

MappedPages::MappedPages(MappedPages&& other) noexcept : base_(other.base_) {
    other.base_ = nullptr;
}

MappedPages& MappedPages::operator=(MappedPages&& other) noexcept {
    if (this != &other) {
        unmap();
        base_ = other.base_;
        other.base_ = nullptr;
    }
    return *this;
}

MappedPages MappedPages::map(const OsFile& file) {
    MappedPages pages;
    if (!file.onLocalDisk()) return pages;
    // The whole reach at once: the file grows under the mapping without a
    // new one. Only address space is taken; pages come from the page cache
    // as they are written.
    void* base = ::mmap(nullptr, kReach, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_NORESERVE,
                        file.descriptor(), 0);
    if (base == MAP_FAILED) return pages;
    pages.base_ = base;
    return pages;
}

void MappedPages::unmap() {
    if (base_) ::munmap(base_, kReach);
    base_ = nullptr;
}

}  // namespace vyr::dbf
