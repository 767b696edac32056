/*
 * Exercises field access on DBSERVER: what FIELDPUT stores, what FIELDGET gives back and which
 * writes are refused. Most tests open the PEOPLE table through a TableFixture of their own, while
 * the NumberWidth cases each create a one-field table in a temporary directory. A record must be
 * current before a write counts, so tests start with APPEND or TableFixture::fill. Refusals arrive
 * as a thrown Error and are told apart by genCode(), with the table or field named in the
 * description.
 */
#include <gtest/gtest.h>

#include "runtime/error.h"
#include "table_fixture.h"

namespace vyr::dbf::test {
namespace {

using runtime::Date;
using runtime::Error;
using runtime::GenCode;
using runtime::Value;

TEST(DbserverFields, ValuesSurviveCloseAndReopen) {
    TableFixture fx;
    {
        // The inner scope destroys this handle before the second open, so the values below come
        // from the files and not from the first object's memory.
        auto t = fx.open();
        ASSERT_TRUE(t->APPEND());
        t->FIELDPUT("name", "Ana");
        // Fields are also reached by position, counted from 1: 2 is AGE. Names match in any case,
        // as "name" above shows.
        t->FIELDPUT(2, 42);
        t->FIELDPUT("BORN", Date::fromYmd(1984, 2, 29));
        t->FIELDPUT("ACTIVE", true);
        t->FIELDPUT("NOTES", std::string("line 1\r\nline 2"));
        ASSERT_TRUE(t->APPEND());  // a blank record
    }
    auto t = fx.open();
    EXPECT_EQ(t->RECCOUNT(), 2u);
    t->GOTO(1);
    EXPECT_EQ(t->FIELDGET("NAME").asString(), "Ana       ");
    EXPECT_EQ(t->FIELDGET("AGE").asNumber(), 42);
    EXPECT_EQ(t->FIELDGET("BORN").asDate(), Date::fromYmd(1984, 2, 29));
    EXPECT_TRUE(t->FIELDGET("ACTIVE").asLogical());
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "line 1\r\nline 2");
    t->GOTO(2);
    // A record that was appended and never written still has typed values: spaces to the full
    // width, 0, an empty date, false and an empty memo. Unlike NAME, the memo is not padded.
    EXPECT_EQ(t->FIELDGET("NAME").asString(), std::string(10, ' '));
    EXPECT_EQ(t->FIELDGET("AGE").asNumber(), 0);
    EXPECT_TRUE(t->FIELDGET("BORN").asDate().empty());
    EXPECT_FALSE(t->FIELDGET("ACTIVE").asLogical());
    EXPECT_EQ(t->FIELDGET("NOTES").asString(), "");
}

TEST(DbserverFields, StructureIsReported) {
    TableFixture fx;
    auto t = fx.open();
    EXPECT_EQ(t->FCOUNT(), 5);
    EXPECT_EQ(t->FIELDPOS("born"), 3);
    EXPECT_EQ(t->FIELDPOS("nothing"), 0);
    EXPECT_EQ(t->FIELDNAME(5), "NOTES");
    Value s = t->DBSTRUCT();
    ASSERT_EQ(s.asArray()->size(), 5u);
    // The C++ index counts from 0, so [1] is the second field. Each row holds name, type, length
    // and decimals.
    const auto& row = *(*s.asArray())[1].asArray();
    EXPECT_EQ(row[0].asString(), "AGE");
    EXPECT_EQ(row[1].asString(), "N");
    EXPECT_EQ(row[2].asNumber(), 3);
    EXPECT_EQ(row[3].asNumber(), 0);
    EXPECT_EQ(t->ALIAS(), "PEOPLE");
    EXPECT_EQ(t->NAME(), "people.dbf");
    EXPECT_TRUE(t->INFO(DBSERVER::kInfoIsAnsi).asLogical());
}

TEST(DbserverFields, TextsArePaddedOrCut) {
    TableFixture fx;
    auto t = fx.open();
    ASSERT_TRUE(t->APPEND());
    t->FIELDPUT("NAME", "a name much longer than ten");
    EXPECT_EQ(t->FIELDGET("NAME").asString(), "a name muc");
    t->FIELDPUT("NAME", "");
    EXPECT_EQ(t->FIELDGET("NAME").asString(), std::string(10, ' '));
}

struct NumberCase {
    int len, dec;
    double value;
    bool fits;
    double readBack;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "N(" << c.len << ',' << c.dec << ") " << describe(Value(c.value));
}

class NumberWidth : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberWidth, FitsOrIsRefusedWithoutTouchingTheRecord) {
    const NumberCase c = GetParam();
    vyr::test::TempDir dir;
    DBSERVER::DBCREATE(dir / "n.dbf", {{"AMOUNT", 'N', c.len, c.dec}});
    DBSERVER t(dir / "n.dbf", false);
    ASSERT_TRUE(t.APPEND());
    // A known value goes in first, so the last check can tell a refused write from one that
    // blanked or partly changed the field.
    t.FIELDPUT("AMOUNT", 7.0);
    if (c.fits) {
        t.FIELDPUT("AMOUNT", c.value);
        t.GOTO(1);
        EXPECT_DOUBLE_EQ(t.FIELDGET("AMOUNT").asNumber(), c.readBack);
        return;
    }
    try {
        t.FIELDPUT("AMOUNT", c.value);
        FAIL() << "a number too wide was stored";
    } catch (const Error& e) {
        EXPECT_EQ(e.genCode(), GenCode::DataWidth);
        EXPECT_NE(e.description().find("AMOUNT"), std::string::npos) << e.what();
        EXPECT_NE(e.description().find("N"), std::string::npos) << e.what();
    }
    t.GOTO(1);
    EXPECT_EQ(t.FIELDGET("AMOUNT").asNumber(), 7.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NumberWidth,
    ::testing::Values(NumberCase{5, 2, 99.99, true, 99.99}, NumberCase{5, 2, 100, false, 0},
                      NumberCase{5, 2, -9.99, true, -9.99}, NumberCase{5, 2, -10, false, 0},
                      NumberCase{5, 2, 12.345, true, 12.35}, NumberCase{5, 2, 99.995, false, 0},
                      NumberCase{3, 0, 999, true, 999}, NumberCase{3, 0, 1000, false, 0},
                      NumberCase{3, 0, -99, true, -99}, NumberCase{3, 0, -100, false, 0},
                      NumberCase{12, 2, 1234567.891, true, 1234567.89},
                      NumberCase{4, 0, 2.5, true, 3}, NumberCase{4, 0, -2.5, true, -3}));

TEST(DbserverFields, ErrorNamesTheTable) {
    TableFixture fx;
    auto t = fx.open();
    ASSERT_TRUE(t->APPEND());
    try {
        t->FIELDPUT("AGE", 1000);
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(e.description().find("PEOPLE"), std::string::npos) << e.what();
        EXPECT_NE(e.fileName().find("people.dbf"), std::string::npos);
    }
}

TEST(DbserverFields, WrongTypesAndNamesAreRefused) {
    TableFixture fx;
    auto t = fx.open();
    // Without a current record the refusals would not show: at end of file FIELDPUT can return NIL
    // instead of throwing.
    ASSERT_TRUE(t->APPEND());
    struct Case {
        const char* field;
        Value value;
        GenCode code;
    };
    const Case cases[] = {
        {"AGE", Value("12"), GenCode::DataType},        {"NAME", Value(12), GenCode::DataType},
        {"BORN", Value("20200101"), GenCode::DataType}, {"ACTIVE", Value(1), GenCode::DataType},
        {"NOTES", Value(1), GenCode::DataType},         {"MISSING", Value(1), GenCode::NoVar}};
    for (const Case& c : cases) {
        try {
            t->FIELDPUT(c.field, c.value);
            // Unlike FAIL, this does not leave the function, so the remaining cases still run.
            ADD_FAILURE() << c.field;
        } catch (const Error& e) {
            EXPECT_EQ(e.genCode(), c.code) << c.field;
        }
    }
}

TEST(DbserverFields, EndOfFileReadsBlankAndWritesNothing) {
    TableFixture fx;
    auto t = fx.open();
    TableFixture::fill(*t, {{"Ana", 30}});
    // Any record number past the end lands on the one after the last, here 1 + 1 = 2.
    t->GOTO(99);
    EXPECT_TRUE(t->EOF_());
    EXPECT_EQ(t->RECNO(), 2u);
    EXPECT_EQ(t->FIELDGET("NAME").asString(), std::string(10, ' '));
    // The write is dropped quietly: NIL comes back, nothing is thrown and no record is added.
    EXPECT_TRUE(t->FIELDPUT("NAME", "x").isNil());
    EXPECT_EQ(t->RECCOUNT(), 1u);
}

TEST(DbserverFields, ReadOnlyTableRefusesWrites) {
    TableFixture fx;
    {
        auto t = fx.open();
        TableFixture::fill(*t, {{"Ana", 30}});
    }
    DBSERVER t(fx.path(), true, true);
    t.GOTO(1);
    EXPECT_THROW(t.FIELDPUT("NAME", "x"), Error);
    EXPECT_THROW((void)t.APPEND(), Error);
    EXPECT_EQ(t.FIELDGET("NAME").asString(), "Ana       ");
}

}  // namespace
}  // namespace vyr::dbf::test
