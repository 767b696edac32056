/*
 * Exercises the lookups on operation types: the default of a kind, single fields of a type, the
 * type of an account, account prefixes and the next free number. Each test fills the table with
 * add() and then queries it by kind. Some lookups also leave their outcome in the global state
 * that core::GR_CONDATOS() reports, so that flag has to be read right after the call it belongs
 * to.
 */
#include "accounting/operation_types.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting_company.h"
#include "core/globals.h"
#include "data/foperaciones.h"
#include "data/table_numbers.h"

namespace vyr::accounting {
namespace {

class OperationTypesTest : public ::testing::Test {
protected:
    OperationTypesTest() : company(4) {}

    data::FOPERACIONES& types() {
        return *company.registry.N<data::FOPERACIONES>(data::kTiposOperacion);
    }
    // Without a text the title is the kind and number, such as "E1". A failed ASSERT_TRUE leaves
    // this helper only; the calling test goes on.
    void add(const std::string& kind, int number, const std::string& account,
             bool byDefault = false, const std::string& text = "") {
        data::FOPERACIONES& t = types();
        ASSERT_TRUE(t.APPEND());
        t.TIPO(kind);
        t.NUMERO(number);
        t.TEXTO(text.empty() ? kind + std::to_string(number) : text);
        t.CUENTA(account);
        t.PORDEFECTO(byDefault);
    }
    // The number is the third element. The one-element array answered for a kind without types is
    // too short to hold it and counts as 0.
    static int numberOf(const runtime::Array& record) {
        return record.size() > 2 ? static_cast<int>(record[2].asNumber()) : 0;
    }

    test::AccountingCompany company;
};

// With no E type flagged the two lookups differ: OPERACIONPORDEFECTO picks number 1, the lowest,
// though 3 was added first, while NUMOPERACIONPORDEFECTO answers 3.
TEST_F(OperationTypesTest, DefaultsOfAKindWithoutAFlag) {
    add("E", 3, "7000");
    add("E", 1, "7001");
    add("E", 2, "7002");
    add("R", 1, "6000", true);
    EXPECT_EQ(numberOf(OPERACIONPORDEFECTO("E")), 1);
    EXPECT_TRUE(core::GR_CONDATOS());
    EXPECT_EQ(NUMOPERACIONPORDEFECTO("E"), 3);
    EXPECT_EQ(LEEOPERACION("E", 0, 3).asNumber(), 1);
    // Number 0 leaves the result array empty after answering the default.
    EXPECT_FALSE(core::GR_CONDATOS());
    // Field 0 asks for the whole record as an array. Fields count from 1 and the array from 0, so
    // at(4) is field 5, the account padded with blanks.
    const runtime::Value whole = LEEOPERACION("R", 0, 0);
    EXPECT_EQ(numberOf(*whole.asArray()), 1);
    EXPECT_EQ(whole.asArray()->at(4).asString(), "6000        ");
    EXPECT_FALSE(core::GR_CONDATOS());
}

// Of the flagged types 5 and 2 the lower number wins, not the one added first; number 1 is lower
// still but has no flag.
TEST_F(OperationTypesTest, FirstFlaggedTypeWins) {
    add("P", 5, "400", true);
    add("P", 2, "401", true);
    add("P", 1, "410");
    EXPECT_EQ(numberOf(OPERACIONPORDEFECTO("P")), 2);
    EXPECT_EQ(NUMOPERACIONPORDEFECTO("P"), 2);
}

// The flagged E type is not lent to C: the answer is an array holding a single 0, and a field read
// through number 0 is nil.
TEST_F(OperationTypesTest, KindWithoutTypes) {
    add("E", 1, "7000", true);
    const runtime::Array none = OPERACIONPORDEFECTO("C");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].asNumber(), 0);
    EXPECT_FALSE(core::GR_CONDATOS());
    EXPECT_EQ(NUMOPERACIONPORDEFECTO("C"), 0);
    EXPECT_TRUE(LEEOPERACION("C", 0, 4).isNil());
}

