/*
 * Keeps a compound index file: a directory tree maps tag names to header offsets, and each tag has
 * its own CdxTree, all on pages from one shared CdxPager. CdxTag brings keys to full length and
 * leaves the searching to its tree; CdxFile owns the tags, their headers and the order of writing.
 * Inserts may be held back in each tag's held_, and lookups, counts and removals first put them
 * into the tree. Changes by other processes come in through refresh, which reloads the trees or
 * the whole tag list.
 */
#include "dbf/cdx_file.h"

#include <algorithm>
#include <cstring>

#include "dbf/byte_order.h"
#include "dbf/cdx_error.h"
#include "dbf/cdx_node.h"
#include "dbf/cdx_pager.h"
#include "dbf/cdx_tree.h"
#include "dbf/key_sorter.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "runtime/text.h"

namespace vyr::dbf {

namespace {

// A header fills two index pages: buildFrom allocates two, readTagHeader checks both and dropTag
// frees both.
constexpr std::size_t kTagHeaderSize = 1024;
// Also the key length of the directory in a new file, so a longer name would not fit its entry.
constexpr int kMaxTagName = 10;
// Index options: compact format, compound file; plus unique and FOR flags.
constexpr std::uint8_t kOptionUnique = 0x01;
constexpr std::uint8_t kOptionFor = 0x08;
constexpr std::uint8_t kOptionsTag = 0x60;
constexpr std::uint8_t kOptionsDirectory = 0xE0;
// Where the key type letter is kept, in a byte the format leaves reserved.
constexpr std::size_t kKeyTypeOffset = 20;

// The byte that fills up short keys. normalise, buildTag and the tree must agree on it, or a
// padded key would not match the stored one.
char fillOf(char keyType) { return keyType == 'C' ? ' ' : '\0'; }

// The header of a compound file or of a tag: root, free list, key shape,
// options and the expression pool.
std::string headerBytes(std::uint32_t root, std::uint32_t freeList, int keyLen,
                        std::uint8_t options, bool descending, std::string_view keyExpr,
                        std::string_view forExpr, char keyType) {
    // Starting from zeros supplies the end byte of both expressions. The caller must see that they
    // fit: checkedSpec limits them to 512 bytes, zeros included.
    std::string h(kTagHeaderSize, '\0');
    putLe32(h.data(), root);
    putLe32(h.data() + 4, freeList);
    putLe16(h.data() + 12, std::uint32_t(keyLen));
    h[14] = char(options);
    h[15] = 1;
    h[kKeyTypeOffset] = keyType;
    putLe16(h.data() + 502, descending ? 1 : 0);
    // The pool's directory: where the FOR expression starts and its length,
    // where the key expression starts (0) and its length, zeros included.
    putLe16(h.data() + 504, std::uint32_t(keyExpr.size() + 1));
    // With the key "NUMERO" and the condition "X>1" the words at 504, 506 and 510 are 7, 4 and 7,
    // and the condition's text begins at 519. An empty condition gives 1 here, which is how the
    // reader knows there is none.
    putLe16(h.data() + 506, std::uint32_t(forExpr.size() + 1));
    putLe16(h.data() + 510, std::uint32_t(keyExpr.size() + 1));
    keyExpr.copy(h.data() + 512, keyExpr.size());
    forExpr.copy(h.data() + 512 + keyExpr.size() + 1, forExpr.size());
    return h;
}

// The key type is left out, so a change of that alone does not raise tagGeneration_ in loadTags.
bool sameSpec(const TagSpec& a, const TagSpec& b) {
    return a.name == b.name && a.keyExpr == b.keyExpr && a.forExpr == b.forExpr &&
           a.unique == b.unique && a.descending == b.descending && a.keyLength == b.keyLength;
}

// The text at 'start' of a tag header's expression pool, up to its zero byte.
std::string poolText(std::string_view pool, std::size_t start) {
    // A start past the pool's end means no text; forExpressionStart relies on this when it returns
    // 1024 for a tag without a condition.
    if (start >= pool.size()) return {};
    const std::string_view rest = pool.substr(start);
    return std::string(rest.substr(0, std::min(rest.find('\0'), rest.size())));
}

// Where the FOR expression of a tag header starts in its pool (past the
// pool's end when there is none). The word at 504 is that offset; files of
// earlier versions of this module hold there the sum of both expressions'
// lengths plus 2 instead, with the FOR expression right after the key's zero,
// which is also where it is looked for when no length is given at 506.
std::size_t forExpressionStart(const char* h, std::size_t keyStart, std::size_t keyLength) {
    const auto forAt = std::size_t(le16(h + 504));
    const auto forSize = std::size_t(le16(h + 506));
    const auto keySize = std::size_t(le16(h + 510));
    if (forSize == 1) return kTagHeaderSize;
    // For "NUMERO" and "X>1" the older form holds 6 + 3 + 2 = 11 at 504, equal to 7 + 4, the two
    // sizes with their zeros. The present form holds 7 there, so the two cannot be confused while
    // a condition exists.
    if (forSize == 0 || forAt == keySize + forSize || forAt >= 512) return keyStart + keyLength + 1;
    return forAt;
}

// The offsets of the entries of `width` bytes in `entries`, in ascending
// byte order. Keys of one tag often share their first bytes (an account
// group, a year): each entry is sorted by the sixteen bytes after those all
// share, as two numbers, and only entries equal in them are compared whole.
std::vector<std::uint32_t> sortedEntries(std::string_view entries, std::size_t width) {
    const std::size_t n = entries.size() / width;
    const char* base = entries.data();
    std::vector<std::uint32_t> order(n);
    // Offsets take 32 bits, so the entries together must stay below 4 GB, and their size must be a
    // multiple of width.
    for (std::size_t i = 0; i < n; ++i) order[i] = std::uint32_t(i * width);
    auto less = [&](std::uint32_t a, std::uint32_t b) {
        return std::memcmp(base + a, base + b, width) < 0;
    };
    // Keys that grow with the record number come in order already.
    if (std::is_sorted(order.begin(), order.end(), less)) return order;
    // From here on there are at least two entries, and they are not all equal, since otherwise
    // they would have counted as sorted. The common prefix only shrinks: "4300001" with "4300002"
    // leaves 6 bytes, and "4310001" after them leaves 2.
    std::size_t shared = width;
    for (std::size_t i = 1; i < n && shared > 0; ++i)
        shared = std::size_t(std::mismatch(base, base + shared, base + i * width).first - base);
    struct Sortable {
        std::uint64_t high, low;  // bytes shared.. shared + 16, the first highest
        std::uint32_t offset;
    };
    // Packs eight bytes with the first one highest, so comparing the numbers gives the same order
    // as comparing the bytes. Positions past the entry's end count as zero, equally for every
    // entry.
    auto word = [&](const char* e, std::size_t from) {
        std::uint64_t w = 0;
        for (std::size_t k = from; k < from + 8; ++k)
            w = w << 8 | (k < width ? std::uint8_t(e[k]) : 0u);
        return w;
    };
    std::vector<Sortable> items(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char* e = base + order[i];
        items[i] = {word(e, shared), word(e, shared + 8), order[i]};
    }
    // With a width of 14 and 2 shared bytes the two words already cover everything: rest is 14,
    // and the comparison below runs over zero bytes and finds the entries equal.
    const std::size_t rest = std::min(width, shared + 16);
    std::sort(items.begin(), items.end(), [&](const Sortable& a, const Sortable& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return std::memcmp(base + a.offset + rest, base + b.offset + rest, width - rest) < 0;
    });
    for (std::size_t i = 0; i < n; ++i) order[i] = items[i].offset;
    return order;
}

// Two equal entries, key and record number alike, count as unsorted. That costs buildTag a sort
// but no wrong result, as buildFrom drops the repeats.
bool sortedStrictly(const std::vector<KeyEntry>& e) {
    for (std::size_t i = 1; i < e.size(); ++i) {
        int c = e[i - 1].key.compare(e[i].key);
        if (c > 0 || (c == 0 && e[i - 1].recno >= e[i].recno)) return false;
    }
    return true;
}

}  // namespace

// The tree is set up from spec_, because the parameter has been moved from by then. This needs
// spec_ to be declared ahead of tree_ in the class.
CdxTag::CdxTag(CdxFile& file, TagSpec spec, std::uint32_t headerOffset, std::uint32_t root,
               bool keyTypeRecorded)
    : file_(file),
      spec_(std::move(spec)),
      headerOffset_(headerOffset),
      keyTypeRecorded_(keyTypeRecorded),
      tree_(std::make_unique<CdxTree>(*file.pager_, headerOffset, root, spec_.keyLength,
                                      fillOf(spec_.keyType))) {}

CdxTag::~CdxTag() = default;

// Cuts a long key and fills up a short one: with length 8 and type 'C', "4300" gets four blanks; a
// number or date key gets zero bytes.
std::string CdxTag::normalise(std::string_view key) const {
    std::string k(key.substr(0, std::size_t(spec_.keyLength)));
    k.resize(std::size_t(spec_.keyLength), fillOf(spec_.keyType));
    return k;
}

void CdxTag::requireWritable(const char* operation) const { file_.requireWritable(operation); }

void CdxTag::insert(std::string_view key, std::uint32_t recno) {
    requireWritable("insert key");
    if (file_.heldBudget_ == 0) {
        tree_->insert(normalise(key), recno);
        return;
    }
    // A held entry is the full-length key followed by the record number, high byte first.
    // Comparing whole entries byte by byte therefore sorts by key and then by record number, as
    // sortedEntries needs.
    held_ += normalise(key);
    char r[4];
    putBe32(r, recno);
    held_.append(r, sizeof r);
    // The budget covers the held entries of all tags together, and going over it empties every
    // tag. With one tag, 10-byte keys and a budget of 1000, an entry takes 14 bytes and the 72nd
    // insert (1008 bytes) sets it off.
    if (file_.heldBytes() > file_.heldBudget_) file_.applyHeld();
}

void CdxTag::applyHeld() {
    if (held_.empty()) return;
    // held_ is emptied before the tree is touched, so a failure cannot lead to the same entries
    // being put in twice. The local string must outlive insertAscending, as the keys handed over
    // are views into it.
    const std::string held = std::move(held_);
    held_.clear();
    const std::size_t keyLen = std::size_t(spec_.keyLength);
    const std::vector<std::uint32_t> order = sortedEntries(held, keyLen + 4);
    const char* base = held.data();
    std::size_t next = 0;
    try {
        tree_->insertAscending([&](std::string_view& key, std::uint32_t& recno) {
            if (next == order.size()) return false;
            const char* e = base + order[next++];
            key = std::string_view(e, keyLen);
            recno = be32(e + keyLen);
            return true;
        });
    } catch (...) {
        // Part of them may be in the tree: nothing of it is written, and
        // the mark already on disk has the index rebuilt. (Abandoning reads
        // the tags again, which may end this one.)
        CdxFile& file = file_;
        // Set ahead of abandonChanges and through the local reference, as this tag may be gone
        // after that call. The flag stays until takeContentsOf brings in a rebuilt index.
        file.changesLost_ = true;
        try {
            file.abandonChanges();
        } catch (...) {
        }
        // Passes on the first failure; one from abandonChanges was swallowed above so that it does
        // not replace the cause.
        throw;
    }
}

void CdxTag::remove(std::string_view key, std::uint32_t recno) {
    requireWritable("remove key");
    // The entry to remove may still be among the held ones, where the tree would not find it.
    applyHeld();
    tree_->remove(normalise(key), recno);
}

std::string_view CdxTag::Cursor::key() const {
    return leaf_ ? leaf_->key(pos_) : std::string_view();
}

std::uint32_t CdxTag::Cursor::recno() const { return leaf_ ? leaf_->recnos[pos_] : 0; }

// Looks only inside the current leaf and does not move the cursor. 0 therefore means "not known
// here", not the end of the tag: on the last of a leaf's five entries, forward gives 0 even if
// another leaf follows.
std::uint32_t CdxTag::Cursor::nextRecno(bool forward) const {
    if (!leaf_) return 0;
    const int at = forward ? pos_ + 1 : pos_ - 1;
    return at >= 0 && at < leaf_->count() ? leaf_->recnos[at] : 0;
}

bool CdxTag::Cursor::next() {
    // The tree steps its own Position type, so the leaf is moved out and back again. Whatever step
    // leaves there becomes the cursor's state, even when it returns false; a cursor without a tag
    // just returns false.
    CdxTree::Position p{std::move(leaf_), pos_};
    const bool ok = tag_ && tag_->tree_->step(p, true);
    leaf_ = std::move(p.leaf);
    pos_ = p.pos;
    return ok;
}

bool CdxTag::Cursor::prev() {
    CdxTree::Position p{std::move(leaf_), pos_};
    const bool ok = tag_ && tag_->tree_->step(p, false);
    leaf_ = std::move(p.leaf);
    pos_ = p.pos;
    return ok;
}

CdxTag::Cursor CdxTag::first() {
    applyHeld();
    Cursor c;
    auto p = tree_->first();
    c.tag_ = this;
    c.leaf_ = std::move(p.leaf);
    c.pos_ = p.pos;
    return c;
}

CdxTag::Cursor CdxTag::last() {
    applyHeld();
    Cursor c;
    auto p = tree_->last();
    c.tag_ = this;
    c.leaf_ = std::move(p.leaf);
    c.pos_ = p.pos;
    return c;
}

CdxTag::Cursor CdxTag::lowerBound(std::string_view keyPrefix) {
    applyHeld();
    Cursor c;
    // The prefix goes in as given, without normalise: padding would turn a search for keys that
    // begin with "430" into one for a single full key.
    auto p = tree_->seekPrefix(keyPrefix, false);
    c.tag_ = this;
    c.leaf_ = std::move(p.leaf);
    c.pos_ = p.pos;
    return c;
}

CdxTag::Cursor CdxTag::upperBound(std::string_view keyPrefix) {
    applyHeld();
    Cursor c;
    auto p = tree_->seekPrefix(keyPrefix, true);
    c.tag_ = this;
    c.leaf_ = std::move(p.leaf);
    c.pos_ = p.pos;
    // The seek lands on the first entry beyond the prefix, and the wanted one is just before it.
    // With keys 10, 20 and 30, "20" lands on 30 and steps back to 20, while "30" lands nowhere and
    // the tag's last entry is the answer. The entry found need not begin with the prefix.
    if (c.valid()) {
        c.prev();
        return c;
    }
    return last();
}

CdxTag::Cursor CdxTag::find(std::string_view key, std::uint32_t recno) {
    applyHeld();
    const std::string k = normalise(key);
    Cursor c;
    auto p = tree_->seekEntry(k, recno);
    c.tag_ = this;
    // seekEntry may stop at a later entry, so both key and record number are checked. Without an
    // exact match the cursor stays invalid; atOrAfter is the variant that accepts the later entry.
    if (p.leaf && p.leaf->key(p.pos) == k && p.leaf->recnos[p.pos] == recno) {
        c.leaf_ = std::move(p.leaf);
        c.pos_ = p.pos;
    }
    return c;
}

CdxTag::Cursor CdxTag::atOrAfter(std::string_view key, std::uint32_t recno) {
    applyHeld();
    Cursor c;
    auto p = tree_->seekEntry(normalise(key), recno);
    c.tag_ = this;
    c.leaf_ = std::move(p.leaf);
    c.pos_ = p.pos;
    return c;
}

std::uint64_t CdxTag::keyCount() {
    applyHeld();
    return tree_->count();
}

double CdxTag::rank(std::string_view key, std::uint32_t recno) {
    applyHeld();
    return tree_->rank(normalise(key), recno);
}

CdxTag::Cursor CdxTag::atRank(double fraction) {
    applyHeld();
    Cursor c;
    auto p = tree_->atRank(fraction);
    c.tag_ = this;
    c.leaf_ = std::move(p.leaf);
    c.pos_ = p.pos;
    return c;
}

std::uint64_t CdxTag::estimatedKeyCount() {
    applyHeld();
    return tree_->estimatedCount();
}

// Changes the type and the tree's fill byte in memory only: the tag's header is not written here,
// and loadTags takes care to keep the type set.
void CdxTag::setKeyType(char keyType) {
    if (keyType == spec_.keyType) return;
    // Held keys were filled up for the old type, so they go in before the type changes.
    file_.applyHeld();
    spec_.keyType = keyType;
    // Pending changes must reach the file before dropCache, and the cached pages must go because
    // they were read with the old fill byte. The root stays as it is.
    if (file_.pager_->hasChanges()) file_.flush();
    file_.pager_->dropCache();
    tree_ = std::make_unique<CdxTree>(*file_.pager_, headerOffset_, tree_->root(), spec_.keyLength,
                                      fillOf(keyType));
}

CdxFile::CdxFile(std::filesystem::path path, bool readOnly, std::unique_ptr<CdxPager> pager)
    : path_(std::move(path)), readOnly_(readOnly), pager_(std::move(pager)) {}

CdxFile::~CdxFile() {
    // Errors cannot leave a destructor; callers wanting them call flush().
    try {
        if (!readOnly_) flush();
    } catch (...) {
    }
}

std::unique_ptr<CdxFile> CdxFile::open(const std::filesystem::path& path, bool readOnly,
                                       std::size_t cachePages, std::size_t cacheBytes) {
    auto pager = std::make_unique<CdxPager>(
        OsFile::open(path, readOnly ? OsFile::Mode::ReadOnly : OsFile::Mode::ReadWrite), readOnly,
        cachePages, cacheBytes);
    // Gives the pager the directory's root and key length, which loadTags needs to walk the tags.
    pager->readHeader();
    std::unique_ptr<CdxFile> file(new CdxFile(path, readOnly, std::move(pager)));
    file->loadTags();
    return file;
}

void CdxFile::mapPages() { pager_->mapPages(); }

std::unique_ptr<CdxFile> CdxFile::create(const std::filesystem::path& path, std::size_t cachePages,
                                         std::size_t cacheBytes) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return create(OsFile::open(path, OsFile::Mode::Create), cachePages, cacheBytes);
}

