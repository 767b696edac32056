#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dbf/cdx_node.h"
#include "dbf/os_file.h"

namespace vyr::dbf {

// Page access for one compound index file: the file header (directory root,
// free-page list, change counter), a bounded LRU cache of decoded nodes with
// write-back of dirty ones, and page allocation. Offsets handed to it are
// checked against the file before any read, so a damaged pointer gives
// runtime::Error (Corruption) and never a read elsewhere.
class CdxPager {
public:
    CdxPager(OsFile file, bool readOnly, std::size_t capacityPages);

    const std::string& fileName() const { return fileName_; }
    bool readOnly() const { return readOnly_; }
    OsFile& file() { return file_; }

    // Reads and checks the file header (signature, directory root, size).
    void readHeader();
    std::uint32_t directoryRoot() const { return directoryRoot_; }
    void setDirectoryRoot(std::uint32_t root);
    int directoryKeyLength() const { return directoryKeyLength_; }
    // True when the change counter on disk differs from the one last seen.
    bool changedOnDisk();
    std::uint64_t fileEnd() const { return fileEnd_; }
    // Throws Corruption unless a whole page at 'offset' lies inside the file
    // past the header.
    void checkPage(std::uint64_t offset, std::string_view what) const;

    std::shared_ptr<const CdxNode> node(std::uint32_t offset, int keyLen, char fill);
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
    // Notes a change written directly (tag headers, built pages).
    void noteChange() { changed_ = true; }

    // True when something was changed and not yet flushed.
    bool hasChanges() const { return changed_ || dirtyCount_ > 0; }
    // Forgets every cached node; requires no dirty pages.
    void dropCache();
    // Writes the dirty pages and, when anything changed, the header with the
    // change counter bumped.
    void flush();

private:
    struct Slot {
        std::shared_ptr<CdxNode> node;
        bool dirty = false;
        std::list<std::uint32_t>::iterator lru;
    };
    Slot& slot(std::uint32_t offset, int keyLen, char fill);
    void touch(Slot& s);
    void evict();
    std::uint32_t allocate();
    std::uint32_t readFreeLink(std::uint32_t offset);

    OsFile file_;
    std::string fileName_;
    bool readOnly_;
    std::size_t capacity_;
    std::uint32_t directoryRoot_ = kCdxNoPage;
    std::uint32_t freeHead_ = kCdxNoPage;
    std::uint32_t counter_ = 0;
    int directoryKeyLength_ = 10;
    std::uint64_t fileEnd_ = 0;
    bool changed_ = false;
    std::size_t dirtyCount_ = 0;
    std::unordered_map<std::uint32_t, Slot> cache_;
    std::list<std::uint32_t> lru_;  // most recently used first
};

}  // namespace vyr::dbf
