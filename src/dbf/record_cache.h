#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::dbf {

// Blocks of whole records of one table, kept in memory for reads that land
// far from each other (a walk in an order unlike record order, seeks by
// key): each far read takes the block of about 16 KiB around its record, and
// the records of a block held are served without reading the file. A block
// of that size costs a read call little more than one of 4 KiB, and a walk
// that comes back to every block makes a quarter of the reads.
//
// A block is kept packed: its first record as it is, and each of the others
// as the runs of bytes in which it differs from that one. Neighbouring
// records of a table share most of their bytes (dates, accounts, texts and
// the blanks that pad them), so the same memory holds two to three times the
// records, and a walk over a table larger than the budget finds most of them
// still there; unpacking a record costs a fraction of reading it from the
// file. Blocks are packed only for a table that does not fit in the budget
// as it is, and a block that would not be smaller packed is kept as it is.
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
    static constexpr std::size_t kBlockBytes = 16384;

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
    // Copies the bytes of record recno to out (the record's length) when its
    // block holds it; false otherwise.
    bool read(std::uint32_t recno, char* out) const;
    // Asks the processor to fetch what reading record recno takes, when
    // held, so that reading it later does not wait.
    void prefetch(std::uint32_t recno) const;
    // Keeps `bytes`, the whole records of `block` from its first as the file
    // holds them (maybe fewer than a block's, at the end of the file), while
    // the blocks of the process take at most `budget` bytes; packed when
    // `pack` (the table does not fit in the budget as it is) and smaller so.
    void keep(std::uint32_t block, std::string_view bytes, std::size_t budget, bool pack);
    // Drops blocks of this table, chosen as keep() chooses them, while the
    // blocks of the process take more than `budget` bytes (the index pages
    // they share it with grew since they were kept).
    void trim(std::size_t budget);
    // Bytes just written at file offset `offset`: the blocks held take them,
    // or are forgotten where the write goes past what they hold.
    void write(std::uint64_t offset, std::string_view bytes);
    void clear();
    // The memory the blocks of this table take for each byte of the records
    // they hold (1 while it holds none).
    double packing() const { return unpacked_ ? double(bytes_) / double(unpacked_) : 1.0; }
    // The memory the blocks of every table take together.
    static std::size_t processBytes();

private:
    // A block, by block number: a lookup is one load before the bytes
    // themselves (a walk looks every record up). Packed, its memory holds
    // the offsets of the records' runs (count + 1 of them, 16 bits each),
    // the first record, then the runs: for each record, pairs of a count of
    // bytes equal to the first record's and a count of bytes that follow
    // as they are, up to the record's end (the rest equal).
    struct Held {
        std::unique_ptr<char[]> memory;
        std::uint32_t size = 0;  // the records' bytes, unpacked; 0: not held
        std::uint32_t room = 0;  // the memory counted for it
        std::uint32_t slot = 0;  // in numbers_
        bool packed = false;
    };
    const Held* held(std::uint32_t recno, std::size_t& index) const;
    // The block's memory for the records in `bytes`, packed when asked and
    // smaller.
    Held pack(std::string_view bytes, bool packing) const;
    void unpack(const Held& h, std::size_t index, char* out) const;
    // Keeps h as block `number`, counting its memory.
    void place(std::uint32_t number, Held h);
    // Forgets a block held.
    void drop(std::uint32_t number);
    // Forgets a block held chosen at random.
    void dropAny();

    std::uint64_t headerLen_ = 0;
    std::size_t recordLen_ = 1;
    std::uint32_t perBlock_ = 1;
    std::size_t bytes_ = 0;     // held by this table
    std::size_t unpacked_ = 0;  // the records' bytes in them
    std::vector<Held> byNumber_;
    std::vector<std::uint32_t> numbers_;  // of the blocks held, for the choice of one to drop
    std::uint64_t random_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace vyr::dbf