std::unique_ptr<CdxFile> CdxFile::create(OsFile os, std::size_t cachePages,
                                         std::size_t cacheBytes) {
    const std::filesystem::path path = os.path();
    constexpr int kDirectoryKey = kMaxTagName;
    // A new file is the directory's header at 0 and an empty root page right behind it at 1024.
    // Both are written before the pager exists, which then reads the header as for any other file.
    std::string bytes = headerBytes(kTagHeaderSize, kCdxNoPage, kDirectoryKey, kOptionsDirectory,
                                    false, "", "", 'C');
    bytes[kKeyTypeOffset] = '\0';
    CdxNode root;
    root.self = kTagHeaderSize;
    root.root = true;
    root.keyLen = kDirectoryKey;
    cdxEncode(root, bytes);
    os.writeAt(0, bytes);
    auto pager = std::make_unique<CdxPager>(std::move(os), false, cachePages, cacheBytes);
    pager->readHeader();
    std::unique_ptr<CdxFile> file(new CdxFile(path, false, std::move(pager)));
    file->loadTags();
    return file;
}

void CdxFile::requireWritable(const char* operation) const {
    if (readOnly_)
        throwCdxMisuse(path_.string(), operation,
                       runtime::w1252("el índice está abierto solo para lectura"), true);
}

