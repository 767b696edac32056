#include "dbf/cdx_pager.h"

#include <algorithm>
#include <vector>

#include "dbf/cdx_error.h"

namespace vyr::dbf {

namespace {

constexpr std::uint64_t kHeaderSize = 1024;

std::uint32_t le32(const char* p) {
    return std::uint32_t(std::uint8_t(p[0])) | std::uint32_t(std::uint8_t(p[1])) << 8 |
           std::uint32_t(std::uint8_t(p[2])) << 16 | std::uint32_t(std::uint8_t(p[3])) << 24;
}
void putLe32(char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

CdxPager::CdxPager(OsFile file, bool readOnly, std::size_t capacityPages)
    : file_(std::move(file)),
      fileName_(file_.path().string()),
      readOnly_(readOnly),
      capacity_(std::max<std::size_t>(capacityPages, 16)) {}

void CdxPager::readHeader() {
    const std::uint64_t size = file_.size();
    if (size < kHeaderSize + kCdxPageSize)
        throwCdxCorrupt(fileName_, "file too short for a compound index");
    char h[16];
    file_.readExact(0, h, sizeof h);
    const int keyLength = std::uint8_t(h[12]) | std::uint8_t(h[13]) << 8;
    if ((std::uint8_t(h[14]) & 0x60) != 0x60 || keyLength < 1 || keyLength > kCdxMaxKeyLength)
        throwCdxCorrupt(fileName_, "bad signature (not a compound index)");
    fileEnd_ = (size + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
    directoryKeyLength_ = keyLength;
    directoryRoot_ = le32(h);
    freeHead_ = le32(h + 4);
    counter_ = le32(h + 8);
    checkPage(directoryRoot_, "tag directory root");
}

void CdxPager::setDirectoryRoot(std::uint32_t root) {
    directoryRoot_ = root;
    changed_ = true;
}

bool CdxPager::changedOnDisk() {
    char c[4];
    file_.readExact(8, c, 4);
    return le32(c) != counter_;
}

void CdxPager::checkPage(std::uint64_t offset, std::string_view what) const {
    if (offset % kCdxPageSize != 0 || offset < kHeaderSize || offset + kCdxPageSize > fileEnd_)
        throwCdxCorrupt(fileName_, std::string(what) + " points outside the file (offset " +
                                       std::to_string(offset) + ")");
}

void CdxPager::touch(Slot& s) { lru_.splice(lru_.begin(), lru_, s.lru); }

CdxPager::Slot& CdxPager::slot(std::uint32_t offset, int keyLen, char fill) {
    auto it = cache_.find(offset);
    if (it != cache_.end()) {
        if (it->second.node->keyLen != keyLen || it->second.node->fill != fill)
            throwCdxCorrupt(fileName_,
                            "node at offset " + std::to_string(offset) + " shared by two trees");
        touch(it->second);
        return it->second;
    }
    checkPage(offset, "node pointer");
    char page[kCdxPageSize];
    file_.readExact(offset, page, sizeof page);
    auto node = std::make_shared<CdxNode>(cdxDecode(page, offset, keyLen, fill, fileName_));
    evict();
    lru_.push_front(offset);
    Slot& s = cache_[offset];
    s.node = std::move(node);
    s.lru = lru_.begin();
    return s;
}

void CdxPager::evict() {
    while (cache_.size() >= capacity_ && !lru_.empty()) {
        const std::uint32_t victim = lru_.back();
        auto it = cache_.find(victim);
        if (it->second.dirty) {
            file_.writeAt(victim, cdxEncode(*it->second.node));
            --dirtyCount_;
        }
        lru_.pop_back();
        cache_.erase(it);
    }
}

std::shared_ptr<const CdxNode> CdxPager::node(std::uint32_t offset, int keyLen, char fill) {
    return slot(offset, keyLen, fill).node;
}

std::shared_ptr<CdxNode> CdxPager::mutableNode(std::uint32_t offset, int keyLen, char fill) {
    Slot& s = slot(offset, keyLen, fill);
    // Cursors keep the node they stand on; they must go on seeing it unchanged.
    if (s.node.use_count() > 1) s.node = std::make_shared<CdxNode>(*s.node);
    return s.node;
}

std::shared_ptr<CdxNode> CdxPager::newNode(bool leaf, int keyLen, char fill) {
    auto node = std::make_shared<CdxNode>();
    node->self = allocate();
    node->leaf = leaf;
    node->keyLen = keyLen;
    node->fill = fill;
    markDirty(node);
    return node;
}

void CdxPager::markDirty(const std::shared_ptr<CdxNode>& node) {
    changed_ = true;
    auto it = cache_.find(node->self);
    if (it == cache_.end()) {
        evict();
        lru_.push_front(node->self);
        Slot& s = cache_[node->self];
        s.lru = lru_.begin();
        it = cache_.find(node->self);
    } else {
        touch(it->second);
    }
    it->second.node = node;
    if (!it->second.dirty) {
        it->second.dirty = true;
        ++dirtyCount_;
    }
}

std::uint32_t CdxPager::readFreeLink(std::uint32_t offset) {
    char c[4];
    file_.readExact(offset, c, 4);
    return le32(c);
}

std::uint32_t CdxPager::allocate() {
    auto usable = [&](std::uint32_t off) {
        return off % kCdxPageSize == 0 && off >= kHeaderSize && off + kCdxPageSize <= fileEnd_ &&
               !cache_.contains(off);
    };
    // A free list that points anywhere odd is abandoned rather than trusted:
    // handing out a page in use would overwrite good data.
    if (freeHead_ != kCdxNoPage && usable(freeHead_)) {
        const std::uint32_t page = freeHead_;
        const std::uint32_t next = readFreeLink(page);
        freeHead_ = usable(next) ? next : kCdxNoPage;
        changed_ = true;
        return page;
    }
    freeHead_ = kCdxNoPage;
    return allocateAtEnd(1);
}

std::uint32_t CdxPager::allocateAtEnd(std::uint32_t pages) {
    const std::uint64_t offset = fileEnd_;
    if (offset + std::uint64_t(pages) * kCdxPageSize >= kCdxNoPage)
        throwCdxMisuse(fileName_, "write index", "the index file is full", false);
    fileEnd_ += std::uint64_t(pages) * kCdxPageSize;
    changed_ = true;
    return std::uint32_t(offset);
}

void CdxPager::release(std::uint32_t offset) {
    auto it = cache_.find(offset);
    if (it != cache_.end()) {
        if (it->second.dirty) --dirtyCount_;
        lru_.erase(it->second.lru);
        cache_.erase(it);
    }
    std::string page(kCdxPageSize, '\0');
    putLe32(page.data(), freeHead_);
    file_.writeAt(offset, page);
    freeHead_ = offset;
    changed_ = true;
}

void CdxPager::dropCache() {
    cache_.clear();
    lru_.clear();
    dirtyCount_ = 0;
}

void CdxPager::flush() {
    if (!changed_) return;
    std::vector<std::uint32_t> dirty;
    for (auto& [offset, s] : cache_)
        if (s.dirty) dirty.push_back(offset);
    std::sort(dirty.begin(), dirty.end());
    // Neighbouring pages go out in one write.
    std::string run;
    std::uint32_t runStart = 0;
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        Slot& s = cache_[dirty[i]];
        if (run.empty()) runStart = dirty[i];
        run += cdxEncode(*s.node);
        s.dirty = false;
        if (i + 1 == dirty.size() || dirty[i + 1] != dirty[i] + kCdxPageSize) {
            file_.writeAt(runStart, run);
            run.clear();
        }
    }
    dirtyCount_ = 0;
    // Pages allocated but never written still belong to the file.
    if (file_.size() < fileEnd_) file_.truncate(fileEnd_);
    ++counter_;
    char h[12];
    putLe32(h, directoryRoot_);
    putLe32(h + 4, freeHead_);
    putLe32(h + 8, counter_);
    file_.writeAt(0, std::string_view(h, sizeof h));
    changed_ = false;
}

}  // namespace vyr::dbf
