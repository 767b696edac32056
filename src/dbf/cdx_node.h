#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::dbf {

inline constexpr std::uint32_t kCdxNoPage = 0xFFFFFFFF;
inline constexpr std::size_t kCdxPageSize = 512;
// Bytes of a leaf page left for the packed entries and the key bytes.
inline constexpr int kCdxLeafSpace = 488;
// Bytes of an interior page left for its entries.
inline constexpr int kCdxInteriorSpace = 500;
inline constexpr int kCdxMaxKeyLength = 240;

// One page of a tag's B-tree, decoded. Entries are ordered by (key, recno).
// A leaf holds the index entries; an interior node holds, for each child, the
// child's last (greatest) entry and the child's page offset. Every node of a
// level is chained to its neighbours through left/right.
struct CdxNode {
    std::uint32_t self = kCdxNoPage;  // the page's offset in the file
    bool leaf = true;
    bool root = false;
    std::uint32_t left = kCdxNoPage;
    std::uint32_t right = kCdxNoPage;
    int keyLen = 0;
    char fill = ' ';   // the byte trailing-count compression stands for
    std::string keys;  // count() keys of keyLen bytes, one after another
    std::vector<std::uint32_t> recnos;
    std::vector<std::uint32_t> children;  // interior nodes only
    // Leaf accounting: the key bytes an encoded leaf stores and the greatest
    // record number (which sets the width of the packed entries).
    int storedBytes = 0;
    std::uint32_t maxRecno = 0;
    // Leaf: for each entry, the trailing fill bytes of its key and the bytes
    // it shares with the key before, as our encoding stores them. Every edit
    // keeps them, so that encoding a leaf (once a record in shared mode)
    // compares no keys.
    std::vector<std::uint8_t> trails;
    std::vector<std::uint8_t> dups;
    // A leaf read from a page that our own compression could not fit in one
    // (other writers share more prefix bytes): the page as read, written
    // back with only its header changed while its entries stay as they
    // were. Any change of entries clears it; the node is then re-encoded
    // (and split when it does not fit).
    std::string raw;
    // The entries from this one on may differ from those the node's page
    // held when the pager last wrote it or it was decoded (count() when
    // none do); -1 when the page may not hold the node's encoding at all
    // (decoded from another engine's page, new, or rearranged throughout). Every edit keeps it,
    // so that a page written again needs only its changed entries encoded.
    int unwrittenFrom = -1;
    // A leaf's bytes per packed entry in that page (the layout of its
    // entries follows from them and the key length).
    int writtenHolding = 0;

    int count() const { return int(recnos.size()); }
    // i must be below count().
    std::string_view key(int i) const {
        return std::string_view(keys.data() + std::size_t(i) * std::size_t(keyLen),
                                std::size_t(keyLen));
    }
};

// Compares keys as string_view::compare does (bytes unsigned, then length),
// eight bytes at a time: searches compare a short key with every entry they
// pass, and a library call for each costs more than the comparison.
inline int cdxCompare(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little) {
                x = __builtin_bswap64(x);
                y = __builtin_bswap64(y);
            }
            return x < y ? -1 : 1;
        }
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return std::uint8_t(a[i]) < std::uint8_t(b[i]) ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The bit layout of the packed entries of a leaf.
struct CdxLeafBits {
    int recnoBits;
    int dupBits;
    int trailBits;
    int holding;  // bytes per packed entry
};
CdxLeafBits cdxLeafBits(int keyLen, std::uint32_t maxRecno);

// Trailing fill bytes of a key, and the key bytes a leaf stores for 'key'
// following 'prev' (empty for the first entry of a leaf).
int cdxTrailCount(std::string_view key, char fill);
int cdxStoredBytes(std::string_view prev, std::string_view key, char fill);

// Bytes the node's entries take in its page as we encode it (leaf: packed
// entries plus key bytes; interior: fixed-size entries), and whether they fit.
int cdxUsedBytes(const CdxNode& node);
bool cdxFits(const CdxNode& node);
// Recomputes storedBytes, maxRecno and the entries' counts of a leaf.
void cdxRecount(CdxNode& node);

// How our encoding stores a key after the last entry of a leaf: its
// trailing fill and the bytes it shares with that entry.
struct CdxEntryCounts {
    int trail;
    int dup;
};
CdxEntryCounts cdxCountsAfterLast(const CdxNode& leaf, std::string_view key);

// Entry edits keeping the leaf accounting up to date.
void cdxInsertEntry(CdxNode& node, int pos, std::string_view key, std::uint32_t recno,
                    std::uint32_t child = kCdxNoPage);
// Appends an entry to a leaf; `counts` is cdxCountsAfterLast(leaf, key).
void cdxAppendLeafEntry(CdxNode& node, std::string_view key, std::uint32_t recno,
                        CdxEntryCounts counts);
void cdxEraseEntry(CdxNode& node, int pos);
void cdxSetEntry(CdxNode& node, int pos, std::string_view key, std::uint32_t recno);
// Moves entries [from, count) of 'node' to the end of 'to'.
void cdxMoveTail(CdxNode& node, int from, CdxNode& to);

// Appends the 512 bytes of the page to `out`. The node must fit, or keep
// its page as read.
void cdxEncode(const CdxNode& node, std::string& out);
// The bytes of a page that a write of its changed entries rewrites: the
// header, up to headerEnd, and the bytes from `from` up to `to`.
struct CdxPageChange {
    std::size_t headerEnd = 0;
    std::size_t from = 0;
    std::size_t to = 0;
};
// Encodes only what changed since the node's page was last written or
// decoded (see unwrittenFrom): into `out` (room for a page) the bytes of
// `change`, at their offsets in the page, which put there make the page
// the bytes cdxEncode gives. False when that cannot be done: unwrittenFrom
// is -1, or the leaf's packed entries need another width.
bool cdxEncodeChanges(const CdxNode& node, char* out, CdxPageChange& change);
// The node's page now holds its encoding (written whole or by its changes).
void cdxMarkWritten(CdxNode& node);
// Decodes and checks a page; throws runtime::Error (Corruption) naming the
// file for an impossible key count, byte count, bit layout or key order.
// Any leaf whose keys decode within the page is accepted.
CdxNode cdxDecode(const char* page, std::uint32_t self, int keyLen, char fill,
                  const std::string& fileName);
// The same into `node`, whose arrays are reused; after a throw it holds
// nothing usable.
void cdxDecodeInto(CdxNode& node, const char* page, std::uint32_t self, int keyLen, char fill,
                   const std::string& fileName);

}  // namespace vyr::dbf
