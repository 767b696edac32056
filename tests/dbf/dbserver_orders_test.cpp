/*
 * Checks how a table of seven records behaves through its index orders: walking, seeking, scoping,
 * filtering, and keeping keys right as records change. The fixture builds a new table with seven
 * orders for each test, and the tests then select an order and compare the record numbers met with
 * lists worked out by hand from the names and ages. Seeks and scopes run as tables of cases on top
 * of that same fixture. Order numbers follow the sequence of creation in the set-up, so moving a
 * creation there changes the numbers that the tests use. A few tests close and reopen the table to
 * see what the index file alone preserves.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "dbf/driver_settings.h"
#include "runtime/error.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Value;
using Recnos = std::vector<std::uint32_t>;

// Records: 1 Pedro 30, 2 Ana 25, 3 Luis 40, 4 Ana 35, 5 Bea 25, 6 Anabel 50, 7 Zoe 18.
class Orders : public ::testing::Test {
protected:
    void SetUp() override {
        t = fx.open();
        TableFixture::fill(*t, {{"Pedro", 30},
                                {"Ana", 25},
                                {"Luis", 40},
                                {"Ana", 35},
                                {"Bea", 25},
                                {"Anabel", 50},
                                {"Zoe", 18}});
        t->CREATEORDER("NAME", "", "NAME");
        // The condition serves the next CREATEORDER only: NAMED becomes descending, while AGE,
        // made right after it, ascends again. The AGE >= 30 condition below likewise limits ADULTS
        // and not UNAME.
        t->SETORDERCONDITION("", true);
        t->CREATEORDER("NAMED", "", "NAME");
        t->CREATEORDER("AGE", "", "AGE");
        t->SETORDERCONDITION("AGE >= 30");
        t->CREATEORDER("ADULTS", "", "NAME");
        // Keeps one record per key: record 4 repeats the name of record 2 and gets no entry.
        t->CREATEORDER("UNAME", "", "NAME", true);
        t->CREATEORDER("BORN", "", "BORN");
        t->CREATEORDER("COMPOUND", "", "STR(YEAR(BORN),4)+NAME");
    }
    // The setting does not belong to the table, so closing the table would not restore it; a test
    // that hides deleted records must not pass that on to the next.
    void TearDown() override { setDeletedHidden(false); }

    // Declared before t so that it is destroyed after it: the table closes while its fixture still
    // exists.
    TableFixture fx;
    std::unique_ptr<DBSERVER> t;
};

TEST_F(Orders, EachOrderWalksBothWays) {
    struct Case {
        const char* order;
        Recnos forward;
    };
    // Equal keys stand in record number order: in AGE, the two records of 25 come as 2, 5. An
    // empty order name selects plain record order.
    const Case cases[] = {
        {"NAME", {2, 4, 6, 5, 3, 1, 7}},
        {"NAMED", {7, 1, 3, 5, 6, 4, 2}},  // the exact reverse, equal keys included
        {"AGE", {7, 2, 5, 1, 4, 3, 6}},
        {"ADULTS", {4, 6, 3, 1}},
        {"UNAME", {2, 6, 5, 3, 1, 7}},
        {"BORN", {6, 3, 4, 1, 2, 5, 7}},
        {"COMPOUND", {6, 3, 4, 1, 2, 5, 7}},
        {"", {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(t->SETORDER(std::string_view(c.order))) << c.order;
        EXPECT_EQ(TableFixture::walk(*t), c.forward) << c.order;
        Recnos back(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(TableFixture::walkBack(*t), back) << c.order;
    }
}

TEST_F(Orders, OrdersAreFoundByNumberOrNameWithoutCase) {
    EXPECT_EQ(t->orderCount(), 7);
    EXPECT_TRUE(t->SETORDER(std::string_view("age")));
    EXPECT_EQ(t->INDEXORD(), 3);
    // A failed lookup leaves the current order as it was, so INDEXORD still gives 3.
    EXPECT_FALSE(t->SETORDER(std::string_view("nothing")));
    EXPECT_EQ(t->INDEXORD(), 3);
    EXPECT_FALSE(t->SETORDER(8));
    t->GOTO(5);
    EXPECT_TRUE(t->SETORDER(0));
    EXPECT_EQ(t->RECNO(), 5u);  // changing the order keeps the record
    // ORDERINFO is asked about order 4 by number while no order is selected.
    EXPECT_EQ(t->ORDERINFO(OrderInfo::KeyExpr, 4).asString(), "NAME");
    EXPECT_EQ(t->ORDERINFO(OrderInfo::ForExpr, 4).asString(), "AGE >= 30");
    EXPECT_TRUE(t->ORDERINFO(OrderInfo::Descending, 2).asLogical());
    EXPECT_TRUE(t->ORDERINFO(OrderInfo::Unique, 5).asLogical());
}

struct SeekCase {
    const char* order;
    Value key;
    // soft asks for the next key in the order when none matches; last asks for the last matching
    // key instead of the first.
    bool soft, last;
    bool found;
    std::uint32_t recno;  // 0: end of file
};

// Names the case in test lists: the order, the key and the kind of seek.
void PrintTo(const SeekCase& c, std::ostream* os) {
    *os << c.order << ' ' << describe(c.key) << (c.soft ? " soft" : "") << (c.last ? " last" : "");
}

// Deriving from Orders gives each case a newly built table, so no seek starts from where another
// ended.
class Seeks : public Orders, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(Seeks, LandWhereXbaseLands) {
    const SeekCase c = GetParam();
    ASSERT_TRUE(t->SETORDER(std::string_view(c.order)));
    EXPECT_EQ(t->SEEK(c.key, c.soft, c.last), c.found);
    EXPECT_EQ(t->FOUND(), c.found);
    if (c.recno == 0) {
        EXPECT_TRUE(t->EOF_());
        // End of file stands one past the last record: 7 + 1.
        EXPECT_EQ(t->RECNO(), 8u);
    } else {
        EXPECT_FALSE(t->EOF_());
        EXPECT_EQ(t->RECNO(), c.recno);
    }
}

// A text key matches as a prefix, so "Ana" also matches Anabel and its last match is 6; padded to
// the full ten characters it matches only 2 and 4. A longer key is cut to the key's width. Soft
// seeks follow the order's direction: "Anb" lands on Bea (5) in NAME but on Anabel (6) in NAMED.
// In AGE, 26 goes on to 30, record 1, and 60 has nothing after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Seeks,
    ::testing::Values(
        SeekCase{"NAME", "Ana", false, false, true, 2},
        SeekCase{"NAME", "Ana       ", false, true, true, 4},
        SeekCase{"NAME", "Ana", false, true, true, 6},
        SeekCase{"NAME", "Anb", false, false, false, 0},
        SeekCase{"NAME", "Anb", true, false, false, 5},
        SeekCase{"NAME", "B", false, false, true, 5}, SeekCase{"NAME", "Zz", true, false, false, 0},
        SeekCase{"NAME", "ana", false, false, false, 0},
        SeekCase{"NAME", "Ana         longer than the key", false, false, true, 2},
        SeekCase{"NAMED", "Ana", false, false, true, 6},
        SeekCase{"NAMED", "Ana       ", false, false, true, 4},
        SeekCase{"NAMED", "Ana       ", false, true, true, 2},
        SeekCase{"NAMED", "Anb", true, false, false, 6},
        SeekCase{"NAMED", "C", true, false, false, 5}, SeekCase{"NAMED", "A", true, false, true, 6},
        SeekCase{"AGE", 25, false, false, true, 2}, SeekCase{"AGE", 25, false, true, true, 5},
        SeekCase{"AGE", 26, true, false, false, 1}, SeekCase{"AGE", 60, true, false, false, 0},
        SeekCase{"AGE", -5, true, false, false, 7},
        SeekCase{"ADULTS", "Bea", false, false, false, 0},
        SeekCase{"ADULTS", "Ana", false, false, true, 4},
        SeekCase{"UNAME", "Ana", false, true, true, 6},
        SeekCase{"BORN", runtime::Date::fromYmd(1960, 5, 13), false, false, true, 3},
        SeekCase{"BORN", runtime::Date(), true, false, false, 6},
        SeekCase{"COMPOUND", "1975", false, false, true, 2}));

TEST_F(Orders, SeekWithAValueOfAnotherTypeIsAnError) {
    t->SETORDER(std::string_view("AGE"));
    // A key of the wrong type throws rather than counting as not found.
    EXPECT_THROW(t->SEEK("25"), runtime::Error);
}

// The seek passes over matching keys whose records are hidden. With 2 deleted it finds 4; the
// filter then drops 4 (age 35) and leaves Anabel, 6 (age 50). Bea is 25, so no visible match
// remains and the seek ends at end of file.
TEST_F(Orders, DeletedAndFilteredRecordsAreSkippedBySeek) {
    t->SETORDER(std::string_view("NAME"));
    t->GOTO(2);
    t->DELETE();
    setDeletedHidden(true);
    EXPECT_TRUE(t->SEEK("Ana"));
    EXPECT_EQ(t->RECNO(), 4u);
    ASSERT_TRUE(t->SETFILTER("AGE > 40"));
    EXPECT_TRUE(t->SEEK("Ana"));
    EXPECT_EQ(t->RECNO(), 6u);
    EXPECT_FALSE(t->SEEK("Bea"));
    EXPECT_TRUE(t->EOF_());
}

// walk lists the records going forward; the test reverses it for the way back. An empty Value
// leaves that end open.
struct ScopeCase {
    const char* order;
    Value top, bottom;
    Recnos walk;
};

// gtest finds this through the argument's namespace, so it has to stay beside ScopeCase.
void PrintTo(const ScopeCase& c, std::ostream* os) {
    *os << c.order << ' ' << describe(c.top) << " to " << describe(c.bottom);
}

class Scopes : public Orders, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(Scopes, BoundEveryMoveAndTheCount) {
    const ScopeCase c = GetParam();
    ASSERT_TRUE(t->SETORDER(std::string_view(c.order)));
    t->ORDERSCOPE(0, c.top);
    t->ORDERSCOPE(1, c.bottom);
    EXPECT_EQ(TableFixture::walk(*t), c.walk);
    EXPECT_EQ(TableFixture::walkBack(*t), Recnos(c.walk.rbegin(), c.walk.rend()));
    EXPECT_EQ(t->ORDERKEYCOUNT(), c.walk.size());
    // Key positions count from 1 within the scope, not within the whole order. An empty scope has
    // a count of 0 and skips this loop.
    for (std::size_t i = 0; i < c.walk.size(); ++i) {
        ASSERT_TRUE(t->ORDERKEYGOTO(i + 1));
        EXPECT_EQ(t->RECNO(), c.walk[i]);
        EXPECT_EQ(t->ORDERKEYNO(), i + 1);
    }
    EXPECT_EQ(t->ORDERINFO(OrderInfo::TopScope), c.top);
}

// Bounds match as prefixes too: a bottom of "P" still takes in Pedro, and "Ana " with its blank
// shuts out Anabel. In a descending order the top is the higher key, hence "P" to "B".
INSTANTIATE_TEST_SUITE_P(Cases, Scopes,
                         ::testing::Values(ScopeCase{"NAME", "B", "P", {5, 3, 1}},
                                           ScopeCase{"NAME", "Ana", "Ana", {2, 4, 6}},
                                           ScopeCase{"NAME", "Ana ", "Ana ", {2, 4}},
                                           ScopeCase{"NAME", Value(), "Bea", {2, 4, 6, 5}},
                                           ScopeCase{"NAME", "Q", Value(), {7}},
                                           ScopeCase{"NAME", "X", "Y", {}},
                                           ScopeCase{"NAMED", "P", "B", {1, 3, 5}},
                                           ScopeCase{"AGE", 25, 35, {2, 5, 1, 4}},
                                           ScopeCase{"ADULTS", "A", "L", {4, 6, 3}}));

TEST_F(Orders, SeekOutsideTheScopeFails) {
    t->SETORDER(std::string_view("NAME"));
    t->ORDERSCOPE(0, "B");
    t->ORDERSCOPE(1, "P");
    EXPECT_FALSE(t->SEEK("Ana"));
    EXPECT_TRUE(t->SEEK("Luis"));
    // Even a soft seek may not leave the scope: Zoe lies past the bottom, so it ends at end of
    // file.
    EXPECT_FALSE(t->SEEK("Zoe", true));
    EXPECT_TRUE(t->EOF_());
    // Setting a bound returns the previous one. Here it also clears the top, so the count covers
    // all up to "P", which is everyone but Zoe.
    EXPECT_EQ(t->ORDERSCOPE(0, Value()).asString(), "B");
    EXPECT_EQ(t->ORDERKEYCOUNT(), 6u);
}

TEST_F(Orders, KeysFollowEveryWrite) {
    t->GOTO(2);
    t->FIELDPUT("AGE", 60);  // joins ADULTS
    t->GOTO(1);
    t->FIELDPUT("AGE", 10);  // leaves ADULTS
    t->FIELDPUT("NAME", "Aaron");
    t->GOTO(7);
    t->FIELDPUT("NAME", "Ana");  // a new equal key, after the older ones
    ASSERT_TRUE(t->APPEND());
    t->FIELDPUT("NAME", "Ana");
    t->FIELDPUT("AGE", 31);
    t->SETORDER(std::string_view("ADULTS"));
    // Record 2 joined after 4 was already there, yet comes first: equal keys go by record number,
    // not by time of entry. Record 7 is Ana as well, but at 18 stays out.
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{2, 4, 8, 6, 3}));
    t->SETORDER(std::string_view("NAMED"));
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{3, 5, 6, 8, 7, 4, 2, 1}));
    t->SETORDER(std::string_view("UNAME"));
    // Records 4, 7 and 8 are also Ana, but 2 already holds that key.
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{1, 2, 6, 5, 3}));

    // A fresh rebuild gives the same orders (except the unique one, whose
    // first record of each key a rebuild chooses afresh).
    std::vector<Recnos> before;
    for (int o = 1; o <= 7; ++o) {
        t->SETORDER(o);
        before.push_back(TableFixture::walk(*t));
    }
    t->REINDEX();
    for (int o = 1; o <= 7; ++o) {
        if (o == 5) continue;
        t->SETORDER(o);
        EXPECT_EQ(TableFixture::walk(*t), before[o - 1]) << "order " << o;
    }
}

TEST_F(Orders, OrdersComeBackWhenTheTableIsReopened) {
    t->GOTO(3);
    t->FIELDPUT("NAME", "Abel");
    // Without this the old table would still be open during the next open, since assignment
    // destroys it only afterwards.
    t.reset();
    t = fx.open(true);
    EXPECT_EQ(t->orderCount(), 7);
    // The tags return with the file, but none is selected.
    EXPECT_EQ(t->INDEXORD(), 0);
    t->SETORDER(1);
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{3, 2, 4, 6, 5, 1, 7}));
}

TEST_F(Orders, ATableWhoseIndexIsMissingOpensWithoutOrdersToRebuildThem) {
    t.reset();
    // The index file holds all seven tags, so removing it leaves no order at all. The table is
    // closed first.
    ASSERT_TRUE(std::filesystem::remove(fx.dir_ / "people.cdx"));
    for (bool shared : {false, true}) {
        t = fx.open(shared);
        EXPECT_EQ(t->orderCount(), 0);
        EXPECT_FALSE(t->SETORDER(1));
        EXPECT_EQ(TableFixture::walk(*t), (Recnos{1, 2, 3, 4, 5, 6, 7}));
        t.reset();
    }
    t = fx.open();
    t->GOTO(7);
    t->FIELDPUT("NAME", "Abel");  // a write without an index to keep up
    ASSERT_TRUE(t->CREATEORDER("NAME", "", "NAME"));
    // No SETORDER is needed: a newly created order becomes the current one.
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{7, 2, 4, 6, 5, 3, 1}));
    t.reset();
    t = fx.open();
    EXPECT_EQ(t->orderCount(), 1);
    ASSERT_TRUE(t->SETORDER(1));
    EXPECT_TRUE(t->SEEK("Abel"));
    EXPECT_EQ(t->RECNO(), 7u);
}

TEST_F(Orders, CreateOrderReplacesATagKeepingItsNumber) {
    // The tag is matched without regard to case, so this replaces AGE in place as number 3.
    // Negating the key puts the oldest first, while the equal ages of 2 and 5 keep record order.
    t->CREATEORDER("age", "people.cdx", "-AGE");
    EXPECT_EQ(t->orderCount(), 7);
    EXPECT_EQ(t->INDEXORD(), 3);
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{6, 3, 4, 1, 2, 5, 7}));
    EXPECT_THROW(t->CREATEORDER("BAD", "", "NAME +"), runtime::Error);
    // Orders go only into the table's own index file; naming people.cdx above was accepted,
    // another file throws.
    EXPECT_THROW(t->CREATEORDER("OTHER", "other.cdx", "NAME"), runtime::Error);
}

TEST_F(Orders, FiltersAndLocateFollowTheOrder) {
    t->SETORDER(std::string_view("NAME"));
    ASSERT_TRUE(t->SETFILTER("AGE > 26"));
    EXPECT_EQ(t->FILTER(), "AGE > 26");
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{4, 6, 3, 1}));
    // The key count leaves out records that the filter rejects.
    EXPECT_EQ(t->ORDERKEYCOUNT(), 4u);
    t->SETFILTER([](DBSERVER& x) { return x.FIELDGET("ACTIVE").asLogical(); }, "even ages");
    EXPECT_EQ(TableFixture::walk(*t), (Recnos{6, 3, 1, 7}));
    // A filter that does not parse returns false, whereas a bad order key throws.
    EXPECT_FALSE(t->SETFILTER("AGE >"));
    t->CLEARFILTER();
    EXPECT_EQ(t->FILTER(), "");
    // The search runs in NAME order: Ana (2), then Bea (5). The next CONTINUE finds nothing, goes
    // to end of file and clears FOUND.
    EXPECT_TRUE(t->LOCATE("AGE = 25"));
    EXPECT_EQ(t->RECNO(), 2u);
    EXPECT_TRUE(t->CONTINUE());
    EXPECT_EQ(t->RECNO(), 5u);
    EXPECT_FALSE(t->CONTINUE());
    EXPECT_TRUE(t->EOF_());
    EXPECT_FALSE(t->FOUND());
}

}  // namespace
}  // namespace vyr::dbf::test