// Insertion and removal in the directory must build the key the same way, or dropTag would not
// find the entry buildFrom made.
std::string CdxFile::directoryKey(std::string_view name) const {
    return runtime::padr(runtime::upper(runtime::alltrim(name)),
                         std::size_t(pager_->directoryKeyLength()));
}

CdxFile::TagHeader CdxFile::readTagHeader(std::string_view name, std::uint32_t offset) {
    const std::string tagName(runtime::rtrim(name));
    pager_->checkPage(offset, "etiqueta " + tagName);
    // The header is read in one piece over two pages, so both must lie inside the file.
    pager_->checkPage(offset + kCdxPageSize, "etiqueta " + tagName);
    char h[kTagHeaderSize];
    pager_->file().readExact(offset, h, sizeof h);
    TagHeader t;
    t.root = le32(h);
    t.spec.name = tagName;
    t.spec.keyLength = le16(h + 12);
    if (t.spec.keyLength < 1 || t.spec.keyLength > kCdxMaxKeyLength)
        throwCdxCorrupt(path_.string(), "longitud de clave imposible (" +
                                            std::to_string(t.spec.keyLength) + ") en la etiqueta " +
                                            tagName);
    const auto options = std::uint8_t(h[14]);
    t.spec.unique = options & kOptionUnique;
    t.spec.descending = le16(h + 502) != 0;
    // Another value in this byte means that no type was recorded. The tag is then treated as 'C',
    // and keyTypeRecorded tells the caller that this is an assumption.
    const char type = h[kKeyTypeOffset];
    t.keyTypeRecorded = type == 'C' || type == 'N' || type == 'D';
    t.spec.keyType = type == 'N' || type == 'D' ? type : 'C';
    const std::string_view pool(h + 512, 512);
    const std::size_t keyStart = std::size_t(le16(h + 508));
    t.spec.keyExpr = poolText(pool, keyStart < pool.size() ? keyStart : 0);
    t.spec.forExpr = poolText(pool, forExpressionStart(h, keyStart, t.spec.keyExpr.size()));
    // A writer that stopped half-way may have written a new root before the
    // page it names: the tree is not read then, but rebuilt from the records
    // by whoever finds the mark, and its tags' definitions are all it needs.
    if (!pager_->unfinishedOnDisk())
        pager_->checkPage(t.root, runtime::w1252("raíz de la etiqueta ") + tagName);
    return t;
}

