#include "dbf/key_sorter.h"

#include <algorithm>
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

}  // namespace

KeySorter::KeySorter(int keyLength, char fill, std::filesystem::path scratchBeside,
                     std::size_t memoryBudget)
    : keyLen_(keyLength),
      recordLen_(std::size_t(keyLength) + 4),
      fill_(fill),
      scratchBeside_(std::move(scratchBeside)) {
    // Each entry in memory costs its record plus its place in the order.
    budget_ = std::max(memoryBudget / (recordLen_ + sizeof(std::uint32_t)), kMinimumEntries);
}

KeySorter::~KeySorter() = default;

void KeySorter::add(std::string_view key, std::uint32_t recno) {
    if (reading_) throw std::logic_error("index key added to a sorter already read");
    if (order_.size() >= budget_) spill();
    if (records_.size() + recordLen_ > records_.capacity()) {
        // A small table takes little; past an eighth of the budget the
        // whole of it is taken at once, since doubling would hold the old
        // and the new copy together.
        const std::size_t doubled = std::max(order_.size() * 2, kMinimumEntries);
        const std::size_t entries = doubled < budget_ / 8 ? doubled : budget_;
        records_.reserve(entries * recordLen_);
        order_.reserve(entries);
    }
    const std::size_t at = records_.size();
    records_.resize(at + recordLen_, fill_);
    char* r = records_.data() + at;
    std::memcpy(r, key.data(), std::min(key.size(), std::size_t(keyLen_)));
    for (int i = 0; i < 4; ++i) r[keyLen_ + i] = char((recno >> (8 * (3 - i))) & 0xFF);
    order_.push_back(std::uint32_t(order_.size()));
    ++added_;
}

void KeySorter::sortInMemory() {
    // Records hold the key then the big-endian record number, so one byte
    // comparison orders them by (key, recno).
    const char* base = records_.data();
    const std::size_t len = recordLen_;
    std::sort(order_.begin(), order_.end(), [base, len](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(base + std::size_t(a) * len, base + std::size_t(b) * len, len) < 0;
    });
}

void KeySorter::spill() {
    sortInMemory();
    const char* base = records_.data();
    const std::size_t len = recordLen_;
    if (!scratch_.isOpen()) {
        scratch_ = OsFile::createBeside(scratchBeside_);
        // Nobody needs its name: the open descriptor keeps the bytes.
        std::error_code ignored;
        std::filesystem::remove(scratch_.path(), ignored);
    }
    Run run{scratchEnd_, order_.size(), {}, 0};
    std::string chunk;
    chunk.reserve(kWriteChunk + len);
    for (std::uint32_t i : order_) {
        chunk.append(base + std::size_t(i) * len, len);
        if (chunk.size() >= kWriteChunk) {
            scratch_.writeAt(scratchEnd_, chunk);
            scratchEnd_ += chunk.size();
            chunk.clear();
        }
    }
    scratch_.writeAt(scratchEnd_, chunk);
    scratchEnd_ += chunk.size();
    runs_.push_back(std::move(run));
    records_.clear();
    order_.clear();
}

void KeySorter::startReading() {
    reading_ = true;
    if (runs_.empty()) {
        sortInMemory();
        return;
    }
    if (!order_.empty()) spill();
    std::string().swap(records_);
    std::vector<std::uint32_t>().swap(order_);
    // The memory the entries had is shared out among the runs' read buffers.
    const std::size_t perRun =
        std::max<std::size_t>(budget_ * (recordLen_ + 4) / runs_.size() / recordLen_, 16);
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
        if (nextInMemory_ >= order_.size()) return false;
        r = records_.data() + std::size_t(order_[nextInMemory_++]) * recordLen_;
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
