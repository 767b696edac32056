#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cdx_entries.h"
#include "dbf/cdx_file.h"
#include "dbf/index_key.h"
#include "support/perl_xbase.h"
#include "support/temp_dir.h"

using vyr::dbf::CdxFile;
using vyr::dbf::CdxTag;
using vyr::dbf::encodeKey;
using vyr::test::tagEntries;
using vyr::test::TempDir;

namespace {

// Builds, byte by byte from the published layout and independently of the
// module's own writer, a compound file as other xBase programs write it:
// fixed 3-byte leaf entries (16 record bits, 4 + 4 count bits), duplicate
// counts that run into the previous key's trailing blanks, interior keys
// padded with zero bytes, 0 as "no free list" and no key type recorded.
class Assembler {
public:
    Assembler() : bytes_(6 * 1024 - 512, '\0') {}

    void le(std::size_t at, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_[at + i] = char((v >> (8 * i)) & 0xFF);
    }
    void be(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_[at + i] = char((v >> (8 * (3 - i))) & 0xFF);
    }
    void header(std::size_t at, std::uint32_t root, int keyLen, int options,
                const std::string& expr) {
        le(at, root, 4);
        le(at + 12, std::uint32_t(keyLen), 2);
        bytes_[at + 14] = char(options);
        bytes_[at + 15] = 1;
        le(at + 504, std::uint32_t(expr.size() + 2), 2);
        le(at + 506, 1, 2);
        le(at + 510, std::uint32_t(expr.size() + 1), 2);
        expr.copy(&bytes_[at + 512], expr.size());
    }
    void node(std::size_t at, int attributes, int count, std::uint32_t left, std::uint32_t right) {
        le(at, std::uint32_t(attributes), 2);
        le(at + 2, std::uint32_t(count), 2);
        le(at + 4, left, 4);
        le(at + 8, right, 4);
    }
    // keys: full length; fill: the trailing byte.
    void leaf(std::size_t at, int attributes, std::uint32_t left, std::uint32_t right,
              const std::vector<std::pair<std::string, std::uint32_t>>& keys, char fill) {
        node(at, attributes, int(keys.size()), left, right);
        le(at + 14, 0xFFFF, 4);
        bytes_[at + 18] = 0x0F;
        bytes_[at + 19] = 0x0F;
        bytes_[at + 20] = 16;
        bytes_[at + 21] = 4;
        bytes_[at + 22] = 4;
        bytes_[at + 23] = 3;
        std::size_t end = at + 512;
        std::string prev;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string& k = keys[i].first;
            std::size_t trail = 0;
            while (trail < k.size() && k[k.size() - 1 - trail] == fill) ++trail;
            std::size_t dup = 0;
            while (i > 0 && dup < k.size() - trail && prev[dup] == k[dup]) ++dup;
            const std::size_t stored = k.size() - trail - dup;
            end -= stored;
            k.copy(&bytes_[end], stored, dup);
            le(at + 24 + 3 * i,
               keys[i].second | std::uint32_t(dup) << 16 | std::uint32_t(trail) << 20, 3);
            prev = k;
        }
        le(at + 12, std::uint32_t(end - (at + 24 + 3 * keys.size())), 2);
    }
    std::string& bytes() { return bytes_; }
    void write(const std::filesystem::path& p) {
        std::ofstream(p, std::ios::binary).write(bytes_.data(), std::streamsize(bytes_.size()));
    }

private:
    std::string bytes_;
};

}  // namespace