// An unknown number is no error: fields come back blank at full width, 30 spaces for the title and
// 0 for the number.
TEST_F(OperationTypesTest, MissingNumberReadsTheBlankEndRecord) {
    add("E", 1, "7000");
    EXPECT_EQ(LEEOPERACION("E", 7, 4).asString(), std::string(30, ' '));
    EXPECT_EQ(LEEOPERACION("E", 7, 3).asNumber(), 0);
    EXPECT_EQ(LEEOPERACION("E", 1, 4).asString(), "E1" + std::string(28, ' '));
}

// Both sides are compared at four digits, so "70009" finds 7000, but "7001" finds nothing. The
// same account under R is ignored; the answer is the number within the kind asked for.
TEST_F(OperationTypesTest, AccountSearchComparesCutCodes) {
    add("R", 1, "7000");
    add("E", 4, "7000");
    add("E", 2, "7010");
    EXPECT_EQ(BUSCAOPERACIONCUENTA("E", "7000        "), 4);
    EXPECT_EQ(BUSCAOPERACIONCUENTA("E", "70009"), 4);  // cut to the 4 digits
    EXPECT_EQ(BUSCAOPERACIONCUENTA("E", "7001"), 0);
    EXPECT_EQ(BUSCAOPERACIONCUENTA("R", "7010"), 0);
    EXPECT_EQ(BUSCAOPERACIONCUENTA("C", "7000"), 0);
}

TEST_F(OperationTypesTest, LookupsSeeEveryKindAndGiveTheTableBack) {
    add("C", 1, "430");
    add("E", 1, "7000", true);
    // A list window showing customer types: its order, scope and record.
    data::FOPERACIONES& t = types();
    t.SETORDER(2);
    t.ORDERSCOPE(0, runtime::Value("C"));
    t.ORDERSCOPE(1, runtime::Value("C"));
    t.GOTOP();
    const std::uint32_t record = t.RECNO();
    // E types lie outside the C scope, so the lookups must set it aside to find them and then put
    // back order, scope and record, or the list would jump.
    EXPECT_EQ(numberOf(OPERACIONPORDEFECTO("E")), 1);
    EXPECT_EQ(BUSCAOPERACIONCUENTA("E", "7000"), 1);
    EXPECT_EQ(LEEOPERACION("E", 1, 5).asString(), "7000        ");
    EXPECT_EQ(t.INDEXORD(), 2);
    EXPECT_EQ(t.RECNO(), record);
    EXPECT_EQ(t.ORDERSCOPE(0, runtime::Value()).asString(), "C");
}

// 4301 is cut to 430 and merges with the existing 430, while 44 stays as short as it is.
TEST_F(OperationTypesTest, PartyTypesCountByTheirFirstThreeCharacters) {
    add("C", 2, "4301");
    add("C", 1, "430");
    add("C", 3, "44");
    add("P", 1, "400");
    EXPECT_EQ(accountPrefixes("C"), (std::vector<std::string>{"430", "44"}));
    EXPECT_EQ(accountPrefixes("P"), (std::vector<std::string>{"400"}));
    EXPECT_TRUE(accountPrefixes("E").empty());
}

TEST_F(OperationTypesTest, NewNumbersNeverRepeat) {
    EXPECT_EQ(NUEVONUMEROOPERACION("E"), 1);
    add("E", 1, "7000");
    add("E", 2, "7001");
    add("E", 4, "7002");
    add("R", 3, "6000");
    EXPECT_EQ(NUEVONUMEROOPERACION("E"), 3);
    EXPECT_EQ(NUEVONUMEROOPERACION("R"), 1);
    for (int n = 1; n <= 999; ++n) add("C", n, "430");
    // Drops earlier messages so that the count below covers just the refused request.
    company.ui.clear();
    EXPECT_EQ(NUEVONUMEROOPERACION("C"), 0);
    ASSERT_EQ(company.ui.texts(test::ScriptedUserInterface::What::Message).size(), 1u);
}

}  // namespace
}  // namespace vyr::accounting
