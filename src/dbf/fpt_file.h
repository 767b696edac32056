#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "dbf/os_file.h"
#include "dbf/shared_words.h"

namespace vyr::dbf {

// A memo file (.fpt, see docs/formats/fpt.md): a 512-byte header holding the
// next free block and the block size, then memo blocks, each an 8-byte block
// header (type 1 = text, data length, both big-endian) followed by the data.
// A memo is named by its first block number; 0 means "no memo".
//
// Several processes may share the file: allocating blocks at the end is
// serialised by a lock on the file itself, and every read goes to the file.
// A shared writer takes a run of blocks at a time under that lock (the
// header's next free block moved past it, as for one memo) and fills it
// with its next memos without the lock; what it leaves unused goes back
// when it closes the file, if nobody took blocks after it.
// A writable opener on a local disk reads and writes the header's next free
// block through a shared mapping of the header, without a system call.
class FptFile {
public:
    static constexpr std::uint32_t kDefaultBlockSize = 64;

    // Makes `file` (new and empty, open for writing) an empty memo file.
    static FptFile create(OsFile file, std::uint32_t blockSize = kDefaultBlockSize);
    // Opens an existing memo file. Throws runtime::Error (Corruption) when the
    // header is damaged.
    static FptFile open(const std::filesystem::path& path, bool readOnly);
    // Opens the memo file of a dBase III table (.dbt, see docs/formats/fpt.md)
    // for reading only: blocks of 512 bytes, a memo running from its block
    // to its end mark 0x1A. write() and clear() throw runtime::Error
    // (ReadOnly) on it.
    static FptFile openDbaseIII(const std::filesystem::path& path);

    const std::filesystem::path& path() const { return file_.path(); }
    std::uint32_t blockSize() const { return blockSize_; }

    // The memo starting at block; "" for block 0. Throws runtime::Error
    // (Corruption, naming the file) when the block or its length lies outside
    // the file, or the block does not begin a memo (a known type and, for
    // type 0, a length).
    std::string read(std::uint32_t block) const;
    // Stores text, reusing the blocks of the memo at oldBlock when it fits in
    // them, else in new blocks at the end. Answers the block to store in the
    // record (0 for an empty text, which needs no block).
    std::uint32_t write(std::uint32_t oldBlock, std::string_view text);
    // Drops every memo: the file keeps only its header.
    void clear();
    // The digest of the table this file was packed together with (header
    // bytes 8-15, see docs/formats/fpt.md); 0 in a file that PACK did not write.
    std::uint64_t tableDigest() const;
    void setTableDigest(std::uint64_t digest);
    // Writes the new blocks held back (see takeAlone), then syncs.
    void sync() {
        flush();
        file_.sync();
    }
    // The file is the caller's alone (the memo of a table open exclusively,
    // a memo file being built): new blocks are taken without the allocation
    // lock, and held back to go out in large writes, when they fill
    // kHeldBytes and before anything reads or rewrites them. The caller
    // flushes them before it writes a record that points at them, so that
    // no record in the file ever points past what the memo file holds.
    void takeAlone() { alone_ = true; }
    void flush();
    static constexpr std::size_t kHeldBytes = 256 * 1024;
    // Gives back the blocks this writer took and did not fill, when they
    // still end the allocated blocks (nobody took blocks after them). For
    // the opener closing the file.
    void releaseReserve();
    // The blocks a shared writer takes at a time.
    static constexpr std::size_t kReserveBytes = 4096;

private:
    FptFile(OsFile file, std::uint32_t blockSize) : file_(std::move(file)), blockSize_(blockSize) {}
    void mapHeader();
    std::uint32_t readNextFree() const;
    void writeNextFree(std::uint32_t next);
    // Writes a memo (its block header and text, textSize bytes of text) in
    // new blocks at the end of the file; answers the first. The caller has
    // the file alone.
    std::uint32_t writeAtEnd(std::string& data, std::size_t textSize);
    // Writes a memo in the blocks this shared writer took (taking more
    // first when they are too few); answers the first.
    std::uint32_t writeInReserve(std::string& data, std::size_t textSize);
    // Takes a run of at least `blocks` blocks under the allocation lock.
    void reserve(std::uint32_t blocks);
    // Blocks that a memo of n bytes takes (block header included).
    std::uint32_t blocksFor(std::uint64_t n) const;
    // Data length (and type) of the memo at block, or false when the block is
    // unusable.
    bool blockLength(std::uint32_t block, std::uint32_t& length,
                     std::uint32_t* type = nullptr) const;
    [[noreturn]] void damaged(const std::string& what) const;

    // The text of a dBase III memo at block.
    std::string readDbaseIII(std::uint32_t block) const;
    [[noreturn]] void readOnlyFormat(const char* operation) const;

    OsFile file_;
    std::uint32_t blockSize_;
    bool dbaseIII_ = false;
    SharedWords nextFreeWord_;  // header bytes 0-3, where the disk is local
    bool alone_ = false;
    // New blocks held back, from block heldFirst_ on; reads take them from
    // here.
    std::string held_;
    std::uint32_t heldFirst_ = 0;
    // The blocks taken and not filled yet (shared writers): from
    // reserveNext_ up to reserveEnd_.
    std::uint32_t reserveNext_ = 0;
    std::uint32_t reserveEnd_ = 0;
};

}  // namespace vyr::dbf