void CdxFile::writeTagHeader(std::uint32_t offset, const TagSpec& spec, std::uint32_t root) {
    std::uint8_t options = kOptionsTag;
    if (spec.unique) options |= kOptionUnique;
    if (!spec.forExpr.empty()) options |= kOptionFor;
    // The header goes straight to the file instead of through the pager's page cache, so the pager
    // has to be told of the change separately.
    pager_->file().writeAt(offset, headerBytes(root, 0, spec.keyLength, options, spec.descending,
                                               spec.keyExpr, spec.forExpr, spec.keyType));
    pager_->noteChange();
}

// Reads the directory and makes tags_ match it. It serves the first opening as well as every later
// reload, after a foreign change, an abandoned one or a rebuild.
void CdxFile::loadTags() {
    if (!directory_) {
        directory_ = std::make_unique<CdxTree>(*pager_, 0, pager_->directoryRoot(),
                                               pager_->directoryKeyLength(), ' ');
    } else {
        directory_->reload(pager_->directoryRoot());
    }
    std::vector<std::pair<std::uint32_t, TagSpec>> before;
    for (auto& t : tags_) before.emplace_back(t->headerOffset_, t->spec_);
    std::vector<std::unique_ptr<CdxTag>> loaded;
    // Each header takes 1024 bytes, so a file of 10240 bytes holds at most ten tags. An eleventh
    // entry means the directory is damaged, perhaps by a loop that would otherwise not end.
    std::uint64_t guard = pager_->fileEnd() / kTagHeaderSize;
    for (auto p = directory_->first(); p.leaf; directory_->step(p, true)) {
        if (guard-- == 0)
            throwCdxCorrupt(path_.string(),
                            runtime::w1252("más etiquetas de las que caben en el fichero"));
        const std::uint32_t offset = p.leaf->recnos[p.pos];
        TagHeader h = readTagHeader(p.leaf->key(p.pos), offset);
        for (auto& t : loaded)
            if (t->headerOffset_ == offset)
                throwCdxCorrupt(
                    path_.string(),
                    runtime::w1252("dos etiquetas comparten la cabecera de la posición ") +
                        std::to_string(offset));
        // Tags already known keep their objects, so the caller's references
        // survive another process's changes.
        auto known = std::find_if(tags_.begin(), tags_.end(),
                                  [&](auto& t) { return t && t->headerOffset_ == offset; });
        if (known != tags_.end()) {
            // Leaves a null in tags_, which is why the search above tests the pointer before using
            // it.
            auto tag = std::move(*known);
            // A type set by the caller survives, unless another process
            // replaced the tag by one of another key.
            const char keyType = h.spec.keyType == 'C' && tag->spec_.keyType != 'C' &&
                                         h.spec.keyExpr == tag->spec_.keyExpr
                                     ? tag->spec_.keyType
                                     : h.spec.keyType;
            h.spec.keyType = keyType;
            tag->spec_ = h.spec;
            tag->keyTypeRecorded_ = h.keyTypeRecorded;
            tag->tree_ = std::make_unique<CdxTree>(*pager_, offset, h.root, h.spec.keyLength,
                                                   fillOf(keyType));
            loaded.push_back(std::move(tag));
        } else {
            loaded.push_back(std::unique_ptr<CdxTag>(
                new CdxTag(*this, h.spec, offset, h.root, h.keyTypeRecorded)));
        }
    }
    // The directory yields the tags by name; their lasting order is that of the headers. A rebuilt
    // tag keeps its header's place, and a new one gets its header at the end of the file.
    std::sort(loaded.begin(), loaded.end(),
              [](auto& a, auto& b) { return a->headerOffset_ < b->headerOffset_; });
    tags_ = std::move(loaded);
    // The generation rises only when a tag came, went or changed its definition. A moved root
    // alone leaves it as it is.
    bool same = before.size() == tags_.size();
    for (std::size_t i = 0; same && i < tags_.size(); ++i)
        same = before[i].first == tags_[i]->headerOffset_ &&
               sameSpec(before[i].second, tags_[i]->spec_);
    if (!same) ++tagGeneration_;
}

