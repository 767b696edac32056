#include "assets/lbi_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "asset_fixture.h"
#include "common/number_signs.h"

namespace vyr::assets {
namespace {

using test::ymd;

class ScheduleMemoTest : public ::testing::Test {
protected:
    test::AssetFixture f;
};

TEST_F(ScheduleMemoTest, ReadsLinesAndRealisedAmounts) {
    f.addExtraLine(7, "6810000", "D", 2500);
    f.addExtraLine(7, "2813000", "H", 2500);
    f.addExtraLine(8, "2813000", "D", 40);   // only the charge account counts
    f.addExtraLine(9, "6810000", "H", 120);  // a credit reads negative
    const std::string memo =
        "2020\xB7"
        "15/03/20\xB7"
        "31/12/20\xB7"
        "1994.54\xB7X\xB7"
        "7\r\n"
        "2021\xB7"
        "01/01/21\xB7"
        "31/12/21\xB7"
        "2500.00\xB7M\xB7"
        "300.00\r\n"
        "   \r\n"
        "2022\xB7"
        "01/01/22\xB7"
        "31/12/22\xB7"
        "2500.00\xB7X\r\n"
        "2022\xB7"
        "01/01/22\xB7"
        "31/12/22\xB7"
        "2500.00\xB7X\xB7"
        "8\xB7"
        "9\r\n"
        "2023\xB7"
        "01/01/23\xB7"
        "31/12/23\xB7"
        "2500.00\xB7X\xB7"
        "0\r\n"
        "2024\xB7"
        "01/01/24\xB7"
        "14/03/24\xB7"
        "505.46\xB7X\xB7"
        "8\r\n"
        "2025\xB7"
        "01/01/25\xB7"
        "14/03/25\xB7"
        "0\xB7X\xB7"
        "9";
    const Schedule s = readSchedule(memo, "6810000");
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[0],
              (ScheduleLine{2020, ymd(2020, 3, 15), ymd(2020, 12, 31), 1994.54, "X", 7, 2500}));
    EXPECT_EQ(s[1], (ScheduleLine{2021, ymd(2021, 1, 1), ymd(2021, 12, 31), 2500, "M", 300, 300}));
    EXPECT_EQ(s[2].realised, 0);  // not posted
    EXPECT_TRUE(s[2].pending());
    EXPECT_EQ(s[3].realised, 0);  // movement 8 holds nothing on the charge account
    EXPECT_EQ(s[4].realised, -120);
}

TEST_F(ScheduleMemoTest, EmptyMemosAndMissingMovements) {
    EXPECT_TRUE(readSchedule("", "6810000").empty());
    EXPECT_TRUE(readSchedule(" ", "6810000").empty());
    EXPECT_EQ(LBILISTACUADRO({}), "");
    // The movement of a posted period was deleted: pending again.
    Schedule s = readSchedule(
        "2020\xB7"
        "01/01/20\xB7"
        "31/12/20\xB7"
        "10.00\xB7X\xB7"
        "55",
        "6810000");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].realised, 0);
    EXPECT_EQ(LBILEEAMORT(55, "6810000"), 0);
    f.addExtraLine(55, "681", "D", 10);  // stored short: compared in normal form
    EXPECT_EQ(LBILEEAMORT(55, "6810000"), 10);
    EXPECT_EQ(LBILEEAMORT(55, ""), 0);
}

// Numbers are read as the runtime reads a number's text: up to the first
// character that is not part of one, 0 when none is.
TEST_F(ScheduleMemoTest, NumbersReadAsPlainNumberTexts) {
    const Schedule s = readSchedule(
        "2021\xB7"
        "01/01/21\xB7"
        "31/12/21\xB7"
        "2500,75\xB7M\xB7"
        "300,25\r\n"
        "x\xB7"
        "01/01/22\xB7"
        "31/12/22\xB7"
        " 12.5 \xB7M\xB7"
        "abc",
        "6810000");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], (ScheduleLine{2021, ymd(2021, 1, 1), ymd(2021, 12, 31), 2500, "M", 300, 300}));
    EXPECT_EQ(s[1], (ScheduleLine{0, ymd(2022, 1, 1), ymd(2022, 12, 31), 12.5, "M", 0, 0}));
}

