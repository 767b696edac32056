#include "dbf/cdx_node.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "dbf/byte_order.h"
#include "dbf/cdx_error.h"
#include "runtime/codepage.h"

namespace vyr::dbf {

namespace {

void putLe(char* p, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}

std::uint64_t word(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
// Of two 8-byte words XOR-ed, the equal bytes at the low (first) addresses
// and at the high (last) ones.
int lowEqualBytes(std::uint64_t differ) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(differ) / 8;
    return std::countl_zero(differ) / 8;
}
int highEqualBytes(std::uint64_t differ) {
    if constexpr (std::endian::native == std::endian::little) return std::countl_zero(differ) / 8;
    return std::countr_zero(differ) / 8;
}

// The bytes a key shares with the key before it in a leaf. They never reach
// into the previous key's trailing fill: some readers rebuild that fill with
// zero bytes whatever the key type.
int duplicateBytes(std::string_view prev, std::string_view key, int keyKept, int prevTrail) {
    const int limit = std::min(keyKept, int(prev.size()) - prevTrail);
    const char* a = prev.data();
    const char* b = key.data();
    int dup = 0;
    while (limit - dup >= 8) {
        const std::uint64_t differ = word(a + dup) ^ word(b + dup);
        if (differ != 0) return dup + lowEqualBytes(differ);
        dup += 8;
    }
    while (dup < limit && a[dup] == b[dup]) ++dup;
    return dup;
}

bool entryLess(std::string_view ka, std::uint32_t ra, std::string_view kb, std::uint32_t rb) {
    const int c = cdxCompare(ka, kb);
    return c < 0 || (c == 0 && ra < rb);
}

// The key bytes entry i of a leaf stores, from its counts.
int storedAt(const CdxNode& n, int i) { return n.keyLen - n.trails[i] - n.dups[i]; }

// The duplicate count entry i of a leaf takes after the entry before it,
// from both entries' trailing counts.
int dupAfter(const CdxNode& n, int i) {
    if (i == 0) return 0;
    return duplicateBytes(n.key(i - 1), n.key(i), n.keyLen - n.trails[i], n.trails[i - 1]);
}

// Copies n bytes (a few, a key's) a word at a time while a whole word lies
// inside both the destination and the source's ends: the last word may
// write past n.
void copyKeyBytes(char* dst, const char* src, std::size_t n, const char* dstEnd,
                  const char* srcEnd) {
    std::size_t k = 0;
    for (; k < n && dst + k + 8 <= dstEnd && src + k + 8 <= srcEnd; k += 8)
        std::memcpy(dst + k, src + k, 8);
    for (; k < n; ++k) dst[k] = src[k];
}

// Notes that the entries from pos on changed (see CdxNode::unwrittenFrom).
void changedFrom(CdxNode& node, int pos) {
    if (node.unwrittenFrom > pos) node.unwrittenFrom = pos;
}

void putLe64(char* p, std::uint64_t v) {
    if constexpr (std::endian::native != std::endian::little) v = __builtin_bswap64(v);
    std::memcpy(p, &v, sizeof v);
}

}  // namespace

CdxLeafBits cdxLeafBits(int keyLen, std::uint32_t maxRecno) {
    const int countBits = std::bit_width(unsigned(keyLen));
    const int recnoNeed = std::max(1, int(std::bit_width(maxRecno)));
    const int holding = (recnoNeed + 2 * countBits + 7) / 8;
    const int recnoBits = std::min(32, holding * 8 - 2 * countBits);
    // Bits the record number cannot use widen the two counts (each at most a byte).
    const int extra = holding * 8 - recnoBits - 2 * countBits;
    const int dupBits = countBits + std::min(extra, 8 - countBits);
    return {recnoBits, dupBits, holding * 8 - recnoBits - dupBits, holding};
}

int cdxTrailCount(std::string_view key, char fill) {
    // Eight bytes at a time from the end: keys are mostly short and padded.
    const char* p = key.data();
    const int n = int(key.size());
    const std::uint64_t pattern = 0x0101010101010101ull * std::uint8_t(fill);
    int t = 0;
    while (n - t >= 8) {
        const std::uint64_t differ = word(p + n - t - 8) ^ pattern;
        if (differ != 0) return t + highEqualBytes(differ);
        t += 8;
    }
    while (t < n && p[n - 1 - t] == fill) ++t;
    return t;
}

int cdxStoredBytes(std::string_view prev, std::string_view key, char fill) {
    const int len = int(key.size());
    const int trail = cdxTrailCount(key, fill);
    if (prev.empty()) return len - trail;
    return len - trail - duplicateBytes(prev, key, len - trail, cdxTrailCount(prev, fill));
}

int cdxUsedBytes(const CdxNode& node) {
    if (!node.leaf) return node.count() * (node.keyLen + 8);
    return node.count() * cdxLeafBits(node.keyLen, node.maxRecno).holding + node.storedBytes;
}

bool cdxFits(const CdxNode& node) {
    return cdxUsedBytes(node) <= (node.leaf ? kCdxLeafSpace : kCdxInteriorSpace);
}

void cdxRecount(CdxNode& node) {
    node.raw.clear();
    node.unwrittenFrom = -1;
    node.storedBytes = 0;
    node.maxRecno = 0;
    node.trails.clear();
    node.dups.clear();
    if (!node.leaf) return;
    const int n = node.count();
    node.trails.resize(std::size_t(n));
    node.dups.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        node.trails[i] = std::uint8_t(cdxTrailCount(node.key(i), node.fill));
        node.dups[i] = std::uint8_t(dupAfter(node, i));
        node.storedBytes += storedAt(node, i);
        node.maxRecno = std::max(node.maxRecno, node.recnos[i]);
    }
}

