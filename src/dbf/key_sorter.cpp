#include "dbf/key_sorter.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace vyr::dbf {

namespace {

// Below this many entries in memory a run would be too short to be worth a
// file, whatever the budget says.
constexpr std::size_t kMinimumEntries = 4096;
// Bytes written to the scratch file at once.
constexpr std::size_t kWriteChunk = std::size_t(1) << 20;

// The size of the fixed slots records are sorted in: the next multiple of
// 8 bytes up to 64, then 128 or 256.
std::size_t slotSize(std::size_t recordLen) {
    if (recordLen <= 64) return (recordLen + 7) / 8 * 8;
    return recordLen <= 128 ? 128 : 256;
}

// Sorts the records of `len` bytes held one after another in `records`.
// They are moved into zero-padded slots of N bytes for the sort, each read
// as N / 8 big-endian words, so that comparing two records is comparing a
// few integers and moving one is copying them: several times faster than
// sorting their indexes and comparing bytes read from all over memory.
template <std::size_t N>
void sortRecords(std::string& records, std::size_t len) {
    static_assert(N % 8 == 0);
    using Slot = std::array<std::uint64_t, N / 8>;
    const std::size_t n = records.size() / len;
    std::vector<Slot> slots(n);
    char bytes[N];
    for (std::size_t i = 0; i < n; ++i) {
        std::memset(bytes, 0, N);
        std::memcpy(bytes, records.data() + i * len, len);
        for (std::size_t w = 0; w < N / 8; ++w) {
            std::uint64_t word;
            std::memcpy(&word, bytes + 8 * w, 8);
            slots[i][w] = __builtin_bswap64(word);
        }
    }
    std::sort(slots.begin(), slots.end());
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t w = 0; w < N / 8; ++w) {
            const std::uint64_t word = __builtin_bswap64(slots[i][w]);
            std::memcpy(bytes + 8 * w, &word, 8);
        }
        std::memcpy(records.data() + i * len, bytes, len);
    }
}

}  // namespace

KeySorter::KeySorter(int keyLength, char fill, std::filesystem::path scratchBeside,
                     std::size_t memoryBudget)
    : keyLen_(keyLength),
      recordLen_(std::size_t(keyLength) + 4),
      fill_(fill),
      scratchBeside_(std::move(scratchBeside)) {
    // Each entry in memory costs its record plus its slot while sorting.
    budget_ = std::max(memoryBudget / (recordLen_ + slotSize(recordLen_)), kMinimumEntries);
}

KeySorter::~KeySorter() = default;

void KeySorter::add(std::string_view key, std::uint32_t recno) {
    if (reading_) throw std::logic_error("index key added to a sorter already read");
    if (held_ >= budget_) spill();
    if (records_.size() + recordLen_ > records_.capacity()) {
        // A small table takes little; past an eighth of the budget the
        // whole of it is taken at once, since doubling would hold the old
        // and the new copy together.
        const std::size_t doubled = std::max(held_ * 2, kMinimumEntries);
        const std::size_t entries = doubled < budget_ / 8 ? doubled : budget_;
        records_.reserve(entries * recordLen_);
    }
    const std::size_t at = records_.size();
    records_.resize(at + recordLen_, fill_);
    char* r = records_.data() + at;
    std::memcpy(r, key.data(), std::min(key.size(), std::size_t(keyLen_)));
    for (int i = 0; i < 4; ++i) r[keyLen_ + i] = char((recno >> (8 * (3 - i))) & 0xFF);
    ++held_;
    ++added_;
}

void KeySorter::sortInMemory() {
    // Records hold the key then the big-endian record number, so one byte
    // comparison orders them by (key, recno).
    switch (slotSize(recordLen_)) {
        case 8:
            return sortRecords<8>(records_, recordLen_);
        case 16:
            return sortRecords<16>(records_, recordLen_);
        case 24:
            return sortRecords<24>(records_, recordLen_);
        case 32:
            return sortRecords<32>(records_, recordLen_);
        case 40:
            return sortRecords<40>(records_, recordLen_);
        case 48:
            return sortRecords<48>(records_, recordLen_);
        case 56:
            return sortRecords<56>(records_, recordLen_);
        case 64:
            return sortRecords<64>(records_, recordLen_);
        case 128:
            return sortRecords<128>(records_, recordLen_);
        default:
            return sortRecords<256>(records_, recordLen_);
    }
}

void KeySorter::spill() {
    sortInMemory();
    if (!scratch_.isOpen()) {
        scratch_ = OsFile::createBeside(scratchBeside_);
        // Nobody needs its name: the open descriptor keeps the bytes.
        std::error_code ignored;
        std::filesystem::remove(scratch_.path(), ignored);
    }
    Run run{scratchEnd_, held_, {}, 0};
    for (std::size_t at = 0; at < records_.size(); at += kWriteChunk) {
        const std::string_view chunk = std::string_view(records_).substr(at, kWriteChunk);
        scratch_.writeAt(scratchEnd_, chunk);
        scratchEnd_ += chunk.size();
    }
    runs_.push_back(std::move(run));
    records_.clear();
    held_ = 0;
}

void KeySorter::startReading() {
    reading_ = true;
    if (runs_.empty()) {
        sortInMemory();
        return;
    }
    if (held_ > 0) spill();
    std::string().swap(records_);
    // The memory the entries had is shared out among the runs' read buffers.
    const std::size_t perRun = std::max<std::size_t>(
        budget_ * (recordLen_ + slotSize(recordLen_)) / runs_.size() / recordLen_, 16);
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        runs_[i].buffer.reserve(perRun * recordLen_);
        if (refill(runs_[i])) heap_.push_back(i);
    }
    std::make_heap(heap_.begin(), heap_.end(), heapOrder());
}

bool KeySorter::refill(Run& run) {
    if (run.left == 0) return false;
    const std::size_t perRun = run.buffer.capacity() / recordLen_;
    const std::size_t n = std::size_t(std::min<std::uint64_t>(run.left, perRun));
    run.buffer.resize(n * recordLen_);
    scratch_.readExact(run.offset, run.buffer.data(), run.buffer.size());
    run.offset += run.buffer.size();
    run.left -= n;
    run.pos = 0;
    return true;
}

bool KeySorter::next(std::string_view& key, std::uint32_t& recno) {
    const char* r = nullptr;
    if (!reading_) {
        startReading();
    } else if (!runs_.empty() && !heap_.empty()) {
        // Steps past the entry handed out last time, now that it may go.
        const auto greater = heapOrder();
        std::pop_heap(heap_.begin(), heap_.end(), greater);
        Run& run = runs_[heap_.back()];
        run.pos += recordLen_;
        if (run.pos < run.buffer.size() || refill(run))
            std::push_heap(heap_.begin(), heap_.end(), greater);
        else
            heap_.pop_back();
    }
    if (runs_.empty()) {
        if (nextInMemory_ >= held_) return false;
        r = records_.data() + nextInMemory_++ * recordLen_;
    } else {
        if (heap_.empty()) return false;
        r = head(heap_.front());
    }
    key = std::string_view(r, std::size_t(keyLen_));
    recno = 0;
    for (int i = 0; i < 4; ++i) recno = recno << 8 | std::uint8_t(r[keyLen_ + i]);
    return true;
}

}  // namespace vyr::dbf