TEST(CdxForeign, OpensAFileWrittenElsewhere) {
    TempDir dir;
    const auto path = dir / "foreign.cdx";
    Assembler a;
    // File header; tag directory leaf at 1024; tag NOMBRE (header 1536, root
    // 3584 over leaves 4096 and 4608); tag IMPORTE (header 2560, leaf 5120).
    a.header(0, 1024, 10, 0xE0, "");
    a.leaf(1024, 3, 0xFFFFFFFF, 0xFFFFFFFF, {{"IMPORTE   ", 2560}, {"NOMBRE    ", 1536}}, ' ');
    a.header(1536, 3584, 6, 0x60, "NOMBRE");
    a.header(2560, 5120, 8, 0x60 | 0x01, "IMPORTE");
    a.node(3584, 1, 2, 0xFFFFFFFF, 0xFFFFFFFF);
    const std::string sep1("ANA\0\0\0", 6);
    const std::string sep2("PEPE\0\0", 6);
    sep1.copy(&a.bytes()[3584 + 12], 6);
    a.be(3584 + 18, 9);
    a.be(3584 + 22, 4096);
    sep2.copy(&a.bytes()[3584 + 26], 6);
    a.be(3584 + 32, 2);
    a.be(3584 + 36, 4608);
    a.leaf(4096, 2, 0xFFFFFFFF, 4608, {{"      ", 4}, {"AN    ", 7}, {"ANA   ", 1}, {"ANA   ", 9}},
           ' ');
    a.leaf(4608, 2, 4096, 0xFFFFFFFF, {{"ANABEL", 3}, {"JUAN  ", 5}, {"PEPE  ", 2}}, ' ');
    std::vector<std::pair<std::string, std::uint32_t>> amounts;
    std::uint32_t r = 1;
    for (double v : {-20.0, -1.5, 0.0, 1.0, 2.0, 1000.0})
        amounts.push_back({encodeKey(v, 'N', 8), r++});
    a.leaf(5120, 3, 0xFFFFFFFF, 0xFFFFFFFF, amounts, '\0');
    a.write(path);

    auto f = CdxFile::open(path, false);
    ASSERT_EQ(f->tagCount(), 2u);
    CdxTag& nombre = f->tag(0);
    CdxTag& importe = f->tag(1);
    EXPECT_EQ(nombre.spec().name, "NOMBRE");
    EXPECT_EQ(nombre.spec().keyExpr, "NOMBRE");
    EXPECT_EQ(nombre.spec().keyLength, 6);
    EXPECT_EQ(importe.spec().name, "IMPORTE");
    EXPECT_TRUE(importe.spec().unique);
    const std::vector<std::pair<std::string, std::uint32_t>> names = {
        {"      ", 4}, {"AN    ", 7}, {"ANA   ", 1}, {"ANA   ", 9},
        {"ANABEL", 3}, {"JUAN  ", 5}, {"PEPE  ", 2}};
    EXPECT_EQ(tagEntries(nombre), names);
    EXPECT_EQ(nombre.lowerBound("ANAB").recno(), 3u);
    EXPECT_EQ(nombre.upperBound("ANA ").recno(), 9u);
    EXPECT_TRUE(nombre.find("ANA", 9).valid());

    importe.setKeyType('N');
    std::vector<double> values;
    for (auto c = importe.first(); c.valid(); c.next())
        values.push_back(vyr::dbf::decodeNumericKey(c.key()));
    EXPECT_EQ(values, (std::vector<double>{-20, -1.5, 0, 1, 2, 1000}));

    // Changing the file keeps it readable by us and by the Perl reader.
    f->beginWrite();
    nombre.insert("BEA", 8);
    nombre.remove("AN", 7);
    f->endWrite();
    f.reset();
    auto g = CdxFile::open(path, true);
    auto expected = names;
    expected.erase(expected.begin() + 1);
    expected.insert(expected.begin() + 4, {"BEA   ", 8});
    EXPECT_EQ(tagEntries(g->tag(0)), expected);
    EXPECT_EQ(vyr::test::perlXBaseIndex(path, "NOMBRE"),
              (std::vector<std::string>{"|4", "ANA|1", "ANA|9", "ANABEL|3", "BEA|8", "JUAN|5",
                                        "PEPE|2"}));
}