CdxEntryCounts cdxCountsAfterLast(const CdxNode& leaf, std::string_view key) {
    const int trail = cdxTrailCount(key, leaf.fill);
    if (leaf.count() == 0) return {trail, 0};
    const int last = leaf.count() - 1;
    return {trail, duplicateBytes(leaf.key(last), key, leaf.keyLen - trail, leaf.trails[last])};
}

void cdxAppendLeafEntry(CdxNode& node, std::string_view key, std::uint32_t recno,
                        CdxEntryCounts counts) {
    node.raw.clear();
    changedFrom(node, node.count());
    node.storedBytes += node.keyLen - counts.trail - counts.dup;
    node.maxRecno = std::max(node.maxRecno, recno);
    node.keys.append(key);
    node.recnos.push_back(recno);
    node.trails.push_back(std::uint8_t(counts.trail));
    node.dups.push_back(std::uint8_t(counts.dup));
}

void cdxInsertEntry(CdxNode& node, int pos, std::string_view key, std::uint32_t recno,
                    std::uint32_t child) {
    node.raw.clear();
    if (!node.leaf) {
        changedFrom(node, pos);
        node.children.insert(node.children.begin() + pos, child);
        node.keys.insert(std::size_t(pos) * node.keyLen, key);
        node.recnos.insert(node.recnos.begin() + pos, recno);
        return;
    }
    if (pos == node.count())
        return cdxAppendLeafEntry(node, key, recno, cdxCountsAfterLast(node, key));
    changedFrom(node, pos);
    node.keys.insert(std::size_t(pos) * node.keyLen, key);
    node.recnos.insert(node.recnos.begin() + pos, recno);
    node.trails.insert(node.trails.begin() + pos, std::uint8_t(cdxTrailCount(key, node.fill)));
    node.dups.insert(node.dups.begin() + pos, 0);
    node.dups[pos] = std::uint8_t(dupAfter(node, pos));
    // The entry that followed now shares its bytes with the new key.
    const int nextDup = node.dups[pos + 1];
    node.dups[pos + 1] = std::uint8_t(dupAfter(node, pos + 1));
    node.storedBytes += storedAt(node, pos) + nextDup - node.dups[pos + 1];
    node.maxRecno = std::max(node.maxRecno, recno);
}

