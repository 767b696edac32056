#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbf/cdx_node.h"
#include "dbf/mapped_pages.h"
#include "dbf/os_file.h"
#include "dbf/shared_words.h"

namespace vyr::dbf {

// Page access for one compound index file: the file header (directory root,
// free-page list, change counter), a cache of decoded nodes bounded by their
// number and by the memory they take, with write-back of dirty ones, and page
// allocation. Offsets handed to it are
// checked against the file before any read, so a damaged pointer gives
// runtime::Error (Corruption) and never a read elsewhere.
class CdxPager {
public:
    // At most capacityPages decoded nodes are cached, taking at most about
    // capacityBytes of memory.
    CdxPager(OsFile file, bool readOnly, std::size_t capacityPages, std::size_t capacityBytes);
    ~CdxPager();
    CdxPager(const CdxPager&) = delete;
    CdxPager& operator=(const CdxPager&) = delete;
    // The memory the cached nodes of every pager of the process take.
    static std::size_t processBytes();

    const std::string& fileName() const { return fileName_; }
    bool readOnly() const { return readOnly_; }
    OsFile& file() { return file_; }

    // Reads and checks the file header (signature, directory root, size).
    void readHeader();
    // From now on pages are written through a shared mapping of the file
    // where the disk is local (MappedPages): a shared writer writes the
    // pages of every change at once, and a memory copy costs a fraction of
    // a write call. The file is made long enough for new pages before they
    // are copied in.
    void mapPages();
    std::uint32_t directoryRoot() const { return directoryRoot_; }
    void setDirectoryRoot(std::uint32_t root);
    int directoryKeyLength() const { return directoryKeyLength_; }
    // Reads the change counter and the unfinished mark from disk (one read):
    // true when the counter differs from the one last seen.
    bool changedOnDisk();
    // After changedOnDisk() found another process's changes, with nothing
    // of ours unwritten: forgets the cached pages those changes wrote, as
    // the header's change log names them, and takes the new header fields.
    // False (nothing forgotten) when the log does not name them all (a
    // change of tags or roots, too many pages, changes of other engines, or
    // more changes than the log keeps): the caller then drops everything.
    bool forgetForeignPages();
    // The unfinished mark as last read from disk: set by a writer before its
    // first write and cleared by its last one, so a mark found set by someone
    // holding the index lock means a writer stopped half-way.
    bool unfinishedOnDisk() const { return unfinishedOnDisk_; }
    // Reads without the index lock (only where the header is shared through
    // memory): possible while the file shows no change since this pager read
    // it and no writer at work. Meanwhile every page read from the file is
    // checked the same way and throws CdxStaleRead when a writer came.
    bool beginLockFree();
    void endLockFree() { lockFree_ = false; }
    // Whether reads without the index lock can ever be made here (the
    // header is shared through memory).
    bool lockFreePossible() const { return shared_.mapped(); }
    // Still no change since this pager read the file, and no writer at work.
    bool quiet() const;
    // Writes the mark at once (when this pager has not already), before any
    // change of the caller reaches the file.
    void markUnfinished();
    // The next flush clears the mark (and writes the header even when no page
    // changed).
    void markFinished();
    bool unfinished() const { return unfinished_; }
    std::uint64_t fileEnd() const { return fileEnd_; }
    // Throws Corruption unless a whole page at 'offset' lies inside the file
    // past the header.
    void checkPage(std::uint64_t offset, std::string_view what) const;

    std::shared_ptr<const CdxNode> node(std::uint32_t offset, int keyLen, char fill);
    // The same without a share of it, for a look that ends before the next
    // call to the pager (which may evict it).
    const CdxNode& peek(std::uint32_t offset, int keyLen, char fill) {
        return *slot(offset, keyLen, fill).node;
    }
    // The cached node for changing: a private copy when cursors still share
    // it. Call markDirty once changed.
    std::shared_ptr<CdxNode> mutableNode(std::uint32_t offset, int keyLen, char fill);
    // A new empty node on a newly allocated page, already dirty.
    std::shared_ptr<CdxNode> newNode(bool leaf, int keyLen, char fill);
    void markDirty(const std::shared_ptr<CdxNode>& node);
    // Puts a page on the free list (its cached node is discarded).
    void release(std::uint32_t offset);
    // Reserves 'pages' consecutive new pages at the end of the file.
    std::uint32_t allocateAtEnd(std::uint32_t pages);
    // A page for a new node: the head of the free list when it is usable,
    // else a new page at the end of the file.
    std::uint32_t allocate();
    // Notes a change written directly (tag headers, roots, built pages):
    // other processes drop everything they cached when they find it.
    void noteChange() {
        changed_ = true;
        structural_ = true;
    }

