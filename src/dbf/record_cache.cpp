#include "dbf/record_cache.h"

#include <algorithm>
#include <cstring>

namespace vyr::dbf {

namespace {
std::size_t& heldBytes() {
    static std::size_t held = 0;
    return held;
}
}  // namespace

std::size_t RecordCache::processBytes() { return heldBytes(); }

void RecordCache::setShape(std::uint64_t headerLen, std::size_t recordLen) {
    clear();
    headerLen_ = headerLen;
    recordLen_ = std::max<std::size_t>(recordLen, 1);
    perBlock_ = std::uint32_t(std::max<std::size_t>(kBlockBytes / recordLen_, 1));
}

const char* RecordCache::find(std::uint32_t recno) const {
    if (recno == 0) return nullptr;
    const std::uint32_t number = blockOf(recno);
    if (number >= byNumber_.size()) return nullptr;
    const Held& h = byNumber_[number];
    const std::size_t at = std::size_t(recno - firstOf(number)) * recordLen_;
    return at + recordLen_ <= h.size ? h.bytes.get() + at : nullptr;
}

void RecordCache::prefetch(std::uint32_t recno) const {
    const char* bytes = find(recno);
    if (!bytes) return;
    for (std::size_t at = 0; at < recordLen_; at += 64) __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + recordLen_ - 1);
}

void RecordCache::keep(std::uint32_t block, std::string_view bytes, std::size_t budget) {
    const std::size_t size = bytes.size() / recordLen_ * recordLen_;
    if (size == 0) return;
    std::unique_ptr<char[]> memory;
    if (block < byNumber_.size() && byNumber_[block].size != 0) memory = drop(block);
    // Every block takes a whole block's room, so that a block dropped for
    // room gives its memory to the one kept (a walk over a table larger
    // than the budget drops a block for every one it reads).
    const std::size_t room = std::size_t(perBlock_) * recordLen_;
    std::size_t& held = heldBytes();
    while (held + room > budget && !numbers_.empty()) memory = dropAny();
    if (held + room > budget) return;
    if (!memory) memory = std::make_unique_for_overwrite<char[]>(room);
    if (block >= byNumber_.size()) byNumber_.resize(std::size_t(block) + 1);
    Held& h = byNumber_[block];
    h.bytes = std::move(memory);
    std::memcpy(h.bytes.get(), bytes.data(), size);
    h.size = std::uint32_t(size);
    h.slot = std::uint32_t(numbers_.size());
    numbers_.push_back(block);
    held += room;
    bytes_ += room;
}

void RecordCache::write(std::uint64_t offset, std::string_view bytes) {
    if (numbers_.empty() || bytes.empty() || offset + bytes.size() <= headerLen_) return;
    const std::uint64_t span = std::uint64_t(perBlock_) * recordLen_;
    const std::uint64_t from = std::max(offset, headerLen_);
    const std::uint64_t to = offset + bytes.size();
    for (std::uint64_t number = (from - headerLen_) / span;
         number < byNumber_.size() && headerLen_ + number * span < to; ++number) {
        Held& h = byNumber_[number];
        if (h.size == 0) continue;
        const std::uint64_t start = headerLen_ + number * span;
        const std::uint64_t lo = std::max(from, start);
        const std::uint64_t hi = std::min(to, start + span);
        if (hi > start + h.size) {
            // Past the records it holds (an append): read again when wanted.
            drop(std::uint32_t(number));
            continue;
        }
        std::memcpy(h.bytes.get() + (lo - start), bytes.data() + (lo - offset), hi - lo);
    }
}

void RecordCache::trim(std::size_t budget) {
    while (heldBytes() > budget && !numbers_.empty()) dropAny();
}

std::unique_ptr<char[]> RecordCache::dropAny() {
    // xorshift64: cheap, and enough to spread the choice.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    return drop(numbers_[std::size_t(random_ % numbers_.size())]);
}

std::unique_ptr<char[]> RecordCache::drop(std::uint32_t number) {
    Held& h = byNumber_[number];
    const std::size_t room = std::size_t(perBlock_) * recordLen_;
    heldBytes() -= room;
    bytes_ -= room;
    const std::uint32_t last = numbers_.back();
    numbers_[h.slot] = last;
    byNumber_[last].slot = h.slot;
    numbers_.pop_back();
    std::unique_ptr<char[]> memory = std::move(h.bytes);
    h = Held{};
    return memory;
}

void RecordCache::clear() {
    heldBytes() -= bytes_;
    bytes_ = 0;
    byNumber_.clear();
    byNumber_.shrink_to_fit();
    numbers_.clear();
}

}  // namespace vyr::dbf