namespace {

// Tag headers as writers lay out their expression pool: the word at 504 is
// the FOR expression's offset in the pool (ours and other engines' now), or
// the sum of both lengths plus 2 (ours before), or an offset further on.
struct PoolCase {
    const char* name;
    int forAt;  // offset written at 504; -1: the sum of both lengths plus 2
    int gap;    // zero bytes between the key's zero and the FOR expression
};

class ForExpressionPool : public ::testing::TestWithParam<PoolCase> {};

TEST_P(ForExpressionPool, ReadsTheForExpressionWhereTheHeaderSays) {
    TempDir dir;
    const auto path = dir / "pool.cdx";
    const std::string key = "CUENTA+DTOS(FECHA)";
    const std::string cond = "!EMPTY(CUENTA)";
    constexpr std::size_t kTagHeader = 1536;  // the first tag of a new file
    {
        auto f = CdxFile::create(path);
        f->beginWrite();
        f->buildTag({"CTAFEC", key, cond, false, false, 'C', 20}, {{"4300", 1}});
        f->endWrite();
    }
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    auto word = [&](std::size_t at) {
        return std::uint8_t(bytes[kTagHeader + at]) | std::uint8_t(bytes[kTagHeader + at + 1]) << 8;
    };
    // What we write is what other engines read.
    EXPECT_EQ(word(504), int(key.size() + 1));
    EXPECT_EQ(word(506), int(cond.size() + 1));
    EXPECT_EQ(word(508), 0);
    EXPECT_EQ(word(510), int(key.size() + 1));

    const PoolCase& c = GetParam();
    std::string pool(512, '\0');
    key.copy(&pool[0], key.size());
    cond.copy(&pool[key.size() + 1 + std::size_t(c.gap)], cond.size());
    pool.copy(&bytes[kTagHeader + 512], pool.size());
    const int forAt = c.forAt < 0 ? int(key.size() + cond.size() + 2) : c.forAt;
    bytes[kTagHeader + 504] = char(forAt & 0xFF);
    bytes[kTagHeader + 505] = char(forAt >> 8);
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

    auto f = CdxFile::open(path, true);
    EXPECT_EQ(f->tag(0).spec().keyExpr, key);
    EXPECT_EQ(f->tag(0).spec().forExpr, cond);
}

INSTANTIATE_TEST_SUITE_P(Forms, ForExpressionPool,
                         ::testing::Values(PoolCase{"OffsetAfterTheKey", 19, 0},
                                           PoolCase{"SumOfLengths", -1, 0},
                                           PoolCase{"OffsetFurtherOn", 24, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// A leaf another writer packed tighter than we can (its duplicate counts
// reach into the previous key's trailing blanks) needs more than two of our
// pages once we change it: every piece must fit.
TEST(CdxForeign, ChangingALeafPackedTighterThanOursSplitsItIntoPagesThatFit) {
    TempDir dir;
    const auto path = dir / "tight.cdx";
    Assembler a;
    a.header(0, 1024, 10, 0xE0, "");
    a.leaf(1024, 3, 0xFFFFFFFF, 0xFFFFFFFF, {{"NAME      ", 1536}}, ' ');
    a.header(1536, 2560, 15, 0x60, "NAME");
    // "AA", "AA" + blanks + "X", "AB", ...: two key bytes a pair here, 15
    // with our compression.
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    for (int j = 0; j < 54; ++j) {
        const std::string p{char('A' + j / 26), char('A' + j % 26)};
        keys.push_back({p + std::string(13, ' '), std::uint32_t(keys.size() + 1)});
        keys.push_back({p + std::string(12, ' ') + "X", std::uint32_t(keys.size() + 1)});
    }
    a.leaf(2560, 3, 0xFFFFFFFF, 0xFFFFFFFF, keys, ' ');
    a.write(path);

    auto expected = keys;
    {
        auto f = CdxFile::open(path, false);
        EXPECT_EQ(tagEntries(f->tag(0)), keys);
        f->beginWrite();
        f->tag(0).insert("AA            W", 200);
        f->endWrite();
        expected.insert(expected.begin() + 1, {"AA            W", 200});
    }
    auto f = CdxFile::open(path, true);
    EXPECT_EQ(tagEntries(f->tag(0)), expected);
    std::vector<std::string> perl;
    for (const auto& [k, r] : expected)
        perl.push_back(k.substr(0, k.find_last_not_of(' ') + 1) + "|" + std::to_string(r));
    EXPECT_EQ(vyr::test::perlXBaseIndex(path, "NAME"), perl);
}
