#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace vyr::dbf::test
