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
    if (number >= slots_.size() || slots_[number] == kNone) return nullptr;
    const Block& b = blocks_[slots_[number]];
    const std::size_t at = std::size_t(recno - firstOf(b.number)) * recordLen_;
    return at + recordLen_ <= b.bytes.size() ? b.bytes.data() + at : nullptr;
}

void RecordCache::prefetch(std::uint32_t recno) const {
    const char* bytes = find(recno);
    if (!bytes) return;
    for (std::size_t at = 0; at < recordLen_; at += 64) __builtin_prefetch(bytes + at);
    __builtin_prefetch(bytes + recordLen_ - 1);
}

void RecordCache::keep(std::uint32_t block, std::string bytes, std::size_t budget) {
    if (bytes.size() < recordLen_) return;
    bytes.resize(bytes.size() / recordLen_ * recordLen_);
    if (block < slots_.size() && slots_[block] != kNone) drop(slots_[block]);
    std::size_t& held = heldBytes();
    while (held + bytes.size() > budget && !blocks_.empty()) {
        // xorshift64: cheap, and enough to spread the choice.
        random_ ^= random_ << 13;
        random_ ^= random_ >> 7;
        random_ ^= random_ << 17;
        drop(std::size_t(random_ % blocks_.size()));
    }
    if (held + bytes.size() > budget) return;
    held += bytes.size();
    if (block >= slots_.size()) slots_.resize(std::size_t(block) + 1, kNone);
    slots_[block] = std::uint32_t(blocks_.size());
    blocks_.push_back({block, std::move(bytes)});
}

void RecordCache::write(std::uint64_t offset, std::string_view bytes) {
    if (blocks_.empty() || bytes.empty() || offset + bytes.size() <= headerLen_) return;
    const std::uint64_t span = std::uint64_t(perBlock_) * recordLen_;
    const std::uint64_t from = std::max(offset, headerLen_);
    const std::uint64_t to = offset + bytes.size();
    for (std::uint64_t number = (from - headerLen_) / span; headerLen_ + number * span < to;
         ++number) {
        if (number >= slots_.size() || slots_[number] == kNone) continue;
        const std::uint32_t slot = slots_[number];
        Block& b = blocks_[slot];
        const std::uint64_t start = headerLen_ + number * span;
        const std::uint64_t lo = std::max(from, start);
        const std::uint64_t hi = std::min(to, start + span);
        if (hi > start + b.bytes.size()) {
            // Past the records it holds (an append): read again when wanted.
            drop(slot);
            continue;
        }
        std::memcpy(b.bytes.data() + (lo - start), bytes.data() + (lo - offset), hi - lo);
    }
}

void RecordCache::drop(std::size_t slot) {
    heldBytes() -= blocks_[slot].bytes.size();
    slots_[blocks_[slot].number] = kNone;
    if (slot + 1 != blocks_.size()) {
        blocks_[slot] = std::move(blocks_.back());
        slots_[blocks_[slot].number] = std::uint32_t(slot);
    }
    blocks_.pop_back();
}

void RecordCache::clear() {
    std::size_t bytes = 0;
    for (const Block& b : blocks_) bytes += b.bytes.size();
    heldBytes() -= bytes;
    blocks_.clear();
    slots_.clear();
    slots_.shrink_to_fit();
}

}  // namespace vyr::dbf