void cdxEraseEntry(CdxNode& node, int pos) {
    node.raw.clear();
    changedFrom(node, pos);
    const std::uint32_t recno = node.recnos[pos];
    if (node.leaf) {
        node.storedBytes -= storedAt(node, pos);
        node.trails.erase(node.trails.begin() + pos);
        node.dups.erase(node.dups.begin() + pos);
    } else {
        node.children.erase(node.children.begin() + pos);
    }
    node.keys.erase(std::size_t(pos) * node.keyLen, node.keyLen);
    node.recnos.erase(node.recnos.begin() + pos);
    if (!node.leaf) return;
    if (pos < node.count()) {
        // The entry that followed now shares its bytes with the one before.
        const int oldDup = node.dups[pos];
        node.dups[pos] = std::uint8_t(dupAfter(node, pos));
        node.storedBytes += oldDup - node.dups[pos];
    }
    if (recno == node.maxRecno) {
        node.maxRecno = 0;
        for (auto r : node.recnos) node.maxRecno = std::max(node.maxRecno, r);
    }
}

void cdxSetEntry(CdxNode& node, int pos, std::string_view key, std::uint32_t recno) {
    node.keys.replace(std::size_t(pos) * node.keyLen, node.keyLen, key);
    node.recnos[pos] = recno;
    if (!node.leaf) return changedFrom(node, pos);
    // The counts of the entries before it stay as they were.
    const int unwritten = node.unwrittenFrom;
    cdxRecount(node);
    if (unwritten >= 0) node.unwrittenFrom = std::min(unwritten, pos);
}

void cdxMoveTail(CdxNode& node, int from, CdxNode& to) {
    to.keys.append(node.keys, std::size_t(from) * node.keyLen, std::string::npos);
    node.keys.resize(std::size_t(from) * node.keyLen);
    to.recnos.insert(to.recnos.end(), node.recnos.begin() + from, node.recnos.end());
    node.recnos.resize(from);
    if (!node.leaf) {
        to.children.insert(to.children.end(), node.children.begin() + from, node.children.end());
        node.children.resize(from);
    }
    cdxRecount(node);
    cdxRecount(to);
}

