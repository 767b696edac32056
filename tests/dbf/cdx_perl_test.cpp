/*
 * Writes CDX files through CdxFile or through a table's orders, then compares the entries that the
 * separate reader perlXBaseIndex finds in them with expected lines of the form key|recno. The
 * expected side comes from walking a tag with its own cursor, from values sorted here, or from
 * lists worked out by hand. The reader gets only a path, so each test flushes or commits before
 * calling it; changes still held in memory would be missing from its answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>

#include "dbf/cdx_file.h"
#include "dbf/index_key.h"
#include "runtime/date.h"
#include "runtime/text.h"
#include "support/perl_xbase.h"
#include "support/temp_dir.h"
#include "table_fixture.h"

using vyr::dbf::CdxFile;
using vyr::dbf::CdxTag;
using vyr::dbf::encodeKey;
using vyr::dbf::KeyEntry;
using vyr::dbf::TagSpec;
using vyr::test::perlXBaseIndex;
using vyr::test::TempDir;

namespace {

// Keys reach the tags ready-made through buildTag or insert, so the tag's name can serve as its
// key expression too.
TagSpec spec(const std::string& name, char type, int length) {
    TagSpec s;
    s.name = name;
    s.keyExpr = name;
    s.keyType = type;
    s.keyLength = length;
    return s;
}

// Our own entries in the form the Perl reader prints them.
std::vector<std::string> charLines(CdxTag& tag) {
    std::vector<std::string> out;
    // The cursor gives keys padded with blanks to the tag's length, so they are trimmed here: "ZU"
    // in a 20-byte tag with record 7 becomes "ZU|7".
    for (auto c = tag.first(); c.valid(); c.next())
        out.push_back(std::string(vyr::runtime::rtrim(c.key())) + "|" + std::to_string(c.recno()));
    return out;
}

// Fifteen significant digits are what Perl prints for a number by default, so the texts can be
// compared as they are: 1e6 gives "1000000" and 250000.75 stays "250000.75".
std::string perlNumber(double d) {
    std::ostringstream s;
    s.precision(15);
    s << d;
    return s.str();
}

}  // namespace

class CdxPerlTest : public ::testing::Test {
protected:
    TempDir dir;
    // Has to stay below dir: members are initialised in the order of their declaration, and this
    // one is built from dir.
    std::filesystem::path path = dir / "libro.cdx";
};

TEST_F(CdxPerlTest, ReadsTagNames) {
    auto f = CdxFile::create(path);
    f->buildTag(spec("ZETA", 'C', 4), {{"A", 1}});
    f->buildTag(spec("alfa", 'C', 4), {{"B", 1}});
    f->buildTag(spec("MEDIO", 'C', 4), {});
    f->dropTag("MEDIO");
    f->flush();
    auto names = perlXBaseIndex(path, "");
    // Sorting leaves the order in which the reader lists tags out of the test. The name given as
    // "alfa" must come back in capitals, and the dropped MEDIO must be gone.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"ALFA", "ZETA"}));
}

TEST_F(CdxPerlTest, ReadsCharacterKeysOfBuiltAndChangedTrees) {
    std::mt19937 rng(3);
    std::set<std::pair<std::string, std::uint32_t>> entries;
    // Several words begin alike, which gives long shared prefixes. The one starting with byte 0xD1
    // belongs after "ZU", since std::string compares bytes as unsigned; a signed comparison would
    // put it first.
    const char* words[] = {"GARCIA", "GARCIA LOPEZ", "GARCES", "LOPEZ", "", "\xD1OQUI", "ZU"};
    // Counts distinct pairs, as the set drops repeats. There are at most 7 * 501 = 3507 different
    // keys, so many of the 15000 entries share a key and differ only in their record.
    while (entries.size() < 15000) {
        std::string k = words[rng() % 7];
        if (rng() % 2) k += " " + std::to_string(rng() % 500);
        entries.insert({vyr::runtime::padr(k, 20), std::uint32_t(rng() % 200000 + 1)});
    }
    auto f = CdxFile::create(path);
    std::vector<KeyEntry> sorted;
    for (auto& [k, r] : entries) sorted.push_back({k, r});
    CdxTag& built = f->buildTag(spec("BUILT", 'C', 20), sorted);
    CdxTag& grown = f->buildTag(spec("GROWN", 'C', 20), {});
    for (auto& [k, r] : entries) grown.insert(k, r);
    int i = 0;
    // Takes out entries 0, 3, 6 and so on, 5000 of the 15000, spread evenly over the tree.
    for (auto& [k, r] : entries)
        if (i++ % 3 == 0) grown.remove(k, r);
    // The same entries inserted in no order, held back and put in sorted.
    f->holdInserts(64 * 1024);
    CdxTag& held = f->buildTag(spec("HELD", 'C', 20), {});
    std::vector<std::pair<std::string, std::uint32_t>> shuffled(entries.begin(), entries.end());
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (auto& [k, r] : shuffled) held.insert(k, r);
    // The same third must go from HELD as from GROWN, because its result is compared with GROWN's
    // entries below and not with its own.
    i = 0;
    for (auto& [k, r] : entries)
        if (i++ % 3 == 0) held.remove(k, r);
    f->flush();
    EXPECT_EQ(perlXBaseIndex(path, "BUILT"), charLines(built));
    EXPECT_EQ(perlXBaseIndex(path, "GROWN"), charLines(grown));
    EXPECT_EQ(perlXBaseIndex(path, "HELD"), charLines(grown));
}

TEST_F(CdxPerlTest, ReadsNumericAndDateKeys) {
    auto f = CdxFile::create(path);
    const std::vector<double> values = {12.5, -7, 0, 1e6, -0.25, 3, 3, 250000.75, -1e6};
    CdxTag& num = f->buildTag(spec("IMPORTE", 'N', 8), {});
    for (std::size_t i = 0; i < values.size(); ++i)
        num.insert(encodeKey(values[i], 'N', 8), std::uint32_t(i + 1));
    using vyr::runtime::Date;
    const std::vector<Date> dates = {Date::fromYmd(2023, 12, 31), Date(),
                                     Date::fromYmd(2024, 6, 1)};
    CdxTag& fecha = f->buildTag(spec("FECHA", 'D', 8), {});
    for (std::size_t i = 0; i < dates.size(); ++i)
        fecha.insert(encodeKey(dates[i], 'D', 8), std::uint32_t(i + 1));
    f->flush();

    // Pairs sort by value and then by record, as the tag orders equal keys: -1e6 (record 9) comes
    // first, and the two 3s follow each other as records 6 and 7.
    std::vector<std::pair<double, std::uint32_t>> sorted;
    for (std::size_t i = 0; i < values.size(); ++i) sorted.emplace_back(values[i], i + 1);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected;
    for (auto& [v, r] : sorted) expected.push_back(perlNumber(v) + "|" + std::to_string(r));
    EXPECT_EQ(perlXBaseIndex(path, "IMPORTE", 'N'), expected);

    // The empty date, record 2, is read as day 0 and so comes first. The other two print as Julian
    // day numbers, with 2023 before 2024.
    EXPECT_EQ(perlXBaseIndex(path, "FECHA", 'D'),
              (std::vector<std::string>{"0|2", std::to_string(dates[0].julian()) + "|1",
                                        std::to_string(dates[2].julian()) + "|3"}));
}

// The structural index of a table, written through the table's own orders
// and kept up by its writes, read by the independent reader: every tag holds
// the keys of the records it should, in the order the table walks it (a
// descending tag is stored ascending and walked backwards).
TEST(CdxPerlTable, TagsFollowTheTablesWrites) {
    vyr::dbf::test::TableFixture fx;
    auto t = fx.open();
    vyr::dbf::test::TableFixture::fill(
        *t, {{"Pedro", 30}, {"Ana", 25}, {"Luis", 40}, {"Ana", 35}, {"Bea", 25}});
    t->CREATEORDER("NAME", "", "NAME");
    // A condition holds for the next CREATEORDER alone: NAMED becomes descending while ADULTS does
    // not, and AGE, created after ADULTS, still holds the records aged under 30.
    t->SETORDERCONDITION("", true);
    t->CREATEORDER("NAMED", "", "NAME");
    t->SETORDERCONDITION("AGE >= 30");
    t->CREATEORDER("ADULTS", "", "NAME");
    t->CREATEORDER("AGE", "", "AGE");
    t->GOTO(2);
    t->FIELDPUT("NAME", "Zoe");
    t->FIELDPUT("AGE", 60);  // moves in NAME, joins ADULTS
    t->GOTO(3);
    t->FIELDPUT("AGE", 10);  // leaves ADULTS
    ASSERT_TRUE(t->APPEND());
    t->FIELDPUT("NAME", "Abel");
    t->FIELDPUT("AGE", 33);
    // Puts the changes where the reader can find them, as it opens the file by path and knows
    // nothing of this table object.
    ASSERT_TRUE(t->COMMIT());

    // What the table walks, in the reader's "key|recno" form.
    auto walked = [&](const char* order, const char* field) {
        std::vector<std::string> out;
        t->SETORDER(std::string_view(order));
        for (t->GOTOP(); !t->EOF_(); t->SKIP(1)) {
            vyr::runtime::Value v = t->FIELDGET(field);
            std::string key = v.isNumber() ? perlNumber(v.asNumber())
                                           : std::string(vyr::runtime::rtrim(v.asString()));
            out.push_back(key + "|" + std::to_string(t->RECNO()));
        }
        return out;
    };
    const auto cdx = fx.dir_ / "people.cdx";
    const std::vector<std::string> byName = {"Abel|6", "Ana|4",   "Bea|5",
                                             "Luis|3", "Pedro|1", "Zoe|2"};
    EXPECT_EQ(perlXBaseIndex(cdx, "NAME"), byName);
    EXPECT_EQ(walked("NAME", "NAME"), byName);
    EXPECT_EQ(perlXBaseIndex(cdx, "NAMED"), byName);
    EXPECT_EQ(walked("NAMED", "NAME"), std::vector<std::string>(byName.rbegin(), byName.rend()));
    // Ana|4 stays in with 35 and the appended Abel|6 enters with 33. Luis|3 has left with 10, and
    // Bea|5 was out from the start with 25.
    const std::vector<std::string> adults = {"Abel|6", "Ana|4", "Pedro|1", "Zoe|2"};
    EXPECT_EQ(perlXBaseIndex(cdx, "ADULTS"), adults);
    EXPECT_EQ(walked("ADULTS", "NAME"), adults);
    const std::vector<std::string> byAge = {"10|3", "25|5", "30|1", "33|6", "35|4", "60|2"};
    EXPECT_EQ(perlXBaseIndex(cdx, "AGE", 'N'), byAge);
    EXPECT_EQ(walked("AGE", "AGE"), byAge);
}