CdxTag* CdxFile::findTag(std::string_view name) {
    const std::string wanted = runtime::upper(runtime::alltrim(name));
    for (auto& t : tags_)
        if (runtime::upper(t->spec_.name) == wanted) return t.get();
    return nullptr;
}

TagSpec CdxFile::checkedSpec(const TagSpec& given) const {
    requireWritable("create tag");
    TagSpec spec = given;
    spec.name = runtime::upper(runtime::alltrim(spec.name));
    if (spec.keyType != 'N' && spec.keyType != 'D') spec.keyType = 'C';
    // Number and date keys take eight bytes, whatever length the caller gave.
    if (spec.keyType != 'C') spec.keyLength = 8;
    if (spec.name.empty() || spec.name.size() > kMaxTagName)
        throwCdxMisuse(path_.string(), "create tag",
                       "el nombre de la etiqueta debe tener de 1 a 10 caracteres", false);
    if (spec.keyLength < 1 || spec.keyLength > kCdxMaxKeyLength)
        throwCdxMisuse(path_.string(), "create tag " + spec.name,
                       "la longitud de la clave debe ser de 1 a 240 bytes", false);
    // Both texts share a 512-byte pool, each with its end byte: 300 and 210 characters just fit,
    // 300 and 211 do not. A zero inside a text would cut it short when read back.
    if (spec.keyExpr.size() + spec.forExpr.size() + 2 > 512 ||
        spec.keyExpr.find('\0') != std::string::npos ||
        spec.forExpr.find('\0') != std::string::npos)
        throwCdxMisuse(
            path_.string(), "create tag " + spec.name,
            runtime::w1252(
                "las expresiones de la clave y de la condición FOR son demasiado largas"),
            false);
    return spec;
}

