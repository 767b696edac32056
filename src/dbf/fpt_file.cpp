/*
 * Stores and fetches memo texts by block number, keeping the next free block in the first four
 * header bytes. A write rewrites the old blocks when the text fits. Otherwise it takes new blocks
 * by one of two routes: an exclusive owner appends to a buffer in memory that flush() writes out,
 * while a shared writer fills a run of blocks claimed under a file lock. Reads look in the buffer
 * first, then in the file. dBase III files take a separate path, which reads up to an end mark and
 * refuses write() and clear().
 */
#include "dbf/fpt_file.h"

#include <algorithm>
#include <cstring>

#include "dbf/byte_order.h"
#include "runtime/codepage.h"
#include "runtime/error.h"

namespace vyr::dbf {

using runtime::Error;
using runtime::GenCode;

namespace {
constexpr std::uint64_t kHeaderSize = 512;
// Allocation lock: one byte far beyond any memo data.
constexpr std::uint64_t kAllocLockOffset = 0x7FFFFFF0;
// The block size of dBase III memo files.
constexpr std::uint32_t kDbaseIIIBlock = 512;
}  // namespace

FptFile FptFile::create(OsFile f, std::uint32_t blockSize) {
    std::string header(kHeaderSize, '\0');
    // Rounds up, so no memo block overlaps the header: 64-byte blocks give 575 / 64 = 8, 1024-byte
    // blocks give 1535 / 1024 = 1.
    std::uint32_t firstFree = static_cast<std::uint32_t>((kHeaderSize + blockSize - 1) / blockSize);
    putBe32(header.data(), firstFree);
    header[6] = static_cast<char>((blockSize >> 8) & 0xFF);
    header[7] = static_cast<char>(blockSize & 0xFF);
    f.writeAt(0, header);
    FptFile result(std::move(f), blockSize);
    result.mapHeader();
    return result;
}

FptFile FptFile::open(const std::filesystem::path& path, bool readOnly) {
    OsFile f = OsFile::open(path, readOnly ? OsFile::Mode::ReadOnly : OsFile::Mode::ReadWrite);
    char header[8];
    if (f.readAt(0, header, sizeof header) != sizeof header) {
        // Built only so that damaged() can name the file; the call throws, so the block size given
        // here is never used.
        FptFile broken(std::move(f), kDefaultBlockSize);
        broken.damaged(runtime::w1252("el fichero de memos es más corto que su cabecera"));
    }
    std::uint32_t blockSize =
        (static_cast<unsigned char>(header[6]) << 8) | static_cast<unsigned char>(header[7]);
    FptFile result(std::move(f), blockSize);
    // Checked before any method divides by the block size.
    if (blockSize == 0) result.damaged(runtime::w1252("el tamaño de bloque de los memos es 0"));
    // A read-only opener stays unmapped, and readNextFree() then reads the header from the file.
    if (!readOnly) result.mapHeader();
    return result;
}

FptFile FptFile::openDbaseIII(const std::filesystem::path& path) {
    FptFile result(OsFile::open(path, OsFile::Mode::ReadOnly), kDbaseIIIBlock);
    result.dbaseIII_ = true;
    if (result.file_.size() < kHeaderSize)
        result.damaged(runtime::w1252("el fichero de memos es más corto que su cabecera"));
    return result;
}

void FptFile::readOnlyFormat(const char* operation) const {
    Error::Fields f;
    f.genCode = GenCode::ReadOnly;
    f.subsystem = "DBFCDX";
    f.operation = operation;
    f.description = "los ficheros de memos de dBase III son solo de lectura";
    f.fileName = file_.path().string();
    throw Error(f);
}

std::string FptFile::readDbaseIII(std::uint32_t block) const {
    // Block 0 is the header.
    const std::uint64_t start = std::uint64_t(block) * kDbaseIIIBlock;
    if (start >= file_.size())
        damaged("el puntero de memo " + std::to_string(block) +
                runtime::w1252(" está fuera del fichero"));
    std::string text;
    char chunk[kDbaseIIIBlock];
    for (std::uint64_t at = start;;) {
        const std::size_t n = file_.readAt(at, chunk, sizeof chunk);
        // The mark may lie in any chunk, so each is searched only over the n bytes really read.
        // With n = 0 nothing is found and the short read ends the loop.
        const char* end = static_cast<const char*>(std::memchr(chunk, 0x1A, n));
        text.append(chunk, end ? static_cast<std::size_t>(end - chunk) : n);
        // A memo cut by the end of the file keeps what it holds.
        if (end || n < sizeof chunk) return text;
        at += n;
    }
}

void FptFile::mapHeader() { nextFreeWord_ = SharedWords::map(file_, 4, true); }

void FptFile::damaged(const std::string& what) const {
    Error::Fields f;
    f.genCode = GenCode::Corruption;
    f.subsystem = "DBFCDX";
    f.operation = "memo";
    f.description = what;
    f.fileName = file_.path().string();
    throw Error(f);
}

// Counts the 8-byte block header and rounds up. With 64-byte blocks, 56 bytes of text take 127 /
// 64 = 1 block and 57 take 128 / 64 = 2.
std::uint32_t FptFile::blocksFor(std::uint64_t n) const {
    return static_cast<std::uint32_t>((n + 8 + blockSize_ - 1) / blockSize_);
}

// The mapped word holds the big-endian number: its little-endian reading
// swapped.
std::uint32_t FptFile::readNextFree() const {
    if (nextFreeWord_.mapped()) return __builtin_bswap32(nextFreeWord_.load(0));
    char b[4];
    file_.readExact(0, b, 4);
    return be32(b);
}

void FptFile::writeNextFree(std::uint32_t next) {
    if (nextFreeWord_.mapped()) return nextFreeWord_.store(0, __builtin_bswap32(next));
    char b[4];
    putBe32(b, next);
    file_.writeAt(0, std::string_view(b, 4));
}

bool FptFile::blockLength(std::uint32_t block, std::uint32_t& length, std::uint32_t* type) const {
    const std::uint64_t firstBlock = (kHeaderSize + blockSize_ - 1) / blockSize_;
    // A smaller number would point into the header, whose bytes could pass for a block header.
    if (block < firstBlock) return false;
    std::uint64_t offset = std::uint64_t(block) * blockSize_;
    char head[8];
    if (file_.readAt(offset, head, 8) != 8) return false;
    length = be32(head + 4);
    if (type) *type = be32(head);
    // The sum is made in 64 bits, so a huge damaged length cannot wrap round and seem to fit.
    return offset + 8 + length <= file_.size();
}

void FptFile::flush() {
    if (held_.empty()) return;
    file_.writeAt(std::uint64_t(heldFirst_) * blockSize_, held_);
    // Cleared only after the write: if that throws, the memos are still held and readable.
    held_.clear();
}

std::string FptFile::read(std::uint32_t block) const {
    if (block == 0) return {};
    if (dbaseIII_) return readDbaseIII(block);
    std::uint32_t length = 0, type = 0;
    // Blocks from heldFirst_ on are not in the file yet, so they must come from the buffer.
    if (!held_.empty() && block >= heldFirst_) {
        const std::uint64_t at = std::uint64_t(block - heldFirst_) * blockSize_;
        if (at + 8 > held_.size())
            damaged("el puntero de memo " + std::to_string(block) +
                    runtime::w1252(" está fuera del fichero"));
        type = be32(held_.data() + at);
        length = be32(held_.data() + at + 4);
        // Held blocks all come from write(), which stores type 1 only; another value means the
        // number points inside a memo.
        if (type != 1 || at + 8 + length > held_.size())
            damaged("el puntero de memo " + std::to_string(block) +
                    " no lleva al principio de un memo");
        return held_.substr(at + 8, length);
    }
    if (!blockLength(block, length, &type))
        damaged("el puntero de memo " + std::to_string(block) +
                runtime::w1252(" está fuera del fichero"));
    // Types 0 (picture), 1 (text) and 2 (object) are all there is; a block of
    // zeros is the padding after a memo or space never written, not a memo.
    if (type > 2 || (type == 0 && length == 0))
        damaged("el puntero de memo " + std::to_string(block) +
                " no lleva al principio de un memo");
    // The length was checked against the file's size above, so a damaged one cannot ask for more
    // memory than the file has bytes.
    std::string text(length, '\0');
    file_.readExact(std::uint64_t(block) * blockSize_ + 8, text.data(), length);
    return text;
}

std::uint32_t FptFile::write(std::uint32_t oldBlock, std::string_view text) {
    if (dbaseIII_) readOnlyFormat("memo");
    if (text.empty()) return 0;
    std::string data(8, '\0');
    putBe32(data.data(), 1);
    putBe32(data.data() + 4, static_cast<std::uint32_t>(text.size()));
    data.append(text);

    std::uint32_t oldLength = 0;
    // The old memo may exist only in the buffer; blockLength() and the rewrite below work on the
    // file, so it has to be there first.
    if (oldBlock != 0 && !held_.empty() && oldBlock >= heldFirst_) flush();
    // With 64-byte blocks, a memo of 100 bytes has 2 blocks and can be replaced by up to 120
    // bytes; 121 need a third. Only the current length counts: once shortened to one block, a memo
    // no longer gets its second one back.
    if (oldBlock != 0 && blockLength(oldBlock, oldLength) &&
        blocksFor(text.size()) <= blocksFor(oldLength)) {
        file_.writeAt(std::uint64_t(oldBlock) * blockSize_, data);
        return oldBlock;
    }
    // New blocks go at the end.
    if (alone_) return writeAtEnd(data, text.size());
    return writeInReserve(data, text.size());
}

std::uint32_t FptFile::writeInReserve(std::string& data, std::size_t textSize) {
    const std::uint32_t blocks = blocksFor(textSize);
    // Both ends start at 0, so the first memo always takes a run. The difference is unsigned and
    // relies on reserveNext_ never passing reserveEnd_.
    if (reserveEnd_ - reserveNext_ < blocks) reserve(blocks);
    // Padding to whole blocks keeps a file that ends with this memo on a block boundary.
    data.resize(std::uint64_t(blocks) * blockSize_, '\0');
    const std::uint32_t block = reserveNext_;
    file_.writeAt(std::uint64_t(block) * blockSize_, data);
    reserveNext_ += blocks;
    return block;
}

void FptFile::reserve(std::uint32_t blocks) {
    // With 64-byte blocks a run is 4096 / 64 = 64 blocks, but a memo of 10000 bytes needs 157 and
    // gets a run of that size.
    const std::uint32_t run =
        std::max(blocks, std::uint32_t((kReserveBytes + blockSize_ - 1) / blockSize_));
    // The lock keeps two writers from taking the same run.
    file_.lockWait(OsFile::LockKind::Exclusive, kAllocLockOffset, 1);
    try {
        const std::uint32_t next = readNextFree();
        // Nobody took blocks since the last run: the new one goes on from
        // what is left of it. Never below the file's end, whatever the
        // header says.
        const std::uint64_t endBlock = (file_.size() + blockSize_ - 1) / blockSize_;
        // Say this writer holds 160 to 164 and needs 10. If the header still says 164, the new run
        // starts at 160; if another writer moved it to 228, the run starts there and the four
        // blocks are left unused.
        const std::uint32_t from = reserveEnd_ != 0 && next == reserveEnd_ ? reserveNext_ : next;
        const std::uint32_t first = std::uint32_t(std::max<std::uint64_t>(from, endBlock));
        writeNextFree(first + run);
        reserveNext_ = first;
        reserveEnd_ = first + run;
    } catch (...) {
        // Released on the failure path too, or other writers would keep waiting for it.
        file_.unlock(kAllocLockOffset, 1);
        throw;
    }
    file_.unlock(kAllocLockOffset, 1);
}

void FptFile::releaseReserve() {
    if (reserveNext_ == reserveEnd_) return;
    file_.lockWait(OsFile::LockKind::Exclusive, kAllocLockOffset, 1);
    try {
        // Another number means someone took blocks after this run, and lowering it would hand
        // theirs out again.
        if (readNextFree() == reserveEnd_) writeNextFree(reserveNext_);
    } catch (...) {
        file_.unlock(kAllocLockOffset, 1);
        throw;
    }
    file_.unlock(kAllocLockOffset, 1);
    // Forgets the run, so a later write() has to reserve afresh instead of using blocks given
    // back.
    reserveNext_ = reserveEnd_ = 0;
}

std::uint32_t FptFile::writeAtEnd(std::string& data, std::size_t textSize) {
    data.resize(std::uint64_t(blocksFor(textSize)) * blockSize_, '\0');
    std::uint32_t block;
    if (!held_.empty()) {
        // Right after those held: the header already counts them.
        block = heldFirst_ + std::uint32_t(held_.size() / blockSize_);
    } else {
        block = readNextFree();
        const std::uint64_t endBlock = (file_.size() + blockSize_ - 1) / blockSize_;
        if (block < endBlock) block = static_cast<std::uint32_t>(endBlock);
    }
    if (alone_) {
        // Must come before the append, while held_ is still empty.
        if (held_.empty()) heldFirst_ = block;
        held_ += data;
    } else {
        file_.writeAt(std::uint64_t(block) * blockSize_, data);
    }
    // The header moves on at once, even while the memo is only held; until flush() it can count
    // blocks beyond the file's end.
    writeNextFree(block + blocksFor(textSize));
    if (held_.size() >= kHeldBytes) flush();
    return block;
}

std::uint64_t FptFile::tableDigest() const {
    char b[8];
    file_.readExact(8, b, 8);
    return (std::uint64_t(be32(b)) << 32) | be32(b + 4);
}

void FptFile::setTableDigest(std::uint64_t digest) {
    char b[8];
    putBe32(b, static_cast<std::uint32_t>(digest >> 32));
    putBe32(b + 4, static_cast<std::uint32_t>(digest));
    file_.writeAt(8, std::string_view(b, 8));
}

void FptFile::clear() {
    if (dbaseIII_) readOnlyFormat("ZAP");
    // Memos still held would otherwise be written back by a later flush().
    held_.clear();
    // A run from before the truncation would place the next memo far past the new end.
    reserveNext_ = reserveEnd_ = 0;
    // Keeps the header's other bytes, among them the block size and the table digest; only the
    // next free block is reset below.
    file_.truncate(kHeaderSize);
    writeNextFree(static_cast<std::uint32_t>((kHeaderSize + blockSize_ - 1) / blockSize_));
}
}  // namespace vyr::dbf
