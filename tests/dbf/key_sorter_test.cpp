/*
 * Checks that a sorter of index keys returns its entries by key and then record number, whether
 * they stay in memory or are spilled in runs and merged. Shuffled entries are added, drained and
 * compared with a plain std::sort of the same filled-up entries. The last test builds one tag from
 * memory and one from spilled runs, then compares the two files byte for byte and scans the tree.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "dbf/cdx_file.h"
#include "dbf/key_sorter.h"
#include "support/temp_dir.h"

using vyr::dbf::CdxFile;
using vyr::dbf::KeyEntry;
using vyr::dbf::KeySorter;
using vyr::dbf::TagSpec;
using vyr::test::TempDir;

namespace {

using Entry = std::pair<std::string, std::uint32_t>;

// Keys from a small alphabet with many repeats, so that equal keys must come
// out in record-number order, given in an order unrelated to that.
std::vector<Entry> randomEntries(std::size_t n, int keyLength, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> letter(0, 2);
    // Lengths run from 0 to the full key length, so shorter keys, even empty ones, have to be
    // filled up.
    std::uniform_int_distribution<int> used(0, keyLength);
    std::vector<Entry> v;
    for (std::uint32_t r = 1; r <= n; ++r) {
        std::string k(std::size_t(used(rng)), 'A');
        for (auto& ch : k) ch = char('A' + letter(rng));
        v.emplace_back(k, r);
    }
    std::shuffle(v.begin(), v.end(), rng);
    return v;
}

std::vector<Entry> drain(KeySorter& s) {
    std::vector<Entry> out;
    // Each key is copied below, so the result does not depend on how long the view from next()
    // stays valid.
    std::string_view key;
    std::uint32_t recno = 0;
    while (s.next(key, recno)) out.emplace_back(std::string(key), recno);
    return out;
}

std::vector<Entry> expectedOrder(std::vector<Entry> v, int keyLength, char fill) {
    // Fills short keys up and would cut long ones; the pair comparison then orders by key first
    // and record number second.
    for (auto& [k, r] : v) k.resize(std::size_t(keyLength), fill);
    std::sort(v.begin(), v.end());
    return v;
}

std::string bytesOf(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TagSpec tagSpec(const std::string& name, int length, bool unique) {
    TagSpec s;
    s.name = name;
    s.keyExpr = "NOMBRE";
    s.keyType = 'C';
    s.keyLength = length;
    s.unique = unique;
    return s;
}

}  // namespace

struct SortCase {
    const char* name;
    std::size_t entries;
    int keyLength;
    char fill;
    // A budget of 1 forces spilling once there are enough entries; with 1 << 20, 3,000 six-byte
    // keys stay in memory.
    std::size_t budget;
    bool spills;
};
// Cases are shown by their name (ctest names them after it).
void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }

class KeySorterOrder : public ::testing::TestWithParam<SortCase> {
protected:
    TempDir dir;
};

TEST_P(KeySorterOrder, GivesEntriesByKeyThenRecordNumber) {
    const SortCase& c = GetParam();
    const auto given = randomEntries(c.entries, c.keyLength, 5);
    KeySorter sorter(c.keyLength, c.fill, dir / "t.cdx", c.budget);
    for (const auto& [k, r] : given) sorter.add(k, r);
    EXPECT_EQ(sorter.size(), c.entries);
    const auto got = drain(sorter);
    EXPECT_EQ(got, expectedOrder(given, c.keyLength, c.fill));
    // More than two runs means a real merge; zero means nothing was spilled, which also holds for
    // no entries at all with a budget of 1.
    if (c.spills)
        EXPECT_GT(sorter.runCount(), 2u);
    else
        EXPECT_EQ(sorter.runCount(), 0u);
    std::string_view key;
    std::uint32_t recno = 0;
    EXPECT_FALSE(sorter.next(key, recno));
}

INSTANTIATE_TEST_SUITE_P(Cases, KeySorterOrder,
                         ::testing::Values(SortCase{"Empty", 0, 6, ' ', 1, false},
                                           SortCase{"InMemory", 3000, 6, ' ', std::size_t(1) << 20,
                                                    false},
                                           SortCase{"ManyRuns", 50000, 6, ' ', 1, true},
                                           SortCase{"ExactRunMultiple", 4096 * 3, 4, ' ', 1, true},
                                           SortCase{"ZeroFilledKeys", 20000, 8, '\0', 1, true},
                                           SortCase{"LongKeys", 10000, 240, ' ', 1, true}));

TEST(KeySorter, CutsLongerKeysAndLeavesNoScratchFileBehind) {
    TempDir dir;
    {
        KeySorter sorter(3, ' ', dir / "t.cdx", 1);
        // Odd numbers give ABCD, cut to ABC, and even ones AB, filled up with a space. The space
        // sorts before C, so the 4,500 even records come first. Adding from 9000 down makes equal
        // keys arrive in reverse record order.
        for (std::uint32_t r = 9000; r >= 1; --r) sorter.add(r % 2 ? "ABCD" : "AB", r);
        // Without a spill there would be no scratch file, and the empty folder would prove
        // nothing.
        ASSERT_GT(sorter.runCount(), 0u);
        // The scratch file has no name from the start.
        EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
        const auto got = drain(sorter);
        ASSERT_EQ(got.size(), 9000u);
        EXPECT_EQ(got.front(), (Entry{"AB ", 2}));
        EXPECT_EQ(got[4499], (Entry{"AB ", 9000}));
        EXPECT_EQ(got[4500], (Entry{"ABC", 1}));
        EXPECT_EQ(got.back(), (Entry{"ABC", 8999}));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A tag built from a sorter that spilled many runs is the very file the
// in-memory build writes, for plain and unique tags.
TEST(KeySorter, TreeFromRunsEqualsTreeFromMemory) {
    for (bool unique : {false, true}) {
        SCOPED_TRACE(unique ? "unique" : "plain");
        TempDir dir;
        const auto given = randomEntries(60000, 10, 9);
        std::vector<KeyEntry> entries;
        for (const auto& [k, r] : given) entries.push_back({k, r});
        {
            // The file object goes out of scope at the end of its block, before the bytes are read
            // for the comparison.
            auto f = CdxFile::create(dir / "memory.cdx");
            f->beginWrite();
            f->buildTag(tagSpec("T", 10, unique), entries);
            f->endWrite();
        }
        {
            auto f = CdxFile::create(dir / "runs.cdx");
            KeySorter sorter(10, ' ', dir / "runs.cdx", 1);
            for (const auto& [k, r] : given) sorter.add(k, r);
            ASSERT_GT(sorter.runCount(), 2u);
            f->beginWrite();
            f->buildTag(tagSpec("T", 10, unique), sorter);
            f->endWrite();
        }
        const std::string memory = bytesOf(dir / "memory.cdx");
        // Rules out two empty or tiny files comparing equal: the tree must take more than 100
        // blocks of 512 bytes.
        ASSERT_GT(memory.size(), 100u * 512u);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two binary files.
        EXPECT_TRUE(memory == bytesOf(dir / "runs.cdx"));

        auto f = CdxFile::open(dir / "runs.cdx", true);
        std::vector<Entry> scanned;
        for (auto c = f->tag(0).first(); c.valid(); c.next())
            scanned.emplace_back(c.key(), c.recno());
        auto expected = expectedOrder(given, 10, ' ');
        // std::unique keeps the first of each run of equal keys, which after the sort is the one
        // with the lowest record number.
        if (unique)
            expected.erase(std::unique(expected.begin(), expected.end(),
                                       [](auto& a, auto& b) { return a.first == b.first; }),
                           expected.end());
        EXPECT_EQ(scanned, expected);
    }
}