CdxTag& CdxFile::buildTag(const TagSpec& given, std::vector<KeyEntry> entries) {
    const TagSpec spec = checkedSpec(given);
    const char fill = fillOf(spec.keyType);
    // Lengths are made equal before the order is checked, because cutting or filling a key can
    // change how it compares.
    for (auto& e : entries) {
        if (e.key.size() != std::size_t(spec.keyLength))
            e.key.resize(std::size_t(spec.keyLength), fill);
    }
    if (!sortedStrictly(entries)) {
        std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) {
            int c = a.key.compare(b.key);
            return c < 0 || (c == 0 && a.recno < b.recno);
        });
    }
    std::size_t i = 0;
    return buildFrom(spec, [&](std::string_view& key, std::uint32_t& recno) {
        if (i == entries.size()) return false;
        key = entries[i].key;
        recno = entries[i].recno;
        ++i;
        return true;
    });
}

CdxTag& CdxFile::buildTag(const TagSpec& given, KeySorter& sorted) {
    const TagSpec spec = checkedSpec(given);
    // This source's keys go to the tree without being cut or filled, so their length has to be
    // right already.
    if (sorted.keyLength() != spec.keyLength)
        throwCdxMisuse(path_.string(), "create tag " + spec.name,
                       "claves ordenadas de otra longitud que las de la etiqueta", false);
    return buildFrom(
        spec, [&](std::string_view& key, std::uint32_t& recno) { return sorted.next(key, recno); });
}