namespace {

// Writes the node's header and its entries from `from` on into its page
// (`bits` is a leaf's layout): the header, then every byte from entry
// `from` on up to the offset answered (a leaf's gap between entries and
// key bytes made zero, an interior node's bytes past its entries). With
// the encoding of the entries before `from` in the same layout, the page
// then holds what a whole encoding would.
std::size_t encodeFrom(const CdxNode& node, char* p, int from, const CdxLeafBits& bits) {
    putLe(p, (node.leaf ? 2 : 0) | (node.root ? 1 : 0), 2);
    putLe(p + 2, std::uint32_t(node.count()), 2);
    putLe(p + 4, node.left, 4);
    putLe(p + 8, node.right, 4);
    char* const pageEnd = p + kCdxPageSize;
    if (!node.leaf) {
        const std::size_t entry = std::size_t(node.keyLen) + 8;
        for (int i = from; i < node.count(); ++i) {
            char* e = p + 12 + std::size_t(i) * entry;
            std::memcpy(e, node.keys.data() + std::size_t(i) * node.keyLen,
                        std::size_t(node.keyLen));
            putBe32(e + node.keyLen, node.recnos[i]);
            putBe32(e + node.keyLen + 4, node.children[i]);
        }
        char* const used = p + 12 + std::size_t(node.count()) * entry;
        std::memset(used, 0, std::size_t(pageEnd - used));
        return kCdxPageSize;
    }
    const std::size_t count = std::size_t(node.count());
    if (node.trails.size() != count || node.dups.size() != count)
        throw std::logic_error("leaf entry counts out of step with its keys");
    putLe(p + 12, std::uint32_t(kCdxLeafSpace - cdxUsedBytes(node)), 2);
    putLe(p + 14, (std::uint64_t(1) << bits.recnoBits) - 1, 4);
    p[18] = char((1u << bits.dupBits) - 1);
    p[19] = char((1u << bits.trailBits) - 1);
    p[20] = char(bits.recnoBits);
    p[21] = char(bits.dupBits);
    p[22] = char(bits.trailBits);
    p[23] = char(bits.holding);
    // Plain pointers: the page's bytes may alias anything, and the loops
    // would load the vectors again after every store.
    const std::uint32_t* recnos = node.recnos.data();
    const std::uint8_t* dups = node.dups.data();
    const std::uint8_t* trails = node.trails.data();
    const char* keys = node.keys.data();
    const std::size_t keyLen = std::size_t(node.keyLen);
    const std::size_t holding = std::size_t(bits.holding);
    const int dupShift = bits.recnoBits;
    const int trailShift = bits.recnoBits + bits.dupBits;
    char* const keysStart = pageEnd - node.storedBytes;
    // The packed entries, eight bytes at a time where that stays below the
    // key bytes: the bytes past an entry are zero (the value fits its
    // holding) or are written again by the next entry.
    for (std::size_t i = std::size_t(from); i < count; ++i) {
        const std::uint64_t packed = std::uint64_t(recnos[i]) | std::uint64_t(dups[i]) << dupShift |
                                     std::uint64_t(trails[i]) << trailShift;
        char* e = p + 24 + i * holding;
        if (e + 8 <= keysStart)
            putLe64(e, packed);
        else
            putLe(e, packed, int(holding));
    }
    char* const entriesEnd = p + 24 + count * holding;
    std::memset(entriesEnd, 0, std::size_t(keysStart - entriesEnd));
    // The key bytes from the last entry's, lowest in the page, up to those
    // of entry `from`, below the bytes of the entries before it, which end
    // the page: a word copied past an entry's bytes lands where the entries
    // before it, written next, go, and never past entry `from`.
    std::size_t tailStored = 0;
    for (std::size_t i = std::size_t(from); i < count; ++i)
        tailStored += keyLen - trails[i] - dups[i];
    const char* keysEnd = keys + node.keys.size();
    char* const tailEnd = keysStart + tailStored;
    char* to = keysStart;
    for (std::size_t i = count; i-- > std::size_t(from);) {
        const std::size_t stored = keyLen - trails[i] - dups[i];
        copyKeyBytes(to, keys + i * keyLen + dups[i], stored, tailEnd, keysEnd);
        to += stored;
    }
    return std::size_t(tailEnd - p);
}

}  // namespace

void cdxEncode(const CdxNode& node, std::string& out) {
    const bool asRead = !node.raw.empty();
    if (!asRead && !cdxFits(node)) throw std::logic_error("index node does not fit its page");
    const std::size_t at = out.size();
    if (asRead) {
        out += node.raw;
        char* p = out.data() + at;
        putLe(p, (node.leaf ? 2 : 0) | (node.root ? 1 : 0), 2);
        putLe(p + 2, std::uint32_t(node.count()), 2);
        putLe(p + 4, node.left, 4);
        putLe(p + 8, node.right, 4);
        return;
    }
    out.resize(at + kCdxPageSize, '\0');
    const CdxLeafBits bits = node.leaf ? cdxLeafBits(node.keyLen, node.maxRecno) : CdxLeafBits{};
    encodeFrom(node, out.data() + at, 0, bits);
}

bool cdxEncodeChanges(const CdxNode& node, char* out, CdxPageChange& change) {
    if (node.unwrittenFrom < 0 || !node.raw.empty() || node.unwrittenFrom > node.count() ||
        !cdxFits(node))
        return false;
    const std::size_t from = std::size_t(node.unwrittenFrom);
    if (!node.leaf) {
        change.headerEnd = 12;
        change.from = 12 + from * (std::size_t(node.keyLen) + 8);
        change.to = encodeFrom(node, out, node.unwrittenFrom, CdxLeafBits{});
        return true;
    }
    // The entries keep their width (a larger record number may widen
    // them all).
    const CdxLeafBits bits = cdxLeafBits(node.keyLen, node.maxRecno);
    if (bits.holding != node.writtenHolding) return false;
    change.headerEnd = 24;
    change.from = 24 + from * std::size_t(bits.holding);
    change.to = encodeFrom(node, out, node.unwrittenFrom, bits);
    return true;
}

