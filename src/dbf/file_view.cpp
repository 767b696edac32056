#include "dbf/file_view.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace vyr::dbf {

namespace {
// Room mapped past the file's end, for the records appended meanwhile.
constexpr std::uint64_t kSpare = 64u << 20;
// Reads between two givings back of the pages: each read may bring in up
// to 64 KiB around it (the kernel maps neighbouring cached pages too), so
// at most 64 MiB of the file stays in the process's memory.
constexpr std::uint32_t kReadsKept = 1024;
}  // namespace

FileView::~FileView() { unmap(); }

FileView::FileView(FileView&& other) noexcept
    : base_(other.base_),
      reserved_(other.reserved_),
      valid_(other.valid_),
      reads_(other.reads_),
      refused_(other.refused_) {
    other.base_ = nullptr;
}

FileView& FileView::operator=(FileView&& other) noexcept {
    if (this != &other) {
        unmap();
        base_ = other.base_;
        reserved_ = other.reserved_;
        valid_ = other.valid_;
        reads_ = other.reads_;
        refused_ = other.refused_;
        other.base_ = nullptr;
    }
    return *this;
}

void FileView::unmap() {
    if (base_) ::munmap(base_, reserved_);
    base_ = nullptr;
}

bool FileView::read(const OsFile& file, std::uint64_t offset, char* out, std::size_t length) {
    if (refused_) return false;
    const std::uint64_t end = offset + length;
    if (end > valid_) {
        valid_ = file.size();
        if (end > valid_) return false;
    }
    if (end > reserved_) {
        unmap();
        if (!file.onLocalDisk()) {
            refused_ = true;
            return false;
        }
        const std::uint64_t size = valid_ + kSpare;
        void* base = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, file.descriptor(), 0);
        if (base == MAP_FAILED) {
            refused_ = true;
            return false;
        }
        base_ = static_cast<char*>(base);
        reserved_ = size;
    }
    if (++reads_ >= kReadsKept) {
        reads_ = 0;
        ::madvise(base_, std::min(reserved_, valid_), MADV_DONTNEED);
    }
    std::memcpy(out, base_ + offset, length);
    return true;
}

}  // namespace vyr::dbf