CdxTag& CdxFile::buildFrom(const TagSpec& spec, const KeySource& sorted) {
    // Repeated entries go, and for a unique tag every entry after the first
    // of its key.
    std::string previous;
    std::uint32_t previousRecno = 0;
    bool first = true;
    const bool unique = spec.unique;
    KeySource entries = [&](std::string_view& key, std::uint32_t& recno) {
        while (sorted(key, recno)) {
            // From (A,1), (A,1), (A,2), (B,3) an ordinary tag keeps (A,1), (A,2), (B,3) and a
            // unique one (A,1), (B,3). This works only because the source is sorted, which brings
            // equal entries together.
            if (!first && key == previous && (unique || recno == previousRecno)) continue;
            first = false;
            // A copy is needed: the view may stop being valid when the source is asked for its
            // next entry.
            previous.assign(key);
            previousRecno = recno;
            return true;
        }
        return false;
    };

    CdxTag* existing = findTag(spec.name);
    std::vector<std::uint32_t> oldPages;
    std::uint32_t headerOffset;
    if (existing) {
        // The new tree is built from every record: what it held goes.
        existing->held_.clear();
        headerOffset = existing->headerOffset_;
        // A damaged old tree is left where it is rather than freed: its
        // pointers cannot be trusted to name only its own pages.
        try {
            // The list is taken while the old tree can still be walked, but nothing is freed yet.
            oldPages = existing->tree_->pages();
        } catch (const runtime::Error&) {
            oldPages.clear();
        }
    } else {
        headerOffset = pager_->allocateAtEnd(2);
    }
    const char fill = fillOf(spec.keyType);
    // The order matters: first the new tree, then the header that names its root, and only then
    // the release of the old pages. Freed earlier, they could be reused by the build while the
    // header still named them.
    const std::uint32_t root = CdxTree::build(*pager_, entries, spec.keyLength, fill);
    writeTagHeader(headerOffset, spec, root);
    for (auto page : oldPages) pager_->release(page);

    if (existing) {
        // The tag object is updated in place, so references to it held by callers stay valid.
        existing->spec_ = spec;
        existing->keyTypeRecorded_ = true;
        existing->tree_ =
            std::make_unique<CdxTree>(*pager_, headerOffset, root, spec.keyLength, fill);
        return *existing;
    }
    pager_->noteChange();
    // The directory entry comes after the header is written, so it does not name a header that has
    // no contents yet.
    directory_->insert(directoryKey(spec.name), headerOffset);
    tags_.push_back(std::unique_ptr<CdxTag>(new CdxTag(*this, spec, headerOffset, root, true)));
    return *tags_.back();
}