void cdxMarkWritten(CdxNode& node) {
    const bool ours = node.raw.empty();
    node.unwrittenFrom = ours ? node.count() : -1;
    node.writtenHolding = ours && node.leaf ? cdxLeafBits(node.keyLen, node.maxRecno).holding : 0;
}

CdxNode cdxDecode(const char* p, std::uint32_t self, int keyLen, char fill,
                  const std::string& fileName) {
    CdxNode node;
    cdxDecodeInto(node, p, self, keyLen, fill, fileName);
    return node;
}

void cdxDecodeInto(CdxNode& node, const char* p, std::uint32_t self, int keyLen, char fill,
                   const std::string& fileName) {
    auto fault = [&](const std::string& what) {
        throwCdxCorrupt(
            fileName, what + runtime::w1252(" en el nodo de la posición ") + std::to_string(self));
    };
    // What the node held goes; its arrays keep their room.
    node.keys.clear();
    node.recnos.clear();
    node.children.clear();
    node.trails.clear();
    node.dups.clear();
    node.raw.clear();
    node.storedBytes = 0;
    node.maxRecno = 0;
    node.unwrittenFrom = -1;
    node.self = self;
    node.keyLen = keyLen;
    node.fill = fill;
    const std::uint32_t attributes = le16(p);
    if (attributes > 3)
        fault(runtime::w1252("atributos de nodo erróneos: ") + std::to_string(attributes));
    node.leaf = attributes & 2;
    node.root = attributes & 1;
    const int count = int(le16(p + 2));
    node.left = le32(p + 4);
    node.right = le32(p + 8);
    node.recnos.reserve(count);
    // Whether the page holds what our encoding gives the node (a page this
    // engine wrote, here or in another process): it then takes changed
    // entries alone when written again (see unwrittenFrom).
    bool ours = true;
    if (!node.leaf) {
        if (count == 0 || count * (keyLen + 8) > kCdxInteriorSpace)
            fault(runtime::w1252("número de claves imposible: ") + std::to_string(count));
        node.children.reserve(count);
        node.keys.resize(std::size_t(count) * keyLen);
        for (int i = 0; i < count; ++i) {
            const char* e = p + 12 + i * (keyLen + 8);
            char* key = node.keys.data() + std::size_t(i) * keyLen;
            std::memcpy(key, e, std::size_t(keyLen));
            // Some writers pad character keys of interior nodes with zero bytes.
            if (fill == ' ')
                for (int j = keyLen - 1; j >= 0 && key[j] == '\0'; --j) {
                    key[j] = ' ';
                    ours = false;
                }
            node.recnos.push_back(be32(e + keyLen));
            node.children.push_back(be32(e + keyLen + 4));
        }
    } else {
        const int recnoBits = std::uint8_t(p[20]);
        const int dupBits = std::uint8_t(p[21]);
        const int trailBits = std::uint8_t(p[22]);
        const int holding = std::uint8_t(p[23]);
        if (holding < 1 || holding > 8 || recnoBits < 1 || recnoBits > 32 || dupBits > 8 ||
            trailBits > 8 || recnoBits + dupBits + trailBits > holding * 8)
            fault(runtime::w1252("disposición de bits imposible en las entradas de la hoja"));
        if (count * holding > kCdxLeafSpace)
            fault(runtime::w1252("número de claves imposible: ") + std::to_string(count));
        const int floor = 24 + count * holding;
        int end = int(kCdxPageSize);
        // Keys are rebuilt in place: the duplicated bytes come from the key
        // just before, which is already decoded in the slot before this one.
        node.keys.resize(std::size_t(count) * keyLen);
        node.trails.resize(std::size_t(count));
        node.dups.resize(std::size_t(count));
        // The bytes our own encoding would store (storedBytes): the page's
        // counts when they are the longest possible, as ours are, else the
        // counts taken from the key.
        int ourPrevTrail = 0;
        const std::uint64_t holdingMask =
            holding == 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * holding)) - 1;
        for (int i = 0; i < count; ++i) {
            // One load where the page has the room (entries are little-endian).
            const char* e = p + 24 + i * holding;
            std::uint64_t packed = 0;
            if (std::endian::native == std::endian::little && e + 8 <= p + kCdxPageSize) {
                std::memcpy(&packed, e, sizeof packed);
                packed &= holdingMask;
            } else {
                for (int b = holding - 1; b >= 0; --b) packed = packed << 8 | std::uint8_t(e[b]);
            }
            const auto recno = std::uint32_t(packed & ((std::uint64_t(1) << recnoBits) - 1));
            const int dup = int((packed >> recnoBits) & ((1u << dupBits) - 1));
            const int trail = int((packed >> (recnoBits + dupBits)) & ((1u << trailBits) - 1));
            if (dup + trail > keyLen || (i == 0 && dup > 0))
                fault(runtime::w1252("número de bytes imposible en la entrada ") +
                      std::to_string(i));
            const int stored = keyLen - dup - trail;
            if (end - stored < floor) fault("bytes de clave solapados con las entradas");
            end -= stored;
            char* key = node.keys.data() + std::size_t(i) * keyLen;
            if (dup > 0) std::memcpy(key, key - keyLen, std::size_t(dup));
            std::memcpy(key + dup, p + end, std::size_t(stored));
            std::memset(key + dup + stored, fill, std::size_t(trail));
            node.recnos.push_back(recno);
            node.maxRecno = std::max(node.maxRecno, recno);
            const int kept = dup + stored;
            const int ourTrail = kept == 0 || key[kept - 1] != fill
                                     ? trail
                                     : cdxTrailCount({key, std::size_t(keyLen)}, fill);
            int ourDup = 0;
            if (i > 0) {
                const int limit = std::min(keyLen - ourTrail, keyLen - ourPrevTrail);
                ourDup = ourTrail == trail && dup <= limit &&
                                 (dup == limit || key[dup] != key[dup - keyLen])
                             ? dup
                             : duplicateBytes({key - keyLen, std::size_t(keyLen)},
                                              {key, std::size_t(keyLen)}, keyLen - ourTrail,
                                              ourPrevTrail);
            }
            node.trails[i] = std::uint8_t(ourTrail);
            node.dups[i] = std::uint8_t(ourDup);
            if (ourTrail != trail || ourDup != dup) ours = false;
            node.storedBytes += keyLen - ourTrail - ourDup;
            ourPrevTrail = ourTrail;
            // In order after the key before, which it shares its first dup
            // bytes with: only the rest is compared.
            if (i > 0) {
                const std::size_t rest = std::size_t(keyLen - dup);
                const int c = cdxCompare({key + dup, rest}, {key + dup - keyLen, rest});
                if (c < 0 || (c == 0 && recno <= node.recnos[std::size_t(i) - 1]))
                    fault("claves desordenadas");
            }
        }
        if (!cdxFits(node)) {
            node.raw.assign(p, kCdxPageSize);
            return;
        }
        const CdxLeafBits bits = cdxLeafBits(keyLen, node.maxRecno);
        if (ours && bits.recnoBits == recnoBits && bits.dupBits == dupBits &&
            bits.trailBits == trailBits && bits.holding == holding) {
            node.unwrittenFrom = count;
            node.writtenHolding = holding;
        }
        return;
    }
    for (int i = 1; i < count; ++i)
        if (!entryLess(node.key(i - 1), node.recnos[i - 1], node.key(i), node.recnos[i]))
            fault("claves desordenadas");
    if (ours) node.unwrittenFrom = count;
}

}  // namespace vyr::dbf
