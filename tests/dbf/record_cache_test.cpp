#include "dbf/record_cache.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace vyr::dbf::test {
namespace {

constexpr std::uint64_t kHeader = 97;

// The bytes of `count` records of `len` bytes from record 1 on, made by
// `record(i, bytes)` for each (0-based).
template <class Make>
std::string records(std::size_t count, std::size_t len, Make record) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        std::string r(len, ' ');
        record(i, r);
        bytes += r;
    }
    return bytes;
}

// Writes text over r from `at`, keeping r's length.
void put(std::string& r, std::size_t at, const std::string& text) {
    r.replace(at, text.size(), text);
}

std::string heldRecord(const RecordCache& cache, std::uint32_t recno, std::size_t len) {
    std::string out(len, '?');
    return cache.read(recno, out.data()) ? out : std::string();
}

struct Shape {
    const char* name;
    std::size_t len;
    std::size_t count;  // records in the block kept (a short block ends the file)
    void (*record)(std::size_t i, std::string& r);
};

// Records like a journal's (one date, accounts and amounts apart), records
// with nothing in common, runs of equal and of changed bytes longer than a
// count holds, one record a block, and a block cut short by the file's end.
const Shape kShapes[] = {
    {"journal", 129, RecordCache::kBlockBytes / 129,
     [](std::size_t i, std::string& r) {
         put(r, 0, " 20250131");
         put(r, 10, "4300" + std::to_string(10000000 + i * 7919 % 5000));
         put(r, 22, "Concepto del apunte " + std::to_string(i % 997));
         const std::string amount = std::to_string(i * 37) + ".00";
         put(r, 66 - amount.size(), amount);
     }},
    {"unlike", 64, RecordCache::kBlockBytes / 64,
     [](std::size_t i, std::string& r) {
         std::mt19937 rng{unsigned(i)};
         for (char& c : r) c = char(rng());
     }},
    {"long runs", 700, 5,
     [](std::size_t i, std::string& r) {
         for (std::size_t at = 300; at < 620; ++at) r[at] = char('a' + (at + i) % 26);
         r[699] = char('0' + i);
     }},
    {"one a block", RecordCache::kBlockBytes * 3 / 4, 1,
     [](std::size_t i, std::string& r) { r[10] = char('A' + i); }},
    {"cut short", 100, 7,
     [](std::size_t i, std::string& r) {
         r[0] = i % 2 ? '*' : ' ';
         put(r, 50, std::to_string(100 + i));
     }},
};

void PrintTo(const Shape& s, std::ostream* os) { *os << s.name; }

class Blocks : public ::testing::TestWithParam<Shape> {};

TEST_P(Blocks, ReadAsKeptAndAsWritten) {
    const Shape& s = GetParam();
    RecordCache cache;
    cache.setShape(kHeader, s.len);
    const std::size_t before = RecordCache::processBytes();
    std::string bytes = records(s.count, s.len, s.record);
    // The second block of the table: its first record follows a whole block.
    const std::uint32_t block = 1;
    const std::uint32_t first = cache.firstOf(block);
    ASSERT_LE(s.count, cache.recordsPerBlock());
    cache.keep(block, bytes, std::size_t(1) << 20, true);
    EXPECT_GT(RecordCache::processBytes(), before);
    for (std::size_t i = 0; i < s.count; ++i)
        EXPECT_EQ(heldRecord(cache, first + std::uint32_t(i), s.len),
                  bytes.substr(i * s.len, s.len))
            << "record " << i;
    EXPECT_EQ(heldRecord(cache, first + std::uint32_t(s.count), s.len), "");
    EXPECT_EQ(heldRecord(cache, 1, s.len), "");

    // Writes over the first record, inside one, and across two.
    const std::uint64_t start = kHeader + std::uint64_t(first - 1) * s.len;
    auto write = [&](std::size_t at, std::string text) {
        text.resize(std::min(text.size(), bytes.size() - at));
        bytes.replace(at, text.size(), text);
        cache.write(start + at, text);
    };
    write(1, "FIRST");
    if (s.count > 1) write(s.len - 2, "ACROSS TWO");
    write(bytes.size() - 3, "END");
    for (std::size_t i = 0; i < s.count; ++i)
        EXPECT_EQ(heldRecord(cache, first + std::uint32_t(i), s.len),
                  bytes.substr(i * s.len, s.len))
            << "record " << i << " after the writes";

    // A write past the records of a short block (an append) forgets it; a
    // whole block takes its part of a write into the next one.
    cache.write(start + bytes.size() - 1, std::string(2, 'x'));
    if (s.count < cache.recordsPerBlock()) {
        EXPECT_EQ(heldRecord(cache, first, s.len), "");
    } else {
        bytes.back() = 'x';
        EXPECT_EQ(heldRecord(cache, first + std::uint32_t(s.count) - 1, s.len),
                  bytes.substr(bytes.size() - s.len));
    }
    cache.clear();
    EXPECT_EQ(RecordCache::processBytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Shapes, Blocks, ::testing::ValuesIn(kShapes), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
});

// Journal-like records packed take a fraction of their bytes, and the blocks of
// every table stay within the budget given, also once it shrinks.
TEST(RecordBudget, BlocksKeepWithinTheBudget) {
    RecordCache a, b;
    a.setShape(kHeader, kShapes[0].len);
    b.setShape(kHeader, kShapes[0].len);
    const std::size_t before = RecordCache::processBytes();
    const std::string block = records(31, kShapes[0].len, kShapes[0].record);
    a.keep(0, block, std::size_t(1) << 20, true);
    EXPECT_LT(RecordCache::processBytes() - before, block.size() / 2);
    // Not packed where the table fits as it is.
    b.keep(0, block, std::size_t(1) << 20, false);
    EXPECT_GE(RecordCache::processBytes() - before, block.size());
    EXPECT_EQ(heldRecord(b, 5, 129), block.substr(4 * 129, 129));
    b.clear();

    const std::size_t budget = before + 20 * 1024;
    for (std::uint32_t n = 0; n < 200; ++n) {
        (n % 2 ? a : b).keep(n, block, budget, true);
        ASSERT_LE(RecordCache::processBytes(), budget);
    }
    std::size_t heldA = 0;
    for (std::uint32_t n = 0; n < 200; ++n) heldA += heldRecord(a, a.firstOf(n), 129).size() / 129;
    EXPECT_GT(heldA, 0u);
    a.trim(before + 4 * 1024);
    b.trim(before + 4 * 1024);
    EXPECT_LE(RecordCache::processBytes(), before + 4 * 1024);
    a.clear();
    b.clear();
    EXPECT_EQ(RecordCache::processBytes(), before);
}

}  // namespace
}  // namespace vyr::dbf::test