void CdxFile::dropTag(std::string_view name) {
    requireWritable("drop tag");
    CdxTag* tag = findTag(name);
    if (!tag) return;
    std::vector<std::uint32_t> pages;
    try {
        // Collected before anything is changed. If the tree is damaged, the list stays empty and
        // its pages remain unused in the file; the tag itself is still dropped.
        pages = tag->tree_->pages();
    } catch (const runtime::Error&) {
        pages.clear();
    }
    tag->held_.clear();
    const std::uint32_t offset = tag->headerOffset_;
    // Other processes take the tags again.
    pager_->noteChange();
    // The entry leaves the directory before its pages are freed, so no listed tag points at
    // released pages.
    directory_->remove(directoryKey(tag->spec_.name), offset);
    for (auto page : pages) pager_->release(page);
    pager_->release(offset);
    pager_->release(offset + kCdxPageSize);
    // Ends the CdxTag object: references and cursors to it must not be used after this.
    tags_.erase(std::find_if(tags_.begin(), tags_.end(), [&](auto& t) { return t.get() == tag; }));
}

void CdxFile::refresh() {
    // Changes of our own, in the pager or held back, would be lost by reading again, so nothing is
    // refreshed while there are some.
    if (pager_->hasChanges() || heldBytes() > 0 || !pager_->changedOnDisk()) return;
    ++foreignChanges_;
    if (pager_->forgetForeignPages()) {
        // The same tags and roots: only the key counts kept may be wrong.
        directory_->reload(pager_->directoryRoot());
        for (auto& t : tags_) t->tree_->reload(t->tree_->root());
        return;
    }
    // The roots may have moved: the header is read again before loadTags, which takes the
    // directory's root from it.
    pager_->suspectCache();
    pager_->readHeader();
    loadTags();
}

void CdxFile::beginRead() { refresh(); }

void CdxFile::beginWrite() {
    requireWritable("write index");
    refresh();
}

void CdxFile::endWrite() { flush(); }

bool CdxFile::beginLockFreeRead() { return pager_->beginLockFree(); }

void CdxFile::endLockFreeRead() { pager_->endLockFree(); }

bool CdxFile::lockFreePossible() const { return pager_->lockFreePossible(); }

bool CdxFile::stillQuiet() const { return pager_->quiet(); }

void CdxFile::beginChanges() {
    requireWritable("write index");
    // The mark is set ahead of the changes, so a process that stops before finishChanges leaves it
    // behind for unfinished() to report.
    pager_->markUnfinished();
}

void CdxFile::finishChanges() {
    if (readOnly_) return;
    // If putting in the held entries fails, the exception leaves before markFinished, and the mark
    // stays set.
    applyHeld();
    pager_->markFinished();
    pager_->flush();
}

bool CdxFile::unfinished() const { return pager_->unfinishedOnDisk(); }

void CdxFile::takeContentsOf(CdxFile& built) {
    requireWritable("rebuild index");
    // The rebuilt file replaces everything, so inserts still held for the old contents must not be
    // added to it.
    dropHeld();
    // The copy is made from the other index's file, so its cached pages have to be written there
    // first.
    built.flush();
    pager_->replaceWith(built.pager_->file());
    loadTags();
    changesLost_ = false;
}

void CdxFile::abandonChanges() {
    // Whoever held inserts back asks again with its next change.
    heldBudget_ = 0;
    dropHeld();
    pager_->abandonChanges();
    // The trees in memory may have roots from the dropped changes; loading the tags again takes
    // the roots from the file.
    loadTags();
}

void CdxFile::flush() {
    if (readOnly_) return;
    // Held entries become changed pages first; otherwise the pager would write an index without
    // them. The unfinished mark is not cleared here, only in finishChanges.
    applyHeld();
    pager_->flush();
}

void CdxFile::holdInserts(std::size_t budgetBytes) {
    // Set first: a failure to put the held ones in leaves inserts direct.
    heldBudget_ = budgetBytes;
    // A smaller budget above zero has no effect at once: it is next compared when an insert comes
    // in.
    if (budgetBytes == 0) applyHeld();
}

std::size_t CdxFile::heldBytes() const {
    std::size_t n = 0;
    for (const auto& t : tags_) n += t->held_.size();
    return n;
}

void CdxFile::applyHeld() {
    // A tag that fails reloads tags_ in the middle of this loop. The loop does not go on after
    // that, because the tag's applyHeld rethrows.
    for (auto& t : tags_) t->applyHeld();
}

void CdxFile::dropHeld() {
    for (auto& t : tags_) t->held_.clear();
}

void CdxFile::sync() {
    flush();
    // Comes after flush, so that the system is asked to store pages the file has already received.
    if (!readOnly_) pager_->file().sync();
}

}  // namespace vyr::dbf
