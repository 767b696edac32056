#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "dbf/byte_order.h"
#include "dbf/cdx_node.h"

namespace vyr::dbf::test {
namespace {

// One entry of a leaf as a writer stored it: the key, its record, and the
// bytes the writer said it shares with the key before and leaves as
// trailing blanks (not always the most it could).
struct Stored {
    std::string key;
    std::uint32_t recno;
    int dup, trail;
};

constexpr int kKeyLen = 6;

// A leaf page holding the entries as given (16 bits of record number, 4 of
// each count, 3 bytes an entry).
std::string leafPage(const std::vector<Stored>& entries) {
    std::string page(kCdxPageSize, '\0');
    char* p = page.data();
    putLe16(p, 2);
    putLe16(p + 2, std::uint32_t(entries.size()));
    putLe32(p + 4, kCdxNoPage);
    putLe32(p + 8, kCdxNoPage);
    putLe32(p + 14, 0xFFFF);
    p[18] = 0x0F;
    p[19] = 0x0F;
    p[20] = 16;
    p[21] = 4;
    p[22] = 4;
    p[23] = 3;
    int end = int(kCdxPageSize);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Stored& e = entries[i];
        const int stored = kKeyLen - e.dup - e.trail;
        end -= stored;
        e.key.copy(p + end, std::size_t(stored), std::size_t(e.dup));
        const std::uint32_t packed =
            e.recno | std::uint32_t(e.dup) << 16 | std::uint32_t(e.trail) << 20;
        for (int b = 0; b < 3; ++b) p[24 + 3 * i + b] = char(packed >> (8 * b));
    }
    putLe16(p + 12, std::uint32_t(end - 24 - 3 * int(entries.size())));
    return page;
}

// Writes the node's changes into `page` as the pager does: only the bytes
// cdxEncodeChanges gives, over the page as last written.
bool rewrite(const CdxNode& node, std::string& page) {
    char out[kCdxPageSize];
    std::memset(out, 0xA5, sizeof out);  // what is not written shows
    CdxPageChange change;
    if (!cdxEncodeChanges(node, out, change)) return false;
    std::memcpy(page.data(), out, change.headerEnd);
    std::memcpy(page.data() + change.from, out + change.from, change.to - change.from);
    return true;
}

struct Leaf {
    const char* name;
    std::vector<Stored> entries;
};

class CdxLeaf : public ::testing::TestWithParam<Leaf> {};

// A leaf read from a page keeps the accounting our own encoding would give
// its entries, whatever counts the writer chose: a later change decides from
// it whether the leaf still fits its page.
TEST_P(CdxLeaf, ReadsKeysAndOurOwnAccounting) {
    const std::string page = leafPage(GetParam().entries);
    const CdxNode node = cdxDecode(page.data(), 512, kKeyLen, ' ', "test.cdx");
    ASSERT_EQ(node.count(), int(GetParam().entries.size()));
    for (int i = 0; i < node.count(); ++i) {
        EXPECT_EQ(node.key(i), GetParam().entries[std::size_t(i)].key) << i;
        EXPECT_EQ(node.recnos[std::size_t(i)], GetParam().entries[std::size_t(i)].recno) << i;
    }
    CdxNode counted = node;
    cdxRecount(counted);
    EXPECT_EQ(node.storedBytes, counted.storedBytes);
    EXPECT_EQ(node.maxRecno, counted.maxRecno);
    // Only a page with the counts and layout our encoding gives is taken as
    // ours, to be written again entry by entry.
    std::string ours;
    cdxEncode(counted, ours);
    EXPECT_EQ(node.unwrittenFrom >= 0, ours == page);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, CdxLeaf,
    ::testing::Values(
        Leaf{
            "LongestCounts",
            {{"AB    ", 9, 0, 4}, {"ABC   ", 3, 2, 3}, {"ABD   ", 700, 2, 3}, {"B     ", 2, 0, 5}}},
        Leaf{"ShortDuplicates", {{"AB    ", 1, 0, 4}, {"ABC   ", 2, 1, 3}, {"ABCDEF", 3, 0, 0}}},
        Leaf{"BlanksStoredAsKeyBytes",
             {{"AB    ", 1, 0, 2}, {"AB  X ", 2, 2, 0}, {"AC    ", 3, 1, 1}}},
        Leaf{"DuplicatesReachingIntoBlanks", {{"AB    ", 1, 0, 4}, {"AB  X ", 2, 4, 1}}},
        Leaf{"BlankKeys", {{"      ", 1, 0, 6}, {"      ", 2, 0, 6}, {"A     ", 3, 0, 5}}},
        Leaf{"EqualKeys", {{"ABCDEF", 4, 0, 0}, {"ABCDEF", 5, 6, 0}, {"ABCDEF", 6, 5, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A leaf edited entry by entry keeps the counts a fresh count of its keys
// gives, and its page reads back as the same entries: the counts kept
// along are what the page is encoded from.
struct EditedLeaf {
    const char* name;
    int keyLen;
    char fill;
    std::vector<std::string> alphabet;  // key stems, padded with the fill
};

class CdxLeafEdits : public ::testing::TestWithParam<EditedLeaf> {};

TEST_P(CdxLeafEdits, KeepTheCountsOfAFreshCount) {
    const EditedLeaf& p = GetParam();
    CdxNode node;
    node.self = 512;
    node.keyLen = p.keyLen;
    node.fill = p.fill;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    auto keyOf = [&](const std::string& stem) {
        std::string k = stem.substr(0, std::size_t(p.keyLen));
        k.resize(std::size_t(p.keyLen), p.fill);
        return k;
    };
    auto placeOf = [&](const std::string& key, std::uint32_t recno) {
        int pos = 0;
        while (pos < node.count() &&
               (node.key(pos) < key || (node.key(pos) == key && node.recnos[pos] < recno)))
            ++pos;
        return pos;
    };
    // The page as a pager last wrote it, which takes only the entries
    // changed since (cdxEncodeChanges) where their layout allows.
    std::string written;
    int partial = 0;
    CdxNode reused;
    for (int step = 0; step < 400; ++step) {
        const std::uint32_t what = next(10);
        std::string label;
        if (node.count() > 0 && what < 3) {
            const int pos = int(next(std::uint32_t(node.count())));
            label = "erase " + std::to_string(pos);
            cdxEraseEntry(node, pos);
        } else if (node.count() > 0 && what == 3) {
            // Same place in the order: the key of the entry, another record.
            const int pos = int(next(std::uint32_t(node.count())));
            label = "set " + std::to_string(pos);
            const std::uint32_t low =
                pos > 0 && node.key(pos - 1) == node.key(pos) ? node.recnos[pos - 1] + 1 : 1;
            const std::uint32_t high = pos + 1 < node.count() && node.key(pos + 1) == node.key(pos)
                                           ? node.recnos[pos + 1]
                                           : 1u << 20;
            if (low >= high) continue;
            cdxSetEntry(node, pos, std::string(node.key(pos)), low + next(high - low));
        } else {
            const std::string key = keyOf(p.alphabet[next(std::uint32_t(p.alphabet.size()))] +
                                          (what < 8 ? std::to_string(next(50)) : std::string()));
            const std::uint32_t recno = 1 + next(what == 9 ? 1u << 20 : 200);
            const int pos = placeOf(key, recno);
            if (pos < node.count() && node.key(pos) == key && node.recnos[pos] == recno) continue;
            label = "insert " + key + " at " + std::to_string(pos);
            cdxInsertEntry(node, pos, key, recno);
        }
        // Kept within one page, as the tree keeps it by splitting.
        while (!cdxFits(node)) {
            cdxEraseEntry(node, int(next(std::uint32_t(node.count()))));
            label += " (one dropped)";
        }
        CdxNode counted = node;
        cdxRecount(counted);
        ASSERT_EQ(node.trails, counted.trails) << step << ": " << label;
        ASSERT_EQ(node.dups, counted.dups) << step << ": " << label;
        ASSERT_EQ(node.storedBytes, counted.storedBytes) << step << ": " << label;
        ASSERT_EQ(node.maxRecno, counted.maxRecno) << step << ": " << label;
        std::string page, fresh;
        cdxEncode(node, page);
        cdxEncode(counted, fresh);
        ASSERT_EQ(page, fresh) << step << ": " << label;
        const CdxNode read = cdxDecode(page.data(), 512, p.keyLen, p.fill, "test.cdx");
        ASSERT_EQ(read.keys, node.keys) << step << ": " << label;
        ASSERT_EQ(read.recnos, node.recnos) << step << ": " << label;
        // Our own page: a change of the node read from it may take only the
        // entries it changed.
        ASSERT_EQ(read.unwrittenFrom, read.count()) << step << ": " << label;
        // A node decoded again in the room of what it held before.
        cdxDecodeInto(reused, page.data(), 512, p.keyLen, p.fill, "test.cdx");
        ASSERT_EQ(reused.keys, read.keys) << step << ": " << label;
        ASSERT_EQ(reused.recnos, read.recnos) << step << ": " << label;
        ASSERT_EQ(reused.trails, read.trails) << step << ": " << label;
        ASSERT_EQ(reused.dups, read.dups) << step << ": " << label;
        ASSERT_EQ(reused.storedBytes, read.storedBytes) << step << ": " << label;
        ASSERT_EQ(reused.maxRecno, read.maxRecno) << step << ": " << label;
        if (!written.empty() && rewrite(node, written)) {
            ASSERT_EQ(written, page) << step << ": " << label;
            ++partial;
        }
        written = page;
        cdxMarkWritten(node);
    }
    EXPECT_GT(partial, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CdxLeafEdits,
    ::testing::Values(
        EditedLeaf{"TextWithSharedStems", 12, ' ', {"4300", "43000", "4300001", "57", "", "A B"}},
        EditedLeaf{"LongKeysAndBlanks", 40, ' ', {"CONCEPTO DEL APUNTE ", "CONCEPTO", "   X", ""}},
        EditedLeaf{"NumbersFilledWithZeros",
                   8,
                   '\0',
                   {std::string("\x80\x00\x00", 3), std::string("\x80\x01", 2),
                    std::string("\x7F\xFF\xFF\xFF", 4), std::string(1, '\0')}}),
    [](const auto& info) { return std::string(info.param.name); });

// An interior node's page written again after entries were set, inserted
// and erased holds what a whole encoding gives; so does a leaf's after its
// entries were rearranged (moved to another node), which changes them all.
TEST(CdxNodeChanges, EncodeAsAWholeEncodingDoes) {
    CdxNode node;
    node.self = 1024;
    node.leaf = false;
    node.keyLen = 10;
    auto key = [](int n) {
        std::string k = "K" + std::to_string(1000 + n);
        k.resize(10, ' ');
        return k;
    };
    for (int i = 0; i < 10; ++i)
        cdxInsertEntry(node, i, key(10 * i), std::uint32_t(i + 1), std::uint32_t(2048 + 512 * i));
    std::string written;
    cdxEncode(node, written);
    cdxMarkWritten(node);
    const auto check = [&](const char* what) {
        std::string page;
        cdxEncode(node, page);
        ASSERT_TRUE(rewrite(node, written)) << what;
        EXPECT_EQ(written, page) << what;
        cdxMarkWritten(node);
    };
    cdxSetEntry(node, 9, key(95), 77);
    check("last entry set");
    cdxInsertEntry(node, 3, key(25), 5, 9999 * 512);
    check("entry inserted");
    cdxEraseEntry(node, 0);
    cdxEraseEntry(node, node.count() - 1);
    check("first and last erased");
    node.right = 4096;
    node.root = true;
    check("links and flags");

    CdxNode leaf;
    leaf.self = 512;
    leaf.keyLen = 10;
    for (int i = 0; i < 12; ++i) cdxInsertEntry(leaf, i, key(i), std::uint32_t(i + 1));
    std::string page;
    cdxEncode(leaf, page);
    cdxMarkWritten(leaf);
    CdxNode right;
    right.keyLen = 10;
    cdxMoveTail(leaf, 6, right);
    EXPECT_FALSE(rewrite(leaf, page));
    // A record number needing a wider entry changes every entry's layout.
    cdxEncode(leaf, page);
    cdxMarkWritten(leaf);
    cdxInsertEntry(leaf, leaf.count(), key(50), 1u << 20);
    EXPECT_FALSE(rewrite(leaf, page));
}

}  // namespace
}  // namespace vyr::dbf::test
