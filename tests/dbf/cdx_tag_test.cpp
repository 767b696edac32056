/*
 * Drives CdxFile and its tags through building, inserting, removing, seeking and reopening, and
 * compares the entries found with a std::set model, with another tag or with short lists worked
 * out by hand. An entry is a key together with its record number, and expected lists are sorted by
 * that pair. Keys shorter than the tag's length come back padded with blanks, so "A" in a 4-byte
 * tag is expected as "A   ". Changes reach a second handle through flush, sync or a beginWrite and
 * endWrite pair, and a handle already open takes them in at its next beginRead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "cdx_entries.h"
#include "dbf/cdx_file.h"
#include "dbf/index_key.h"
#include "runtime/error.h"
#include "support/temp_dir.h"

using vyr::dbf::CdxFile;
using vyr::dbf::CdxTag;
using vyr::dbf::encodeKey;
using vyr::dbf::KeyEntry;
using vyr::dbf::TagSpec;
using vyr::test::tagEntries;
using vyr::test::TempDir;

namespace {

using Entry = std::pair<std::string, std::uint32_t>;

// Tests hand in finished keys, so tags can share one key expression; a test that checks
// expressions sets its own on the result.
TagSpec charTag(const std::string& name, int length) {
    TagSpec s;
    s.name = name;
    s.keyExpr = "NOMBRE";
    s.keyType = 'C';
    s.keyLength = length;
    return s;
}

// Walks with prev from the last entry and then turns the list round, so it can be compared with
// the same expected list as a forward scan. A wrong link back from one leaf to the one before
// shows up as missing or misplaced entries.
std::vector<Entry> scanBackwards(CdxTag& tag) {
    std::vector<Entry> out;
    for (auto c = tag.last(); c.valid(); c.prev()) out.emplace_back(c.key(), c.recno());
    std::reverse(out.begin(), out.end());
    return out;
}

// A set iterates in order of key and then record, so a tag built from this list gets its entries
// already sorted.
std::vector<KeyEntry> toEntries(const std::set<Entry>& model) {
    std::vector<KeyEntry> v;
    for (auto& [k, r] : model) v.push_back({k, r});
    return v;
}

std::string randomKey(std::mt19937& rng, int length) {
    // A small alphabet and short random lengths give long shared prefixes and
    // trailing blanks, the cases leaf compression has to get right.
    std::uniform_int_distribution<int> letter(0, 3);
    // Both ends are included: 0 gives a key of blanks only, and the full length gives one with no
    // padding from the resize below.
    std::uniform_int_distribution<int> used(0, length);
    std::string k(std::size_t(used(rng)), 'A');
    for (auto& ch : k) ch = char('A' + letter(rng));
    k.resize(std::size_t(length), ' ');
    return k;
}

}  // namespace

// GoogleTest makes a new fixture object for each test, so files made in one test do not carry over
// to the next through these members.
class CdxTagTest : public ::testing::Test {
protected:
    TempDir dir;
    std::filesystem::path path = dir / "test.cdx";
};

TEST_F(CdxTagTest, NewFileHasNoTags) {
    auto f = CdxFile::create(path);
    // An index without tags must answer lookups with a null pointer, both while new and after its
    // empty state has gone to disk and been read back.
    EXPECT_EQ(f->tagCount(), 0u);
    EXPECT_EQ(f->findTag("X"), nullptr);
    f->flush();
    auto g = CdxFile::open(path, true);
    EXPECT_EQ(g->tagCount(), 0u);
}

// The cache's bounds: a few pages, or little memory, force dirty pages out
// during the work; the default ones hold the whole tree, whose table of pages
// grows as it fills. With `held`, inserts wait (CdxFile::holdInserts) until
// about that many bytes of them, a remove or a read put them in sorted.
struct CacheBounds {
    const char* name;
    std::size_t pages, bytes;
    // Cases that name just two bounds get 0 here, and the test passes it on to holdInserts.
    std::size_t held = 0;
};

// WithParamInterface only adds GetParam to the fixture. TestWithParam would bring in a second
// ::testing::Test base beside the one CdxTagTest already has.
class CdxTagCacheTest : public CdxTagTest, public ::testing::WithParamInterface<CacheBounds> {};

INSTANTIATE_TEST_SUITE_P(
    Bounds, CdxTagCacheTest,
    ::testing::Values(CacheBounds{"FewPages", 16, CdxFile::kDefaultCacheBytes},
                      CacheBounds{"LittleMemory", CdxFile::kDefaultCachePages, 16 * 1024},
                      CacheBounds{"Defaults", CdxFile::kDefaultCachePages,
                                  CdxFile::kDefaultCacheBytes},
                      CacheBounds{"FewPagesHeld", 16, CdxFile::kDefaultCacheBytes, 2048},
                      CacheBounds{"DefaultsHeld", CdxFile::kDefaultCachePages,
                                  CdxFile::kDefaultCacheBytes, 1 << 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(CdxTagCacheTest, RandomChangesMatchAModel) {
    auto f = CdxFile::create(path, GetParam().pages, GetParam().bytes);
    CdxTag& tag = f->buildTag(charTag("RANDOM", 12), {});
    f->holdInserts(GetParam().held);
    std::mt19937 rng(7);
    std::set<Entry> model;
    // Holds the same entries as the model in no particular order, because picking a random one
    // needs an index, which a set lacks. The two must change together.
    std::vector<Entry> present;
    for (int op = 0; op < 40000; ++op) {
        // Groups the work into 40 writes of 1000 operations, the first running from op 0 to op
        // 999. The scans at op 4999, 9999 and so on come just after an endWrite, so they read
        // outside a write.
        if (op % 1000 == 0) f->beginWrite();
        // About four operations in ten remove and six insert, so the tree keeps growing and ends
        // with roughly 40000 * 0.2 = 8000 entries.
        const bool removing = !present.empty() && rng() % 10 < 4;
        if (removing) {
            std::size_t i = rng() % present.size();
            tag.remove(present[i].first, present[i].second);
            model.erase(present[i]);
            // Fills the gap with the last element, which is cheap as order does not matter here.
            // The tag and the model must be done with present[i] before this line overwrites it.
            present[i] = present.back();
            present.pop_back();
        } else {
            Entry e{randomKey(rng, 12), std::uint32_t(rng() % 100000 + 1)};
            tag.insert(e.first, e.second);
            // A repeated pair must leave the tag as it was, just as the set refuses it. Adding it
            // to present again would let a later step pick an entry that is already gone.
            if (model.insert(e).second) present.push_back(e);
        }
        if (op % 1000 == 999) f->endWrite();
        if (op % 5000 == 4999) {
            std::vector<Entry> expected(model.begin(), model.end());
            ASSERT_EQ(tagEntries(tag), expected) << "after " << op << " operations";
        }
    }
    f->flush();
    std::vector<Entry> expected(model.begin(), model.end());
    EXPECT_EQ(tagEntries(tag), expected);
    EXPECT_EQ(scanBackwards(tag), expected);
    EXPECT_EQ(tag.keyCount(), model.size());

    // Remove nearly everything: merges and a shrinking tree.
    f->beginWrite();
    // Entries leave in the mixed order of present rather than in key order, so pages thin out all
    // over the tree. Three remain, so the last scans still have something to compare.
    while (present.size() > 3) {
        tag.remove(present.back().first, present.back().second);
        model.erase(present.back());
        present.pop_back();
    }
    f->endWrite();
    expected.assign(model.begin(), model.end());
    EXPECT_EQ(tagEntries(tag), expected);
    EXPECT_EQ(scanBackwards(tag), expected);

    // No flush follows the endWrite above, so the removals must have reached the file by the end
    // of that write for this new handle to match.
    auto g = CdxFile::open(path, true, GetParam().pages, GetParam().bytes);
    ASSERT_EQ(g->tagCount(), 1u);
    EXPECT_EQ(tagEntries(g->tag(0)), expected);
}

TEST_F(CdxTagTest, RemovingAbsentEntriesChangesNothing) {
    auto f = CdxFile::create(path);
    CdxTag& tag = f->buildTag(charTag("T", 4), {{"AAAA", 1}, {"BBBB", 2}});
    // Neither pair is stored: AAAA has record 1 only, and CCCC is not there at all. The insert
    // after them repeats a stored pair and must not add a second one.
    tag.remove("AAAA", 2);
    tag.remove("CCCC", 1);
    tag.insert("AAAA", 1);
    EXPECT_EQ(tagEntries(tag), (std::vector<Entry>{{"AAAA", 1}, {"BBBB", 2}}));
}

TEST_F(CdxTagTest, BulkBuildEqualsIncrementalInserts) {
    std::mt19937 rng(11);
    std::set<Entry> model;
    while (model.size() < 20000)
        model.insert({randomKey(rng, 10), std::uint32_t(rng() % 50000 + 1)});
    auto f = CdxFile::create(path);
    CdxTag& built = f->buildTag(charTag("BUILT", 10), toEntries(model));
    CdxTag& grown = f->buildTag(charTag("GROWN", 10), {});
    // Inserting in random order makes pages split in the middle of the tree, while BUILT gets its
    // entries in order in one go. Both ways must end with the same entries.
    std::vector<Entry> shuffled(model.begin(), model.end());
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (auto& [k, r] : shuffled) grown.insert(k, r);
    const std::vector<Entry> expected(model.begin(), model.end());
    EXPECT_EQ(tagEntries(built), expected);
    EXPECT_EQ(tagEntries(grown), expected);
    EXPECT_EQ(scanBackwards(built), expected);
    EXPECT_EQ(built.keyCount(), model.size());
    f->flush();
    auto g = CdxFile::open(path, true);
    // Tag names are found whatever their case: "built" gives the tag BUILT.
    EXPECT_EQ(tagEntries(*g->findTag("built")), expected);
    EXPECT_EQ(tagEntries(*g->findTag("GROWN")), expected);
}

TEST_F(CdxTagTest, BuildSortsAndKeepsFirstOfEachKeyWhenUnique) {
    auto f = CdxFile::create(path);
    TagSpec spec = charTag("U", 3);
    spec.unique = true;
    // The entry kept for a key is the one with the lowest record after sorting, not the first in
    // the list: A keeps 2 although 9 comes earlier, and B keeps 1 rather than 4.
    CdxTag& tag = f->buildTag(spec, {{"B", 4}, {"A", 9}, {"A", 2}, {"B", 1}, {"C", 3}});
    EXPECT_EQ(tagEntries(tag), (std::vector<Entry>{{"A  ", 2}, {"B  ", 1}, {"C  ", 3}}));
    EXPECT_TRUE(tag.spec().unique);
}

TEST_F(CdxTagTest, EqualKeysStayInRecordOrder) {
    auto f = CdxFile::create(path);
    CdxTag& tag = f->buildTag(charTag("T", 4), {});
    // Records arrive out of order, and the neighbours SAMA with 900 and SAMF with 0 would sit on
    // the wrong side if the record counted before the key.
    for (std::uint32_t r : {50u, 3u, 700u, 12u, 1u}) tag.insert("SAME", r);
    tag.insert("SAMA", 900);
    tag.insert("SAMF", 0);
    std::vector<std::uint32_t> recnos;
    for (auto c = tag.lowerBound("SAME"); c.valid() && c.key() == "SAME"; c.next())
        recnos.push_back(c.recno());
    EXPECT_EQ(recnos, (std::vector<std::uint32_t>{1, 3, 12, 50, 700}));
    // Unlike std::upper_bound, this lands on the last entry that matches, not on the one after it:
    // 700, and not SAMF.
    auto c = tag.upperBound("SAME");
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(c.recno(), 700u);
}

TEST_F(CdxTagTest, PrefixSeeks) {
    auto f = CdxFile::create(path);
    CdxTag& tag =
        f->buildTag(charTag("T", 4),
                    {{"AB  ", 1}, {"ABC ", 2}, {"ABC ", 3}, {"ABD ", 4}, {"B   ", 5}, {"BA  ", 6}});
    struct Case {
        const char* prefix;
        int lower;  // recno found by lowerBound, 0 = invalid
        int upper;  // recno found by upperBound, 0 = invalid
    };
    // The lower bound is the first entry not below the prefix, the upper the last one that starts
    // with it or sorts before it. "ABCD" falls between "ABC " and "ABD ", giving 4 and 3. "B "
    // leaves out "BA  ", so both are 5. Nothing sorts before "AA", so its upper is invalid. "ABC
    // XYZ" is longer than the key and counts as its first four bytes.
    const Case cases[] = {
        {"", 1, 6},     {"A", 1, 4},   {"AB", 1, 4}, {"ABC", 2, 3},      {"ABC ", 2, 3},
        {"ABCD", 4, 3}, {"ABE", 5, 4}, {"AA", 1, 0}, {"B", 5, 6},        {"B ", 5, 5},
        {"BA", 6, 6},   {"BB", 0, 6},  {"Z", 0, 6},  {"ABC  XYZ", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("prefix '") + c.prefix + "'");
        auto lo = tag.lowerBound(c.prefix);
        // Zero can stand for an invalid cursor because no entry in this tag has record 0. The
        // cursor's validity is tested before its record is read.
        EXPECT_EQ(lo.valid() ? int(lo.recno()) : 0, c.lower);
        auto hi = tag.upperBound(c.prefix);
        EXPECT_EQ(hi.valid() ? int(hi.recno()) : 0, c.upper);
    }
}

TEST_F(CdxTagTest, SeeksOnAnEmptyTag) {
    auto f = CdxFile::create(path);
    CdxTag& tag = f->buildTag(charTag("T", 4), {});
    // With no entry to stand on, each way of getting a cursor returns an invalid one instead of
    // throwing.
    EXPECT_FALSE(tag.first().valid());
    EXPECT_FALSE(tag.last().valid());
    EXPECT_FALSE(tag.lowerBound("A").valid());
    EXPECT_FALSE(tag.upperBound("A").valid());
    EXPECT_FALSE(tag.find("A", 1).valid());
    EXPECT_EQ(tag.keyCount(), 0u);
}

TEST_F(CdxTagTest, FindNeedsKeyAndRecord) {
    auto f = CdxFile::create(path);
    CdxTag& tag = f->buildTag(charTag("T", 4), {{"AB  ", 1}, {"AB  ", 2}, {"AC  ", 1}});
    // The key is padded before it is compared, so "AB" matches "AB  ". It is not taken as a
    // prefix, though: "A" finds nothing further down, where lowerBound would stop at "AB  ".
    EXPECT_TRUE(tag.find("AB", 2).valid());
    EXPECT_EQ(tag.find("AB", 2).recno(), 2u);
    EXPECT_FALSE(tag.find("AB", 3).valid());
    EXPECT_FALSE(tag.find("A", 1).valid());
    auto c = tag.find("AB", 2);
    // next tells whether it reached another entry. Stepping past the last one returns false and
    // leaves the cursor invalid.
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.key(), "AC  ");
    EXPECT_FALSE(c.next());
    EXPECT_FALSE(c.valid());
}

TEST_F(CdxTagTest, NumericKeysWithNegativesAndZero) {
    auto f = CdxFile::create(path);
    // No keyLength is set, so the default in TagSpec has to suit the 8-byte keys that encodeKey
    // makes.
    TagSpec spec;
    spec.name = "IMPORTE";
    spec.keyExpr = "IMPORTE";
    spec.keyType = 'N';
    CdxTag& tag = f->buildTag(spec, {});
    const std::vector<double> values = {5, -3.5, 0, 100000, -0.01, 0, 2.25, -1e9, 1};
    for (std::size_t i = 0; i < values.size(); ++i)
        tag.insert(encodeKey(values[i], 'N', 8), std::uint32_t(i + 1));
    // Keys are decoded again and compared exactly, which tests two things: that the order of the
    // encoded bytes is the order of the numbers, negatives included, and that encoding loses
    // nothing of the value.
    std::vector<std::pair<double, std::uint32_t>> got;
    for (auto c = tag.first(); c.valid(); c.next())
        got.emplace_back(vyr::dbf::decodeNumericKey(c.key()), c.recno());
    const std::vector<std::pair<double, std::uint32_t>> expected = {
        {-1e9, 8}, {-3.5, 2}, {-0.01, 5}, {0, 3}, {0, 6}, {1, 9}, {2.25, 7}, {5, 1}, {100000, 4}};
    EXPECT_EQ(got, expected);
    // Zero is stored for records 3 and 6, and the lower bound must give the first of them.
    auto c = tag.lowerBound(encodeKey(0.0, 'N', 8));
    ASSERT_TRUE(c.valid());
    EXPECT_EQ(c.recno(), 3u);
    f->flush();
    auto g = CdxFile::open(path, true);
    EXPECT_EQ(g->tag(0).spec().keyType, 'N');
    EXPECT_EQ(tagEntries(g->tag(0)), tagEntries(tag));
}

TEST_F(CdxTagTest, DateKeysWithTheEmptyDate) {
    using vyr::runtime::Date;
    auto f = CdxFile::create(path);
    TagSpec spec;
    spec.name = "FECHA";
    spec.keyExpr = "FECHA";
    spec.keyType = 'D';
    const std::vector<Date> dates = {Date::fromYmd(2024, 1, 31), Date(),
                                     Date::fromYmd(1999, 12, 31), Date::fromYmd(2024, 1, 1)};
    // Entries go in by record number, not by date, and buildTag sorts them. The empty date of
    // record 2 comes before 1999, giving 2, 3, 4, 1.
    std::vector<KeyEntry> entries;
    for (std::size_t i = 0; i < dates.size(); ++i)
        entries.push_back({encodeKey(dates[i], 'D', 8), std::uint32_t(i + 1)});
    CdxTag& tag = f->buildTag(spec, entries);
    std::vector<std::uint32_t> order;
    for (auto c = tag.first(); c.valid(); c.next()) order.push_back(c.recno());
    EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 3, 4, 1}));
}

TEST_F(CdxTagTest, TagsKeepCreationOrderAndSurviveReopen) {
    {
        // This handle belongs to the inner block and is out of reach before the file is opened
        // again, so the checks below see what was stored and not what was set.
        auto f = CdxFile::create(path);
        TagSpec b = charTag("ZETA", 5);
        b.forExpr = "!DELETED()";
        b.descending = true;
        f->buildTag(b, {{"X", 1}});
        TagSpec a = charTag("alfa", 3);
        a.keyExpr = "TIPO+STR(NUMERO,2)";
        a.unique = true;
        f->buildTag(a, {{"Y", 2}});
        f->buildTag(charTag("MID", 4), {});
        f->sync();
    }
    auto f = CdxFile::open(path, false);
    ASSERT_EQ(f->tagCount(), 3u);
    // Tags come back in the order they were created, not by name, and "alfa" has been turned into
    // capitals. Options must also stay with their own tag: ZETA is descending but not unique, ALFA
    // the reverse.
    EXPECT_EQ(f->tag(0).spec().name, "ZETA");
    EXPECT_EQ(f->tag(1).spec().name, "ALFA");
    EXPECT_EQ(f->tag(2).spec().name, "MID");
    EXPECT_EQ(f->tag(0).spec().forExpr, "!DELETED()");
    EXPECT_TRUE(f->tag(0).spec().descending);
    EXPECT_FALSE(f->tag(0).spec().unique);
    EXPECT_EQ(f->tag(1).spec().keyExpr, "TIPO+STR(NUMERO,2)");
    EXPECT_TRUE(f->tag(1).spec().unique);
    EXPECT_FALSE(f->tag(1).spec().descending);
    EXPECT_EQ(f->tag(1).spec().keyLength, 3);
    EXPECT_EQ(f->findTag("Alfa"), &f->tag(1));
    EXPECT_EQ(tagEntries(f->tag(0)), (std::vector<Entry>{{"X    ", 1}}));
    EXPECT_EQ(tagEntries(f->tag(1)), (std::vector<Entry>{{"Y  ", 2}}));
}

TEST_F(CdxTagTest, ReplacingATagKeepsItsOrderNumber) {
    auto f = CdxFile::create(path);
    f->buildTag(charTag("ONE", 4), {{"A", 1}, {"B", 2}});
    f->buildTag(charTag("TWO", 4), {{"C", 3}});
    CdxTag& one = *f->findTag("ONE");
    CdxTag& again = f->buildTag(charTag("one", 6), {{"Q", 7}});
    // Building under a name already in use, whatever its case, refills the existing CdxTag, so
    // references held by callers stay good. Its entries and key length are replaced, here 4 by 6,
    // while its place in the file's order stays.
    EXPECT_EQ(&again, &one);
    ASSERT_EQ(f->tagCount(), 2u);
    EXPECT_EQ(&f->tag(0), &one);
    EXPECT_EQ(tagEntries(one), (std::vector<Entry>{{"Q     ", 7}}));
    f->flush();
    auto g = CdxFile::open(path, true);
    ASSERT_EQ(g->tagCount(), 2u);
    EXPECT_EQ(g->tag(0).spec().name, "ONE");
    EXPECT_EQ(g->tag(0).spec().keyLength, 6);
    EXPECT_EQ(tagEntries(g->tag(1)), (std::vector<Entry>{{"C   ", 3}}));
}

TEST_F(CdxTagTest, DroppingATag) {
    auto f = CdxFile::create(path);
    f->buildTag(charTag("ONE", 4), {{"A", 1}});
    f->buildTag(charTag("TWO", 4), {{"C", 3}});
    f->dropTag("one");
    // Dropping a name that is not there does nothing. After the real drop the later tags move up,
    // so TWO goes from place 1 to 0 and the new THREE gets 1.
    f->dropTag("absent");
    ASSERT_EQ(f->tagCount(), 1u);
    EXPECT_EQ(f->tag(0).spec().name, "TWO");
    f->buildTag(charTag("THREE", 4), {{"D", 4}});
    EXPECT_EQ(f->tag(1).spec().name, "THREE");
    f->flush();
    auto g = CdxFile::open(path, true);
    ASSERT_EQ(g->tagCount(), 2u);
    EXPECT_EQ(g->tag(0).spec().name, "TWO");
    EXPECT_EQ(g->tag(1).spec().name, "THREE");
}

TEST_F(CdxTagTest, AppendingIncreasingKeysFillsPages) {
    auto f = CdxFile::create(path);
    CdxTag& tag = f->buildTag(charTag("T", 10), {});
    // Ten digits and the closing null. The leading zeros make the text order the same as the
    // number order, so each insert lands at the right end of the tree.
    char key[11];
    for (std::uint32_t r = 1; r <= 30000; ++r) {
        std::snprintf(key, sizeof key, "%010u", r);
        tag.insert(key, r);
    }
    f->flush();
    const auto grown = std::filesystem::file_size(path);
    std::vector<KeyEntry> entries;
    for (auto& [k, r] : tagEntries(tag)) entries.push_back({k, r});
    CdxTag& built = f->buildTag(charTag("B", 10), std::move(entries));
    f->flush();
    // Subtracting the earlier size leaves what the second tag added. The earlier size counts the
    // whole file with its first tag, and the factor 1.05 below allows it five percent more.
    const auto withBoth = std::filesystem::file_size(path);
    // Appends split at the right edge, leaving full pages behind: the grown
    // tag takes no more room than the one built in one go.
    EXPECT_LE(double(grown), 1.05 * double(withBoth - grown));
    EXPECT_EQ(tagEntries(built), tagEntries(tag));
}

TEST_F(CdxTagTest, ReadOnlyFileRefusesChanges) {
    // There is no flush here, so the tag must be in the file by the end of this statement for the
    // next line to open it.
    CdxFile::create(path)->buildTag(charTag("T", 4), {{"A", 1}});
    auto f = CdxFile::open(path, true);
    // The kind of error matters here, so it is caught and its code read; EXPECT_THROW would check
    // the type alone. FAIL covers the case where the insert goes through.
    try {
        f->tag(0).insert("B", 2);
        FAIL() << "insert into a read-only index";
    } catch (const vyr::runtime::Error& e) {
        EXPECT_EQ(e.genCode(), vyr::runtime::GenCode::ReadOnly);
    }
    EXPECT_THROW(f->buildTag(charTag("U", 4), {}), vyr::runtime::Error);
}

TEST_F(CdxTagTest, BadTagDefinitionsAreRefused) {
    auto f = CdxFile::create(path);
    // The limits are names of 1 to 10 characters and key lengths of 1 to 240; each call here is
    // just outside one of them. A refused tag must leave nothing behind, so the count stays 0.
    EXPECT_THROW(f->buildTag(charTag("", 4), {}), vyr::runtime::Error);
    EXPECT_THROW(f->buildTag(charTag("ELEVENCHARS", 4), {}), vyr::runtime::Error);
    EXPECT_THROW(f->buildTag(charTag("T", 0), {}), vyr::runtime::Error);
    EXPECT_THROW(f->buildTag(charTag("T", 241), {}), vyr::runtime::Error);
    EXPECT_EQ(f->tagCount(), 0u);
    // The longest key allowed is accepted, beside a one-letter key that is nearly all padding.
    f->buildTag(charTag("LONGEST", 240), {{std::string(240, 'x'), 1}, {"y", 2}});
    EXPECT_EQ(f->tag(0).keyCount(), 2u);
}

TEST_F(CdxTagTest, AnotherHandleSeesCommittedChanges) {
    auto writer = CdxFile::create(path);
    writer->buildTag(charTag("T", 4), {{"A", 1}});
    writer->flush();
    auto reader = CdxFile::open(path, true);
    CdxTag* seen = reader->findTag("T");
    ASSERT_NE(seen, nullptr);
    reader->beginRead();
    EXPECT_EQ(seen->keyCount(), 1u);

    writer->beginWrite();
    // Adds 2999 entries to the one already there. From record 1000 on, the text has five
    // characters for a 4-byte key, so B1000 and B1001 differ only by their records.
    for (std::uint32_t r = 2; r <= 3000; ++r) writer->tag(0).insert("B" + std::to_string(r), r);
    writer->buildTag(charTag("NEW", 4), {{"Z", 9}});
    writer->endWrite();

    // The reader takes in the writer's changes at this call. The pointer got before it must still
    // be good, now showing 3000 entries in place of 1.
    reader->beginRead();
    EXPECT_EQ(reader->findTag("T"), seen) << "a known tag keeps its object";
    EXPECT_EQ(seen->keyCount(), 3000u);
    EXPECT_EQ(tagEntries(*seen), tagEntries(writer->tag(0)));
    ASSERT_EQ(reader->tagCount(), 2u);
    EXPECT_EQ(reader->tag(1).spec().name, "NEW");

    writer->beginWrite();
    writer->dropTag("NEW");
    writer->endWrite();
    reader->beginRead();
    EXPECT_EQ(reader->tagCount(), 1u);
}

// Small changes one after another (as shared appends and renames make
// them), splits and merges included: a reader that keeps its cached pages
// and forgets only those each change wrote sees every change.
TEST_F(CdxTagTest, ReaderKeepingItsPagesSeesEverySmallChange) {
    auto writer = CdxFile::create(path);
    std::vector<KeyEntry> start;
    for (std::uint32_t r = 1; r <= 2000; ++r) start.push_back({"K" + std::to_string(1000 + r), r});
    writer->buildTag(charTag("T", 6), start);
    writer->buildTag(charTag("U", 6), start);
    writer->flush();
    auto reader = CdxFile::open(path, true);
    std::mt19937 rng(3);
    for (int round = 0; round < 400; ++round) {
        // Comparing at the start of a round checks what the round before wrote, so the last round
        // is checked after the loop.
        reader->beginRead();
        ASSERT_EQ(tagEntries(reader->tag(0)), tagEntries(writer->tag(0))) << "round " << round;
        writer->beginWrite();
        // Appends at the end, renames in the middle, and now and then a run
        // of removals that empties pages.
        const std::uint32_t r = 1 + rng() % 2000;
        writer->tag(0).insert("Z" + std::to_string(100000 + round), 5000 + round);
        // A record can be drawn twice. Its K key is then already gone and its M key already there,
        // so both calls change nothing.
        writer->tag(0).remove("K" + std::to_string(1000 + r), r);
        writer->tag(0).insert("M" + std::to_string(1000 + r), r);
        writer->tag(1).insert("Z" + std::to_string(100000 + round), 5000 + round);
        // Runs in round 49 and every fifty rounds after it, over k = 1, 4, 7 up to 1999, which is
        // 667 keys. Those renamed earlier are absent and are passed over.
        if (round % 50 == 49)
            for (std::uint32_t k = 1; k <= 2000; k += 3)
                writer->tag(0).remove("K" + std::to_string(1000 + k), k);
        writer->endWrite();
    }
    reader->beginRead();
    EXPECT_EQ(tagEntries(reader->tag(0)), tagEntries(writer->tag(0)));
    // The loop compares tag 0 only, so the reader walks tag 1 here for the first time, after 400
    // writes that changed both trees in the one file.
    EXPECT_EQ(tagEntries(reader->tag(1)), tagEntries(writer->tag(1)));
    EXPECT_EQ(reader->tag(0).keyCount(), writer->tag(0).keyCount());
}

TEST_F(CdxTagTest, CursorKeepsItsViewWhileTheTagChanges) {
    auto f = CdxFile::create(path);
    CdxTag& tag = f->buildTag(charTag("T", 4), {{"A", 1}, {"B", 2}, {"C", 3}});
    auto c = tag.find("B", 2);
    ASSERT_TRUE(c.valid());
    tag.remove("B", 2);
    tag.remove("C", 3);
    // The cursor goes on showing the entry it stood on, though the tag has lost it and a new find
    // no longer sees it. Only its key and record are checked, not a move from here.
    EXPECT_EQ(c.key(), "B   ");
    EXPECT_EQ(c.recno(), 2u);
    EXPECT_FALSE(tag.find("B", 2).valid());
}