    // True when something was changed and not yet flushed.
    bool hasChanges() const { return changed_ || dirtyCount_ > 0 || unfinished_; }
    // Forgets every cached node; requires no dirty pages.
    void dropCache();
    // After another process's changes that the change log does not name,
    // with nothing of ours unwritten: every cached node becomes suspect and
    // is used again only once the page is found to hold the bytes it was
    // decoded from (a digest of them), else decoded again. A writer taking
    // its turn after others appended (more changes than the log keeps)
    // then decodes only the pages they changed.
    void suspectCache();
    // Forgets every change not written yet (dirty pages included) and reads
    // the header again; a mark already written stays on disk.
    void abandonChanges();
    // Writes the dirty pages and, when anything changed, the header with the
    // change counter bumped.
    void flush();
    // Makes the file hold the bytes of `built` (a finished index file), in
    // place for the openers that keep it open: the pages first, then the
    // header with a change counter beyond the one on disk (so that each
    // opener drops what it cached) and the unfinished mark still set, which
    // is cleared last. Forgets everything cached here and reads it again.
    void replaceWith(const OsFile& built);

private:
    // The cache: slots found through an open-addressing table keyed by page
    // offset, and a clock sweep choosing which slot to reuse (a slot touched
    // since the last sweep gets another round).
    struct Slot {
        std::uint32_t offset = kCdxNoPage;  // kCdxNoPage: free
        bool dirty = false;
        bool referenced = false;
        std::uint32_t bytes = 0;   // the node's memory, as last counted
        std::uint32_t epoch = 0;   // the node holds the page as of this epoch
        std::uint64_t digest = 0;  // of the page's bytes the node holds, or kNoDigest
        std::shared_ptr<CdxNode> node;
    };
    static constexpr std::int32_t kEmpty = -1;
    static constexpr std::uint64_t kNoDigest = 0;  // not known (a page this pager wrote)
    Slot& slot(std::uint32_t offset, int keyLen, char fill);
    std::int32_t find(std::uint32_t offset) const;
    // The bytes of the page at offset as the file holds them: pages missed
    // near the one missed before (a walk along leaves written one after the
    // other) come from one read of the block around them, kept while the
    // file shows no change since and nothing of ours is unwritten.
    const char* pageBytes(std::uint32_t offset);
    // pageBytes checked against a writer's arrival in a lock-free read.
    const char* readPage(std::uint32_t offset);
    // The slot's node decoded from the page's bytes.
    void decodeInto(Slot& s, const char* page, int keyLen, char fill);
    void dropBlock() { blockStart_ = kNoBlock; }
    std::size_t home(std::uint32_t offset) const;
    // A free slot, holding 'offset', entered in the table; may evict.
    Slot& insert(std::uint32_t offset);
    // Counts the memory of the slot's node (after it was set or changed).
    void account(Slot& s);
    // Doubles the table once the slots fill half of it.
    void growTable();
    void evictOne();
    void erase(std::int32_t slotNumber);
    // The next page of the free list after the page at offset, or nothing
    // when the page does not look free (see allocate).
    bool readFreeLink(std::uint32_t offset, std::uint32_t& next);
    void writeHeaderFields();
    // The slot's node was written to its page, whose bytes are `page`.
    void wrote(Slot& s, const char* page);
    // Writes bytes at offset: through the page mapping below the length the
    // file is known to have, else with a write call.
    void putPages(std::uint64_t offset, std::string_view bytes);
    // Notes a page written, for the change log; writes this flush's entry.
    void noteWritten(std::uint32_t offset);
    void writeLogEntry();
    std::uint32_t headerWord(std::size_t offset) const;

    OsFile file_;
    SharedWords shared_;  // the header's words, where the disk is local
    MappedPages pages_;   // the whole file, once mapPages() mapped it
    // Bytes the file is known to hold: its size when the header was read,
    // the length another writer's change log gives (which it made the file
    // reach), or the length this pager gave it.
    std::uint64_t heldEnd_ = 0;
    bool lockFree_ = false;
    // Another process changed the file since this pager opened it.
    bool othersWrite_ = false;
    std::string fileName_;
    bool readOnly_;
    std::size_t capacity_;
    std::size_t capacityBytes_;
    std::size_t cachedBytes_ = 0;  // the memory of the cached nodes
    std::uint32_t directoryRoot_ = kCdxNoPage;
    std::uint32_t freeHead_ = kCdxNoPage;
    std::uint32_t counter_ = 0;
    std::string headerMiddle_;       // header bytes 12 up to the mark, as last read
    bool unfinished_ = false;        // the mark as this pager last wrote it
    bool unfinishedOnDisk_ = false;  // the mark as last read
    int directoryKeyLength_ = 10;
    std::uint64_t fileEnd_ = 0;
    bool changed_ = false;
    bool structural_ = false;  // noteChange since the last flush
    // Pages written since the last flush (in the change log when few).
    std::vector<std::uint32_t> written_;
    std::uint32_t diskCounter_ = 0;  // the counter changedOnDisk read
    std::uint32_t diskRoot_ = 0;     // and the root and free list beside it
    std::uint32_t diskFreeHead_ = 0;
    bool grown_ = false;  // pages allocated at the end since the last flush
    std::size_t dirtyCount_ = 0;
    // Slot numbers made dirty since the last flush (an evicted slot taken
    // again may appear twice, or no longer be dirty).
    std::vector<std::int32_t> dirtySlots_;
    std::vector<Slot> slots_;              // at most capacity_
    std::vector<std::int32_t> freeSlots_;  // slot numbers of free slots
    std::vector<std::int32_t> table_;      // slot numbers, or kEmpty
    std::size_t mask_ = 0;                 // table_.size() - 1
    std::size_t hand_ = 0;                 // the clock sweep's next slot
    std::uint32_t epoch_ = 0;              // bumped by suspectCache
    static constexpr std::uint64_t kBlockSize = 64 * 1024;
    static constexpr std::uint64_t kNoBlock = ~std::uint64_t(0);
    // Pages read together (see pageBytes): blockBytes_ of them hold what was
    // read. Allocated at the first block and never filled before a read.
    std::unique_ptr<char[]> block_;
    std::size_t blockBytes_ = 0;
    std::uint64_t blockStart_ = kNoBlock;
    std::uint32_t blockCounter_ = 0;       // the change counter they were read at
    std::uint64_t lastMiss_ = kNoBlock;    // the page pageBytes was last asked for
    std::uint32_t walkLeaf_ = kCdxNoPage;  // the leaf last decoded (see slot)
    char page_[kCdxPageSize];              // a page read alone
};

}  // namespace vyr::dbf
