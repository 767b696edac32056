#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::dbf {

// Blocks of whole records of one table, kept in memory for reads that land
// far from each other (a walk in an order unlike record order, seeks by
// key): each far read takes the block of about 4 KiB around its record, and
// the records of a block held are served without reading the file.
//
// The blocks of every table of the process share one budget of memory,
// given with each block kept; a table whose block finds no room drops one of
// its own, chosen at random (a walk that comes back to a block only after
// passing the whole table would find the least recently used one always
// gone), or keeps nothing when it holds none. The owner says what it writes
// (write) and forgets everything whenever the file may have changed under
// it (clear). The driver runs on one thread.
class RecordCache {
public:
    static constexpr std::size_t kBlockBytes = 4096;

    RecordCache() = default;
    ~RecordCache() { clear(); }
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;

    // The table's record layout; forgets every block.
    void setShape(std::uint64_t headerLen, std::size_t recordLen);
    // The block record recno (1-based) belongs to, and its first record.
    std::uint32_t blockOf(std::uint32_t recno) const { return (recno - 1) / perBlock_; }
    std::uint32_t firstOf(std::uint32_t block) const { return block * perBlock_ + 1; }
    std::uint32_t recordsPerBlock() const { return perBlock_; }
    // The bytes of record recno when its block holds it, else null.
    const char* find(std::uint32_t recno) const;
    // Asks the processor to fetch the bytes of record recno, when held, so
    // that reading them later does not wait.
    void prefetch(std::uint32_t recno) const;
    // Keeps `bytes`, the whole records of `block` from its first as the file
    // holds them (maybe fewer than a block's, at the end of the file), while
    // the blocks of the process take at most `budget` bytes.
    void keep(std::uint32_t block, std::string_view bytes, std::size_t budget);
    // Drops blocks of this table, chosen as keep() chooses them, while the
    // blocks of the process take more than `budget` bytes (the index pages
    // they share it with grew since they were kept).
    void trim(std::size_t budget);
    // Bytes just written at file offset `offset`: the blocks held take them,
    // or are forgotten where the write goes past what they hold.
    void write(std::uint64_t offset, std::string_view bytes);
    void clear();
    // The bytes the blocks of every table hold together.
    static std::size_t processBytes();

private:
    // A block's bytes, by block number: a lookup is one load before the
    // bytes themselves (a walk looks every record up).
    struct Held {
        std::unique_ptr<char[]> bytes;
        std::uint32_t size = 0;  // 0: not held
        std::uint32_t slot = 0;  // in numbers_
    };
    // Forgets a block held; answers its memory.
    std::unique_ptr<char[]> drop(std::uint32_t number);
    // Forgets a block held chosen at random; answers its memory.
    std::unique_ptr<char[]> dropAny();

    std::uint64_t headerLen_ = 0;
    std::size_t recordLen_ = 1;
    std::uint32_t perBlock_ = 1;
    std::size_t bytes_ = 0;  // held by this table
    std::vector<Held> byNumber_;
    std::vector<std::uint32_t> numbers_;  // of the blocks held, for the choice of one to drop
    std::uint64_t random_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace vyr::dbf
