#include "dbf/cdx_pager.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dbf/byte_order.h"
#include "dbf/cdx_error.h"
#include "runtime/codepage.h"

namespace vyr::dbf {

namespace {

constexpr std::uint64_t kHeaderSize = 1024;
// The unfinished mark sits in bytes of the file header the format leaves
// reserved and other engines leave zero (see docs/formats/cdx.md).
constexpr std::uint64_t kMarkOffset = 496;
constexpr std::uint64_t kCounterOffset = 8;
// The header up to the mark's end: a flush rewrites it whole (root, free
// list and counter changed, the bytes between as read, the mark).
constexpr std::size_t kHeaderFields = kMarkOffset + 4;
// The change log, in header bytes the format leaves reserved (see
// docs/formats/cdx.md): an entry per flush, at slot counter % kLogSlots,
// of five words (the counter, the counter xor kLogCheck, the file's end,
// the number of pages listed or kLogAll) and up to kLogPages page offsets.
constexpr std::size_t kLogOffset = 24;
constexpr std::size_t kLogSlots = 11;
constexpr std::size_t kLogPages = 6;
constexpr std::size_t kLogEntry = 16 + 4 * kLogPages;
constexpr std::uint32_t kLogCheck = 0x4C6F6721;
constexpr std::uint32_t kLogAll = 0xFFFFFFFF;
static_assert(kLogOffset + kLogSlots * kLogEntry <= kMarkOffset);
}  // namespace

namespace {
// The table's size on open: an index that stays small keeps a small table.
constexpr std::size_t kFirstTableSize = 256;

// A digest of a page's 512 bytes, telling a page changed since it was
// decoded from one left alone (xxHash64's rounds over two lanes).
std::uint64_t pageDigest(const char* page) {
    constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full;
    auto round = [](std::uint64_t acc, std::uint64_t word) {
        acc += word * k2;
        acc = (acc << 31) | (acc >> 33);
        return acc * k1;
    };
    std::uint64_t a = k1 + k2, b = k2;
    for (std::size_t i = 0; i < kCdxPageSize; i += 16) {
        std::uint64_t x, y;
        std::memcpy(&x, page + i, 8);
        std::memcpy(&y, page + i + 8, 8);
        a = round(a, x);
        b = round(b, y);
    }
    std::uint64_t h = a ^ ((b << 27) | (b >> 37));
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k1;
    return h ^ (h >> 32);
}

// The memory a decoded node takes: the object (with its shared count and
// the allocator's own words) and its arrays.
std::uint32_t nodeBytes(const CdxNode& n) {
    constexpr std::size_t kOverhead = sizeof(CdxNode) + 48;
    return std::uint32_t(kOverhead + n.keys.capacity() + n.raw.capacity() + n.trails.capacity() +
                         n.dups.capacity() +
                         sizeof(std::uint32_t) * (n.recnos.capacity() + n.children.capacity()));
}
}  // namespace

namespace {
std::size_t& processCachedBytes() {
    static std::size_t bytes = 0;
    return bytes;
}
}  // namespace

std::size_t CdxPager::processBytes() { return processCachedBytes(); }

CdxPager::~CdxPager() { processCachedBytes() -= cachedBytes_; }

CdxPager::CdxPager(OsFile file, bool readOnly, std::size_t capacityPages, std::size_t capacityBytes)
    : file_(std::move(file)),
      fileName_(file_.path().string()),
      readOnly_(readOnly),
      capacity_(std::max<std::size_t>(capacityPages, 16)),
      capacityBytes_(capacityBytes) {
    table_.assign(kFirstTableSize, kEmpty);
    mask_ = kFirstTableSize - 1;
    // Slots are handed out by reference: they never move.
    slots_.reserve(capacity_);
}

void CdxPager::readHeader() {
    const std::uint64_t size = file_.size();
    if (size < kHeaderSize + kCdxPageSize)
        throwCdxCorrupt(fileName_,
                        runtime::w1252("fichero demasiado corto para un índice compuesto"));
    char h[kHeaderFields];
    file_.readExact(0, h, sizeof h);
    const int keyLength = std::uint8_t(h[12]) | std::uint8_t(h[13]) << 8;
    if ((std::uint8_t(h[14]) & 0x60) != 0x60 || keyLength < 1 || keyLength > kCdxMaxKeyLength)
        throwCdxCorrupt(fileName_, runtime::w1252("firma errónea (no es un índice compuesto)"));
    fileEnd_ = (size + kCdxPageSize - 1) / kCdxPageSize * kCdxPageSize;
    heldEnd_ = size;
    directoryKeyLength_ = keyLength;
    directoryRoot_ = le32(h);
    freeHead_ = le32(h + 4);
    counter_ = le32(h + 8);
    headerMiddle_.assign(h + 12, h + kMarkOffset);
    unfinishedOnDisk_ = le32(h + kMarkOffset) != 0;
    unfinished_ = false;
    dropBlock();
    checkPage(directoryRoot_, runtime::w1252("raíz del directorio de etiquetas"));
    if (!shared_.mapped()) shared_ = SharedWords::map(file_, kHeaderFields, !readOnly_);
}

void CdxPager::mapPages() {
    // Pages written through the mapping must be seen by every other opener
    // at once, which the mapped header words promise as well.
    if (readOnly_ || !shared_.writable() || pages_.mapped()) return;
    pages_ = MappedPages::map(file_);
}

void CdxPager::putPages(std::uint64_t offset, std::string_view bytes) {
    if (pages_.mapped() && offset + bytes.size() <= heldEnd_) {
        file_.aboutToChange();
        pages_.write(offset, bytes);
        return;
    }
    file_.writeAt(offset, bytes);
}

void CdxPager::setDirectoryRoot(std::uint32_t root) {
    directoryRoot_ = root;
    noteChange();
}

bool CdxPager::changedOnDisk() {
    if (shared_.mapped()) {
        unfinishedOnDisk_ = shared_.load(kMarkOffset) != 0;
        diskCounter_ = shared_.load(kCounterOffset);
        if (diskCounter_ == counter_) return false;
        othersWrite_ = true;
        return true;
    }
    char h[kHeaderFields];
    file_.readExact(0, h, sizeof h);
    unfinishedOnDisk_ = le32(h + kMarkOffset) != 0;
    diskCounter_ = le32(h + kCounterOffset);
    if (diskCounter_ == counter_) return false;
    othersWrite_ = true;
    diskRoot_ = le32(h);
    diskFreeHead_ = le32(h + 4);
    // The log of the changes found, which our next header write keeps.
    headerMiddle_.assign(h + 12, h + kMarkOffset);
    return true;
}

std::uint32_t CdxPager::headerWord(std::size_t offset) const {
    if (shared_.mapped()) return shared_.load(offset);
    return le32(headerMiddle_.data() + (offset - 12));
}

bool CdxPager::forgetForeignPages() {
    const std::uint32_t behind = diskCounter_ - counter_;
    if (behind == 0 || behind > kLogSlots) return false;
    std::vector<std::uint32_t> pages;
    std::uint32_t end = 0;
    for (std::uint32_t c = counter_ + 1;; ++c) {
        const std::size_t at = kLogOffset + (c % kLogSlots) * kLogEntry;
        const std::uint32_t n = headerWord(at + 12);
        if (headerWord(at) != c || headerWord(at + 4) != (c ^ kLogCheck) || n > kLogPages)
            return false;
        end = headerWord(at + 8);
        for (std::uint32_t k = 0; k < n; ++k) pages.push_back(headerWord(at + 16 + 4 * k));
        if (c == diskCounter_) break;
    }
    if (end % kCdxPageSize != 0 || end < kHeaderSize + kCdxPageSize) return false;
    for (const std::uint32_t page : pages) {
        const std::int32_t n = find(page);
        if (n != kEmpty) erase(n);
    }
    directoryRoot_ = shared_.mapped() ? shared_.load(0) : diskRoot_;
    freeHead_ = shared_.mapped() ? shared_.load(4) : diskFreeHead_;
    counter_ = diskCounter_;
    fileEnd_ = end;
    heldEnd_ = end;
    return true;
}

void CdxPager::noteWritten(std::uint32_t offset) {
    if (structural_ || std::find(written_.begin(), written_.end(), offset) != written_.end())
        return;
    // Past the log's room every page is as good as changed.
    if (written_.size() == kLogPages) {
        structural_ = true;
        written_.clear();
        return;
    }
    written_.push_back(offset);
}

void CdxPager::writeLogEntry() {
    const std::size_t at = kLogOffset + (counter_ % kLogSlots) * kLogEntry;
    std::uint32_t words[kLogEntry / 4] = {counter_, counter_ ^ kLogCheck, std::uint32_t(fileEnd_),
                                          structural_ ? kLogAll : std::uint32_t(written_.size())};
    for (std::size_t k = 0; !structural_ && k < written_.size(); ++k) words[4 + k] = written_[k];
    written_.clear();
    structural_ = false;
    for (std::size_t k = 0; k < kLogEntry / 4; ++k) {
        if (shared_.writable())
            shared_.storeBefore(at + 4 * k, words[k]);  // the counter's store publishes them
        else
            putLe32(headerMiddle_.data() + (at - 12 + 4 * k), words[k]);
    }
}

bool CdxPager::quiet() const {
    // The mark first: a writer bumps the counter before clearing it.
    return shared_.mapped() && shared_.load(kMarkOffset) == 0 &&
           shared_.load(kCounterOffset) == counter_;
}

bool CdxPager::beginLockFree() {
    lockFree_ = !hasChanges() && quiet();
    return lockFree_;
}

void CdxPager::markUnfinished() {
    if (unfinished_) return;
    if (shared_.writable()) {
        shared_.store(kMarkOffset, 1);
        unfinished_ = true;
        return;
    }
    char m[4];
    putLe32(m, 1);
    file_.writeAt(kMarkOffset, std::string_view(m, sizeof m));
    unfinished_ = true;
}

void CdxPager::markFinished() {
    if (!unfinished_) return;
    unfinished_ = false;
    changed_ = true;
}

void CdxPager::checkPage(std::uint64_t offset, std::string_view what) const {
    if (offset % kCdxPageSize != 0 || offset < kHeaderSize || offset + kCdxPageSize > fileEnd_)
        throwCdxCorrupt(fileName_, std::string(what) +
                                       runtime::w1252(" apunta fuera del fichero (posición ") +
                                       std::to_string(offset) + ")");
}

std::size_t CdxPager::home(std::uint32_t offset) const {
    // Offsets are multiples of the page size: the page number, scrambled.
    return std::size_t((std::uint64_t(offset / kCdxPageSize) * 0x9E3779B97F4A7C15ull) >> 32) &
           mask_;
}

std::int32_t CdxPager::find(std::uint32_t offset) const {
    for (std::size_t i = home(offset);; i = (i + 1) & mask_) {
        const std::int32_t n = table_[i];
        if (n == kEmpty || slots_[std::size_t(n)].offset == offset) return n;
    }
}

CdxPager::Slot& CdxPager::slot(std::uint32_t offset, int keyLen, char fill) {
    const std::int32_t n = find(offset);
    if (n != kEmpty) {
        Slot& s = slots_[std::size_t(n)];
        if (s.epoch != epoch_) {
            // Cached before changes of others that nobody listed: kept when
            // the page still holds what it was decoded from, in the same
            // tree (another tag may have taken a page freed meanwhile).
            checkPage(offset, "puntero de nodo");
            const char* page = readPage(offset);
            if (s.digest == kNoDigest || pageDigest(page) != s.digest || s.node->keyLen != keyLen ||
                s.node->fill != fill)
                decodeInto(s, page, keyLen, fill);
            s.epoch = epoch_;
        }
        if (s.node->keyLen != keyLen || s.node->fill != fill)
            throwCdxCorrupt(fileName_, runtime::w1252("nodo de la posición ") +
                                           std::to_string(offset) +
                                           runtime::w1252(" compartido por dos árboles"));
        s.referenced = true;
        return s;
    }
    checkPage(offset, "puntero de nodo");
    const char* page = readPage(offset);
    auto node = std::make_shared<CdxNode>(cdxDecode(page, offset, keyLen, fill, fileName_));
    if (node->leaf) {
        // A walk from leaf to leaf (a scan in an order) rarely comes back to
        // the leaf it left: that one goes, rather than crowding out the
        // records the walk reads (they share one budget) and the pages seeks
        // come back to. Not while changes are under way: a writer may be
        // about to change it.
        if (walkLeaf_ != kCdxNoPage && (node->left == walkLeaf_ || node->right == walkLeaf_) &&
            !hasChanges()) {
            const std::int32_t left = find(walkLeaf_);
            if (left != kEmpty && !slots_[std::size_t(left)].dirty) erase(left);
        }
        walkLeaf_ = offset;
    }
    Slot& s = insert(offset);
    s.node = std::move(node);
    s.digest = pageDigest(page);
    account(s);
    return s;
}

const char* CdxPager::readPage(std::uint32_t offset) {
    const char* page = pageBytes(offset);
    if (lockFree_ && !quiet()) {
        // A writer came while we read: what was read may be half written.
        dropBlock();
        throw CdxStaleRead{};
    }
    return page;
}

void CdxPager::decodeInto(Slot& s, const char* page, int keyLen, char fill) {
    if (s.node.use_count() == 1) {
        // Nobody else holds the node: it takes the page again in the room
        // it has (a writer after others' changes decodes many pages again).
        try {
            cdxDecodeInto(*s.node, page, s.offset, keyLen, fill, fileName_);
        } catch (...) {
            // Whatever it holds now is decoded again at the next look.
            s.digest = kNoDigest;
            throw;
        }
    } else {
        // Cursors keep the node they stand on; the slot takes a new one.
        s.node = std::make_shared<CdxNode>(cdxDecode(page, s.offset, keyLen, fill, fileName_));
    }
    s.digest = pageDigest(page);
    account(s);
}

const char* CdxPager::pageBytes(std::uint32_t offset) {
    // A shared writer holding the index lock reads its pages where it writes
    // them: nobody shortens the file meanwhile. A lock-free read may meet a
    // repair that shortened it, which a read call reports and a touch of the
    // mapping past the end would not survive.
    if (pages_.mapped() && !lockFree_ && offset + kCdxPageSize <= heldEnd_)
        return pages_.at(offset);
    const bool settled = !hasChanges() && blockCounter_ == counter_;
    if (settled && blockStart_ != kNoBlock && offset >= blockStart_ &&
        offset + kCdxPageSize <= blockStart_ + blockBytes_)
        return block_.get() + (offset - blockStart_);
    const std::uint64_t previous = lastMiss_;
    lastMiss_ = offset;
    const bool near = previous != kNoBlock &&
                      (offset > previous ? offset - previous : previous - offset) < kBlockSize;
    if (near && !hasChanges()) {
        // Near the end of the file the block holds fewer pages: one read
        // call takes what is there (a second would only find the end), and
        // a page it does not hold whole is read alone below. A read that
        // fails leaves no block.
        dropBlock();
        if (!block_) block_ = std::make_unique_for_overwrite<char[]>(kBlockSize);
        const std::uint64_t start = offset - offset % kBlockSize;
        blockBytes_ = file_.readOnce(start, block_.get(), kBlockSize);
        blockStart_ = start;
        blockCounter_ = counter_;
        if (offset + kCdxPageSize <= blockStart_ + blockBytes_)
            return block_.get() + (offset - blockStart_);
        dropBlock();
    }
    file_.readExact(offset, page_, sizeof page_);
    return page_;
}

void CdxPager::account(Slot& s) {
    processCachedBytes() -= s.bytes;
    cachedBytes_ -= s.bytes;
    s.bytes = nodeBytes(*s.node);
    cachedBytes_ += s.bytes;
    processCachedBytes() += s.bytes;
}

void CdxPager::growTable() {
    // At most half full, so that probes stay short.
    const std::size_t live = slots_.size() - freeSlots_.size();
    if (2 * (live + 1) <= table_.size()) return;
    table_.assign(2 * table_.size(), kEmpty);
    mask_ = table_.size() - 1;
    for (std::size_t n = 0; n < slots_.size(); ++n) {
        if (slots_[n].offset == kCdxNoPage) continue;
        std::size_t i = home(slots_[n].offset);
        while (table_[i] != kEmpty) i = (i + 1) & mask_;
        table_[i] = std::int32_t(n);
    }
}

CdxPager::Slot& CdxPager::insert(std::uint32_t offset) {
    if (freeSlots_.empty() && slots_.size() >= capacity_) evictOne();
    while (cachedBytes_ > capacityBytes_ && slots_.size() > freeSlots_.size()) evictOne();
    growTable();
    std::int32_t n;
    if (!freeSlots_.empty()) {
        n = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        n = std::int32_t(slots_.size());
        slots_.emplace_back();
    }
    std::size_t i = home(offset);
    while (table_[i] != kEmpty) i = (i + 1) & mask_;
    table_[i] = n;
    Slot& s = slots_[std::size_t(n)];
    s.offset = offset;
    s.dirty = false;
    s.referenced = true;
    s.epoch = epoch_;
    return s;
}

void CdxPager::evictOne() {
    for (;;) {
        hand_ = hand_ + 1 < slots_.size() ? hand_ + 1 : 0;
        Slot& s = slots_[hand_];
        if (s.offset == kCdxNoPage) continue;
        if (s.referenced) {
            s.referenced = false;
            continue;
        }
        if (s.dirty) {
            std::string page;
            cdxEncode(*s.node, page);
            putPages(s.offset, page);
            noteWritten(s.offset);
        }
        erase(std::int32_t(hand_));
        return;
    }
}

void CdxPager::erase(std::int32_t n) {
    Slot& s = slots_[std::size_t(n)];
    if (s.dirty) --dirtyCount_;
    cachedBytes_ -= s.bytes;
    processCachedBytes() -= s.bytes;
    std::size_t i = home(s.offset);
    while (table_[i] != n) i = (i + 1) & mask_;
    // Later entries of the probe run move back into the hole, so that every
    // entry stays reachable from its home position.
    for (std::size_t j = (i + 1) & mask_; table_[j] != kEmpty; j = (j + 1) & mask_) {
        const std::size_t h = home(slots_[std::size_t(table_[j])].offset);
        const bool movable = i <= j ? (h <= i || h > j) : (h <= i && h > j);
        if (movable) {
            table_[i] = table_[j];
            i = j;
        }
    }
    table_[i] = kEmpty;
    s = Slot{};
    freeSlots_.push_back(n);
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
    const std::int32_t n = find(node->self);
    Slot& s = n != kEmpty ? slots_[std::size_t(n)] : insert(node->self);
    s.referenced = true;
    s.epoch = epoch_;
    s.node = node;
    account(s);
    if (!s.dirty) {
        s.dirty = true;
        ++dirtyCount_;
        if (dirtySlots_.size() >= 4 * capacity_) {
            // A long run between flushes (evictions write dirty pages): the
            // list is taken again from the cache so it stays bounded.
            dirtySlots_.clear();
            for (std::size_t i = 0; i < slots_.size(); ++i)
                if (slots_[i].dirty && &slots_[i] != &s) dirtySlots_.push_back(std::int32_t(i));
        }
        dirtySlots_.push_back(std::int32_t(&s - slots_.data()));
    }
}

bool CdxPager::readFreeLink(std::uint32_t offset, std::uint32_t& next) {
    // A released page holds its link and zeros. A page in use never does: a
    // node has its sibling pointers (never zero) at 4..11, a tag header its
    // key length at 12 and its key expression's first byte in the link's low
    // byte, which no page offset has.
    char page[kCdxPageSize];
    file_.readExact(offset, page, sizeof page);
    for (std::size_t i = 4; i < sizeof page; ++i)
        if (page[i] != 0) return false;
    next = le32(page);
    return next == kCdxNoPage || next % kCdxPageSize == 0;
}

std::uint32_t CdxPager::allocate() {
    auto usable = [&](std::uint32_t off) {
        if (off % kCdxPageSize != 0 || off < kHeaderSize || off + kCdxPageSize > fileEnd_)
            return false;
        const std::int32_t n = find(off);
        // A suspect node of a page another process freed since is forgotten;
        // a page whose node is in use here is not free.
        if (n != kEmpty && slots_[std::size_t(n)].epoch != epoch_ && !slots_[std::size_t(n)].dirty)
            erase(n);
        return find(off) == kEmpty;
    };
    // A free list that points anywhere odd, or at a page that does not look
    // released, is abandoned rather than trusted: handing out a page in use
    // would overwrite good data. Its pages stay unused until a rebuild.
    std::uint32_t next = kCdxNoPage;
    if (freeHead_ != kCdxNoPage && usable(freeHead_) && readFreeLink(freeHead_, next)) {
        const std::uint32_t page = freeHead_;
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
        throwCdxMisuse(fileName_, "write index", runtime::w1252("el fichero de índice está lleno"),
                       false);
    fileEnd_ += std::uint64_t(pages) * kCdxPageSize;
    changed_ = true;
    grown_ = true;
    return std::uint32_t(offset);
}

void CdxPager::release(std::uint32_t offset) {
    const std::int32_t n = find(offset);
    if (n != kEmpty) erase(n);
    std::string page(kCdxPageSize, '\0');
    putLe32(page.data(), freeHead_);
    putPages(offset, page);
    noteWritten(offset);
    freeHead_ = offset;
    changed_ = true;
}

void CdxPager::suspectCache() {
    ++epoch_;
    dropBlock();
}

void CdxPager::dropCache() {
    slots_.clear();
    freeSlots_.clear();
    std::fill(table_.begin(), table_.end(), kEmpty);
    processCachedBytes() -= cachedBytes_;
    cachedBytes_ = 0;
    dropBlock();
    hand_ = 0;
    dirtyCount_ = 0;
    dirtySlots_.clear();
}

void CdxPager::abandonChanges() {
    dropCache();
    changed_ = false;
    structural_ = false;
    written_.clear();
    unfinished_ = false;
    readHeader();
}

void CdxPager::flush() {
    if (!changed_) return;
    // The slots made dirty since the last flush, not the whole cache: a
    // shared table flushes after every record.
    std::vector<std::pair<std::uint32_t, Slot*>> dirty;
    dirty.reserve(dirtyCount_);
    for (const std::int32_t n : dirtySlots_) {
        Slot& s = slots_[std::size_t(n)];
        if (s.dirty) dirty.emplace_back(s.offset, &s);
    }
    dirtySlots_.clear();
    std::sort(dirty.begin(), dirty.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // A slot evicted and taken again was noted twice.
    dirty.erase(std::unique(dirty.begin(), dirty.end(),
                            [](const auto& a, const auto& b) { return a.first == b.first; }),
                dirty.end());
    // Neighbouring pages go out in one write. A page the mapping holds as
    // this pager last wrote it takes only its changed entries: a shared
    // table writes the same few leaves after every record, each changed by
    // one key.
    std::string run;
    std::uint32_t runStart = 0;
    std::uint64_t writtenEnd = 0;
    char patched[kCdxPageSize];
    for (std::size_t i = 0; i < dirty.size(); ++i) {
        Slot& s = *dirty[i].second;
        const std::uint32_t offset = dirty[i].first;
        CdxNode& node = *s.node;
        const bool inMapping = pages_.mapped() && offset + kCdxPageSize <= heldEnd_;
        CdxPageChange change;
        if (run.empty() && inMapping && node.unwrittenFrom >= 0 &&
            cdxEncodeChanges(node, patched, change)) {
            putPages(offset, std::string_view(patched, change.headerEnd));
            putPages(offset + change.from,
                     std::string_view(patched + change.from, change.to - change.from));
            wrote(s, pages_.at(offset));
            continue;
        }
        if (run.empty()) runStart = offset;
        cdxEncode(node, run);
        wrote(s, run.data() + (run.size() - kCdxPageSize));
        if (i + 1 == dirty.size() || dirty[i + 1].first != offset + kCdxPageSize) {
            putPages(runStart, run);
            writtenEnd = std::max(writtenEnd, std::uint64_t(runStart) + run.size());
            run.clear();
        }
    }
    dirtyCount_ = 0;
    // Pages allocated but never written still belong to the file (a write
    // that reached the end has made it that long).
    // A mapping has no pages past the file's end: new pages there went out
    // with write calls, which made the file that long (growing it with a
    // truncation instead would make the kernel walk the whole mapping).
    if (grown_ && fileEnd_ > heldEnd_) {
        if (writtenEnd < fileEnd_ && file_.size() < fileEnd_) file_.truncate(fileEnd_);
        heldEnd_ = fileEnd_;
    }
    grown_ = false;
    ++counter_;
    writeLogEntry();
    writeHeaderFields();
    changed_ = false;
}

void CdxPager::wrote(Slot& s, const char* page) {
    noteWritten(s.offset);
    s.dirty = false;
    cdxMarkWritten(*s.node);
    // Where nobody else writes, no digest is ever asked for. Where others
    // do, one lets this pager keep the pages they left alone when their
    // changes are more than the change log names (suspectCache).
    s.digest = othersWrite_ ? pageDigest(page) : kNoDigest;
}

void CdxPager::replaceWith(const OsFile& built) {
    std::string bytes(built.size(), '\0');
    built.readExact(0, bytes.data(), bytes.size());
    if (bytes.size() < kHeaderSize)
        throwCdxCorrupt(fileName_, runtime::w1252("índice reconstruido demasiado corto"));
    char onDisk[4];
    file_.readExact(kCounterOffset, onDisk, sizeof onDisk);
    putLe32(bytes.data() + kCounterOffset, std::max(le32(onDisk), counter_) + 1);
    putLe32(bytes.data() + kMarkOffset, 1);
    const std::string_view all(bytes);
    file_.writeAt(kHeaderSize, all.substr(kHeaderSize));
    file_.truncate(bytes.size());
    file_.writeAt(0, all.substr(0, kHeaderSize));
    file_.sync();
    const char finished[4] = {};
    file_.writeAt(kMarkOffset, std::string_view(finished, sizeof finished));
    dropCache();
    changed_ = false;
    unfinished_ = false;
    grown_ = false;
    readHeader();
}

void CdxPager::writeHeaderFields() {
    if (shared_.writable()) {
        // The bytes between the counter and the mark are never changed. The
        // counter moves before the mark is cleared: see quiet().
        shared_.storeBefore(0, directoryRoot_);
        shared_.storeBefore(4, freeHead_);
        shared_.store(kCounterOffset, counter_);
        shared_.store(kMarkOffset, unfinished_ ? 1 : 0);
        unfinishedOnDisk_ = unfinished_;
        return;
    }
    char h[kHeaderFields];
    putLe32(h, directoryRoot_);
    putLe32(h + 4, freeHead_);
    putLe32(h + 8, counter_);
    headerMiddle_.copy(h + 12, kMarkOffset - 12);
    putLe32(h + kMarkOffset, unfinished_ ? 1 : 0);
    file_.writeAt(0, std::string_view(h, sizeof h));
    unfinishedOnDisk_ = unfinished_;
}
}  // namespace vyr::dbf
