#include "dbf/record_cache.h"

#include <algorithm>
#include <cstring>

namespace vyr::dbf {

namespace {
std::size_t& heldBytes() {
    static std::size_t held = 0;
    return held;
}

// What the allocator and the lookup take beside a block's own bytes.
constexpr std::size_t kBlockOverhead = 32;

std::uint16_t load16(const char* p) {
    std::uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint64_t load64(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Writes at `out` the runs that make `record` from `base` (both `len`
// bytes): pairs of a count of equal bytes and a count of bytes given after
// it, each at most 255. Answers the end of what it wrote, at most
// runsBound(len) bytes on. Equal bytes are skipped eight at a time, the
// first that differs found inside the word.
std::size_t runsBound(std::size_t len) { return 2 * len + 8; }

char* writeRuns(const char* base, const char* record, std::size_t len, char* out) {
    std::size_t pos = 0;
    while (pos < len) {
        std::size_t start = pos;
        for (; start + 8 <= len; start += 8) {
            const std::uint64_t differ = load64(record + start) ^ load64(base + start);
            if (differ != 0) {
                start += std::size_t(__builtin_ctzll(differ)) / 8;  // little-endian
                break;
            }
        }
        while (start < len && record[start] == base[start]) ++start;
        if (start >= len) return out;
        // One equal byte between two that differ costs less inside the run
        // than a new pair of counts.
        std::size_t end = start + 1;
        while (end < len) {
            if (record[end] != base[end])
                ++end;
            else if (end + 1 < len && record[end + 1] != base[end + 1])
                end += 2;
            else
                break;
        }
        std::size_t gap = start - pos;
        for (; gap > 255; gap -= 255) {
            *out++ = char(255);
            *out++ = char(0);
        }
        for (std::size_t at = start; at < end;) {
            const std::size_t n = std::min<std::size_t>(end - at, 255);
            *out++ = char(gap);
            *out++ = char(n);
            std::memcpy(out, record + at, n);
            out += n;
            at += n;
            gap = 0;
        }
        pos = end;
    }
    return out;
}

// Where a block is packed before it gets memory of its own size: one for the
// thread, as large as the largest block packed so far needs.
char* packScratch(std::size_t bytes) {
    thread_local std::vector<char> scratch;
    if (scratch.size() < bytes) scratch.resize(bytes);
    return scratch.data();
}
}  // namespace

std::size_t RecordCache::processBytes() { return heldBytes(); }

void RecordCache::setShape(std::uint64_t headerLen, std::size_t recordLen) {
    clear();
    headerLen_ = headerLen;
    recordLen_ = std::max<std::size_t>(recordLen, 1);
    perBlock_ = std::uint32_t(std::max<std::size_t>(kBlockBytes / recordLen_, 1));
}

const RecordCache::Held* RecordCache::held(std::uint32_t recno, std::size_t& index) const {
    if (recno == 0) return nullptr;
    const std::uint32_t number = blockOf(recno);
    if (number >= byNumber_.size()) return nullptr;
    const Held& h = byNumber_[number];
    index = recno - firstOf(number);
    return (index + 1) * recordLen_ <= h.size ? &h : nullptr;
}

bool RecordCache::read(std::uint32_t recno, char* out) const {
    std::size_t index = 0;
    const Held* h = held(recno, index);
    if (!h) return false;
    if (h->packed)
        unpack(*h, index, out);
    else
        std::memcpy(out, h->memory.get() + index * recordLen_, recordLen_);
    return true;
}

void RecordCache::prefetch(std::uint32_t recno) const {
    std::size_t index = 0;
    const Held* h = held(recno, index);
    if (!h) return;
    // Packed: the offsets and the first record, which every record starts
    // from, and where the record's runs lie when the records' runs are
    // about as long (their offset is not loaded: that would wait).
    const char* from = h->memory.get() + (h->packed ? 0 : index * recordLen_);
    const std::size_t head = h->packed ? (h->size / recordLen_ + 1) * 2 + recordLen_ : recordLen_;
    for (std::size_t at = 0; at < head; at += 64) __builtin_prefetch(from + at);
    __builtin_prefetch(from + head - 1);
    if (h->packed && index > 0) {
        const std::size_t runs = h->room - kBlockOverhead - head;
        const std::size_t count = h->size / recordLen_;
        const char* guess = from + head + runs * (index - 1) / (count - 1);
        __builtin_prefetch(guess);
        __builtin_prefetch(guess + 64);
    }
}

RecordCache::Held RecordCache::pack(std::string_view bytes, bool packing) const {
    const std::size_t len = recordLen_;
    const std::size_t count = bytes.size() / len;
    Held h;
    h.size = std::uint32_t(count * len);
    // Laid out as kept: the runs' offsets, the first record, the runs.
    const std::size_t offsets = (count + 1) * sizeof(std::uint16_t);
    bool fits = packing && count > 1;
    std::size_t packed = 0;
    char* work = nullptr;
    if (fits) {
        work = packScratch(offsets + len + (count - 1) * runsBound(len));
        std::memcpy(work + offsets, bytes.data(), len);
        char* const runs = work + offsets + len;
        char* end = runs;
        std::uint16_t at = 0;
        std::memcpy(work, &at, sizeof at);
        std::memcpy(work + 2, &at, sizeof at);
        for (std::size_t i = 1; i < count && fits; ++i) {
            end = writeRuns(bytes.data(), bytes.data() + i * len, len, end);
            fits = std::size_t(end - runs) <= 0xFFFF;
            at = std::uint16_t(end - runs);
            std::memcpy(work + (i + 1) * 2, &at, sizeof at);
        }
        packed = std::size_t(end - work);
    }
    h.packed = fits && packed < h.size;
    const std::size_t memory = h.packed ? packed : h.size;
    h.memory = std::make_unique_for_overwrite<char[]>(memory);
    h.room = std::uint32_t(memory + kBlockOverhead);
    std::memcpy(h.memory.get(), h.packed ? work : bytes.data(), memory);
    return h;
}

void RecordCache::unpack(const Held& h, std::size_t index, char* out) const {
    const std::size_t len = recordLen_;
    const char* offsets = h.memory.get();
    const char* base = offsets + (h.size / len + 1) * 2;
    std::memcpy(out, base, len);
    const char* runs = base + len;
    const char* p = runs + load16(offsets + index * 2);
    const char* const end = runs + load16(offsets + index * 2 + 2);
    for (std::size_t at = 0; p < end;) {
        at += std::uint8_t(p[0]);
        const std::size_t n = std::uint8_t(p[1]);
        std::memcpy(out + at, p + 2, n);
        at += n;
        p += 2 + n;
    }
}

void RecordCache::place(std::uint32_t number, Held h) {
    if (number >= byNumber_.size()) byNumber_.resize(std::size_t(number) + 1);
    h.slot = std::uint32_t(numbers_.size());
    numbers_.push_back(number);
    heldBytes() += h.room;
    bytes_ += h.room;
    unpacked_ += h.size;
    byNumber_[number] = std::move(h);
}

void RecordCache::keep(std::uint32_t block, std::string_view bytes, std::size_t budget,
                       bool packing) {
    const std::size_t size = bytes.size() / recordLen_ * recordLen_;
    if (size == 0) return;
    if (block < byNumber_.size() && byNumber_[block].size != 0) drop(block);
    Held h = pack(bytes.substr(0, size), packing);
    while (heldBytes() + h.room > budget && !numbers_.empty()) dropAny();
    if (heldBytes() + h.room > budget) return;
    place(block, std::move(h));
}

void RecordCache::trim(std::size_t budget) {
    while (heldBytes() > budget && !numbers_.empty()) dropAny();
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
        if (!h.packed) {
            std::memcpy(h.memory.get() + (lo - start), bytes.data() + (lo - offset), hi - lo);
            continue;
        }
        // Packed again with the change: its runs are counted from the first
        // record, which the change may be.
        std::string records(h.size, '\0');
        for (std::size_t i = 0; i * recordLen_ < h.size; ++i)
            unpack(h, i, records.data() + i * recordLen_);
        std::memcpy(records.data() + (lo - start), bytes.data() + (lo - offset), hi - lo);
        drop(std::uint32_t(number));
        place(std::uint32_t(number), pack(records, true));
    }
}

void RecordCache::drop(std::uint32_t number) {
    Held& h = byNumber_[number];
    heldBytes() -= h.room;
    bytes_ -= h.room;
    unpacked_ -= h.size;
    const std::uint32_t last = numbers_.back();
    numbers_[h.slot] = last;
    byNumber_[last].slot = h.slot;
    numbers_.pop_back();
    h = Held{};
}

void RecordCache::dropAny() {
    // xorshift64: cheap, and enough to spread the choice.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    drop(numbers_[std::size_t(random_ % numbers_.size())]);
}

void RecordCache::clear() {
    heldBytes() -= bytes_;
    bytes_ = 0;
    unpacked_ = 0;
    byNumber_.clear();
    byNumber_.shrink_to_fit();
    numbers_.clear();
}

}  // namespace vyr::dbf