TEST_F(ScheduleMemoTest, WritesBackTheSameText) {
    f.addExtraLine(7, "6810000", "D", 2500);
    const std::string memo =
        "2020\xB7"
        "15/03/20\xB7"
        "31/12/20\xB7"
        "1994.54\xB7X\xB7"
        "7\r\n"
        "2021\xB7"
        "01/01/21\xB7"
        "31/12/21\xB7"
        "2500.00\xB7M\xB7"
        "300.00\r\n"
        "2022\xB7"
        "01/01/22\xB7"
        "31/12/22\xB7"
        "-3.10\xB7X\xB7"
        "0";
    EXPECT_EQ(LBILISTACUADRO(readSchedule(memo, "6810000")), memo);
}

// Every period posted by a movement becomes an entered amount of what it
// realised; one not posted, or linked to a movement that holds nothing on
// the charge account, an entered 0 that is still to be posted.
TEST_F(ScheduleMemoTest, FixingExtrasLeavesNoPeriodLinkedToAMovement) {
    f.addExtraLine(7, "6810000", "D", 2500);
    Schedule s = readSchedule(
        "2020\xB7"
        "01/01/20\xB7"
        "31/12/20\xB7"
        "2500.00\xB7X\xB7"
        "7\r\n"
        "2021\xB7"
        "01/01/21\xB7"
        "31/12/21\xB7"
        "2500.00\xB7X\xB7"
        "0\r\n"
        "2022\xB7"
        "01/01/22\xB7"
        "31/12/22\xB7"
        "2500.00\xB7M\xB7"
        "12.50\r\n"
        "2023\xB7"
        "01/01/23\xB7"
        "31/12/23\xB7"
        "2500.00\xB7X\xB7"
        "9",
        "6810000");
    LBIFIJAEXTRAS(s);
    EXPECT_EQ(LBILISTACUADRO(s),
              "2020\xB7"
              "01/01/20\xB7"
              "31/12/20\xB7"
              "2500.00\xB7M\xB7"
              "2500.00\r\n"
              "2021\xB7"
              "01/01/21\xB7"
              "31/12/21\xB7"
              "2500.00\xB7M\xB7"
              "0.00\r\n"
              "2022\xB7"
              "01/01/22\xB7"
              "31/12/22\xB7"
              "2500.00\xB7M\xB7"
              "12.50\r\n"
              "2023\xB7"
              "01/01/23\xB7"
              "31/12/23\xB7"
              "2500.00\xB7M\xB7"
              "0.00");
    EXPECT_TRUE(
        std::none_of(s.begin(), s.end(), [](const ScheduleLine& l) { return l.byExtra(); }));
    EXPECT_TRUE(s[1].pending());
    EXPECT_TRUE(s[3].pending());
}

// Pesetas to euros at 166.386: the period amounts and a fixed amount are
// money, a movement number or the reference of any other state is not, and
// the realised amounts stay as read; without a rate nothing changes.
TEST_F(ScheduleMemoTest, PesetasBecomeEuros) {
    const std::string main = common::MONEDAPRINCIPAL(), second = common::MONEDASECUNDARIA();
    const double rate = common::CAMBIOMONEDAS();
    const Schedule pesetas{{2000, {}, {}, 166386, "X", 7, 166386},
                           {2001, {}, {}, 100, "M", 500, 500},
                           {2002, {}, {}, 1, "X", 12, 0},
                           {2003, {}, {}, 1000, " ", 12, 0}};
    common::MONEDAS("Pesetas", "Euros", 166.386);
    Schedule s = pesetas;
    LBIPTSEURO(s);
    EXPECT_EQ(s, (Schedule{{2000, {}, {}, 1000, "X", 7, 166386},
                           {2001, {}, {}, 0.60, "M", 3.01, 500},
                           {2002, {}, {}, 0.01, "X", 12, 0},
                           {2003, {}, {}, 6.01, " ", 12, 0}}));
    Schedule none;
    LBIPTSEURO(none);
    EXPECT_TRUE(none.empty());

    common::MONEDAS("Pesetas", "Euros", 0);
    s = pesetas;
    LBIPTSEURO(s);
    EXPECT_EQ(s, pesetas);
    common::MONEDAS(main, second, rate);
}

TEST_F(ScheduleMemoTest, MemoWritesOfTheTable) {
    data::FLBI& t = f.assets();
    f.addAsset("TORNO", "");
    ASSERT_TRUE(t.COMMIT());
    t.LW = false;
    t.NOMBRE("TORNO   ");
    EXPECT_FALSE(t.LW);
    t.CUADRO("2020");
    t.CUADRO("");
    EXPECT_EQ(t.CUADRO(), " ");
    t.NOMBRE("");
    EXPECT_TRUE(t.LW);
    EXPECT_EQ(t.NOMBRE(), std::string(64, ' '));
}

}  // namespace
}  // namespace vyr::assets
