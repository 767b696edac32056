/*
 * Checks the rules that build and change a schedule in memory: generating periods from an asset's
 * figures, cutting them at a disposal date, removing lines and saving an edited one. The functions
 * change the Schedule they are given and tell the outcome by their return value; a refused
 * generation also shows a message and leaves the schedule as it was. Line positions passed to them
 * count from 1, while the vector is indexed from 0.
 */
#include "assets/schedule_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asset_fixture.h"
#include "core/traduce.h"
#include "ui/desformatea.h"

namespace vyr::assets {
namespace {

using test::ymd;

// "from - to: amount" per line.
std::vector<std::string> shown(const Schedule& s) {
    std::vector<std::string> out;
    for (const ScheduleLine& l : s) {
        char amount[32];
        // Two decimals are enough to compare by: prorated amounts are fractions such as 2500 * 292
        // / 366 = 1994.535..., shown as 1994.54.
        std::snprintf(amount, sizeof amount, "%.2f", l.planned);
        out.push_back(ui::dateText(l.from) + "-" + ui::dateText(l.to) + ": " + amount);
    }
    return out;
}

class ScheduleRulesTest : public ::testing::Test {
protected:
    test::AssetFixture f;
};

// The figures are given in the order start, disposal date, net amount, number of periods, months
// per period and percentage; an empty date means no disposal.
struct GenerationCase {
    GenerationFigures figures;
    std::vector<std::string> lines;
};

TEST_F(ScheduleRulesTest, GeneratesCalendarPeriods) {
    // Partial periods are prorated by days, both ends included. From 15/03/20 to 31/12/20 there
    // are 292 of 366 days, so a yearly 2500 gives 1994.54, and the closing period takes the
    // remaining 505.46. A percentage above 0 sets the amount instead of the period count: 30 % of
    // 9000 is 2700 twice, and the third and last period takes the 3600 left. Zero months gives the
    // same plan as 12.
    const std::vector<GenerationCase> cases{
        {{ymd(2020, 3, 15), {}, 10000, 4, 12, 0},
         {"15/03/20-31/12/20: 1994.54", "01/01/21-31/12/21: 2500.00", "01/01/22-31/12/22: 2500.00",
          "01/01/23-31/12/23: 2500.00", "01/01/24-14/03/24: 505.46"}},
        {{ymd(2020, 3, 15), ymd(2022, 6, 30), 10000, 4, 12, 0},
         {"15/03/20-31/12/20: 1994.54", "01/01/21-31/12/21: 2500.00",
          "01/01/22-30/06/22: 1239.73"}},
        {{ymd(2020, 3, 15), ymd(2022, 6, 15), 10000, 4, 12, 0},
         {"15/03/20-31/12/20: 1994.54", "01/01/21-31/12/21: 2500.00",
          "01/01/22-15/06/22: 1185.71"}},
        {{ymd(2020, 1, 1), {}, 5000, 1, 12, 0}, {"01/01/20-31/12/20: 5000.00"}},
        {{ymd(2021, 5, 10), {}, 1000, 0, 3, 25},
         {"10/05/21-30/06/21: 142.86", "01/07/21-30/09/21: 250.00", "01/10/21-31/12/21: 250.00",
          "01/01/22-31/03/22: 250.00", "01/04/22-09/05/22: 107.14"}},
        {{ymd(2021, 1, 1), {}, 9000, 3, 12, 30},
         {"01/01/21-31/12/21: 2700.00", "01/01/22-31/12/22: 2700.00",
          "01/01/23-31/12/23: 3600.00"}},
        // 40 % over 4 periods: the third takes what is left and the plan
        // ends there, never below zero nor above the net amount.
        {{ymd(2021, 1, 1), {}, 1000, 4, 12, 40},
         {"01/01/21-31/12/21: 400.00", "01/01/22-31/12/22: 400.00", "01/01/23-31/12/23: 200.00"}},
        // 60 % over 3 periods cut by a disposal after the second: still no
        // more than the net amount.
        {{ymd(2021, 1, 1), ymd(2022, 12, 31), 1000, 3, 12, 60},
         {"01/01/21-31/12/21: 600.00", "01/01/22-31/12/22: 400.00"}},
        // One month periods from the last day of January.
        {{ymd(2021, 1, 31), {}, 310, 1, 1, 0},
         {"31/01/21-31/01/21: 10.00", "01/02/21-27/02/21: 300.00"}},
        // 100 % from the middle of a year: a partial period and the rest.
        {{ymd(2021, 7, 1), {}, 1000, 0, 12, 100},
         {"01/07/21-31/12/21: 504.11", "01/01/22-30/06/22: 495.89"}},
        // Disposal inside the first period: prorated, nothing added.
        {{ymd(2020, 1, 1), ymd(2020, 3, 31), 3660, 2, 12, 0}, {"01/01/20-31/03/20: 455.00"}},
        {{ymd(2020, 3, 15), {}, 10000, 4, 0, 0},
         {"15/03/20-31/12/20: 1994.54", "01/01/21-31/12/21: 2500.00", "01/01/22-31/12/22: 2500.00",
          "01/01/23-31/12/23: 2500.00", "01/01/24-14/03/24: 505.46"}},
    };
    for (const GenerationCase& c : cases) {
        Schedule s;
        ASSERT_TRUE(GENERAR(s, c.figures));
        EXPECT_EQ(shown(s), c.lines) << ui::dateText(c.figures.start);
        EXPECT_EQ(s.front().year, c.figures.start.year());
        // Generated lines start unposted. State and reference are compared as one text, and
        // std::to_string writes the double 0 with six decimals.
        for (const ScheduleLine& l : s)
            EXPECT_EQ(l.state + std::to_string(l.reference), "X0.000000");
    }
}

TEST_F(ScheduleRulesTest, GenerationRefusals) {
    // The values sit close to the limits: 0.0005 is above zero but still refused as a net amount,
    // and 100.01 is just over the highest percentage.
    const std::vector<std::pair<GenerationFigures, std::string>> cases{
        {{{}, {}, 100, 4, 12, 0}, "No se ha indicado la fecha de inicio en la pantalla de datos"},
        {{ymd(2020, 1, 1), {}, 0.0005, 4, 12, 0},
         "El importe neto a amortizar ha de ser mayor que cero"},
        {{ymd(2020, 1, 1), {}, 100, 0, 12, 0},
         "No se ha indicado el porcentaje a amortizar por periodo o el número de periodos"},
        {{ymd(2020, 1, 1), {}, 100, 0, 12, 100.01},
         "El porcentaje a amortizar por periodo es como máximo 100%"},
    };
    for (const auto& [figures, message] : cases) {
        f.ui.clear();
        Schedule s;
        EXPECT_FALSE(GENERAR(s, figures));
        EXPECT_TRUE(s.empty());
        EXPECT_EQ(f.ui.texts(test::ScriptedUserInterface::What::Message),
                  std::vector<std::string>{core::TRADUCE_(message.c_str())});
    }
    // Generation never overwrites existing lines. The same figures are accepted once the schedule
    // is cleared, which shows that the line caused the refusal.
    Schedule s{{2020, ymd(2020, 1, 1), ymd(2020, 12, 31), 5, "X", 0, 0}};
    f.ui.clear();
    EXPECT_FALSE(GENERAR(s, {ymd(2020, 1, 1), {}, 100, 1, 12, 0}));
    EXPECT_EQ(s.size(), 1u);
    s.clear();
    EXPECT_TRUE(GENERAR(s, {ymd(2020, 1, 1), {}, 100, 1, 12, 0}));
}

TEST_F(ScheduleRulesTest, CutsAtDisposalDate) {
    Schedule base;
    ASSERT_TRUE(GENERAR(base, {ymd(2020, 3, 15), {}, 10000, 4, 12, 0}));
    Schedule s = base;
    // The period holding the date is shortened and prorated again, 181 of 365 days of 2500 being
    // 1239.73, and later periods are dropped. This matches generating with that disposal date from
    // the start.
    CAMBIOFBAJA(s, ymd(2022, 6, 30));
    EXPECT_EQ(shown(s),
              (std::vector<std::string>{"15/03/20-31/12/20: 1994.54", "01/01/21-31/12/21: 2500.00",
                                        "01/01/22-30/06/22: 1239.73"}));
    s = base;
    CAMBIOFBAJA(s, ymd(2020, 1, 1));
    EXPECT_TRUE(s.empty());
    s = base;
    CAMBIOFBAJA(s, ymd(2030, 1, 1));
    EXPECT_EQ(s, base);
}

TEST_F(ScheduleRulesTest, RemovesSelectedLines) {
    Schedule s;
    for (int i = 1; i <= 5; ++i) s.push_back({double(2020 + i), {}, {}, double(i), "X", 0, 0});
    // Positions refer to the schedule before any removal. Taking out 2 and then counting again
    // would make position 4 the line with amount 5, and leave 1, 3, 4.
    EXPECT_EQ(removeLines(s, {2, 4}), 2);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ((std::vector<double>{s[0].planned, s[1].planned, s[2].planned}),
              (std::vector<double>{1, 3, 5}));
    EXPECT_EQ(removeLines(s, {}), std::nullopt);
}

// The position selects the action: 0 appends, -n inserts before line n and n replaces line n. The
// result is the position where the line ended up, or nullopt when nothing was entered.
TEST_F(ScheduleRulesTest, LineEditorSaves) {
    Schedule s;
    for (int i = 1; i <= 5; ++i) s.push_back({double(2020 + i), {}, {}, double(i), "X", 0, 0});
    // Nothing typed: nothing changes.
    EXPECT_EQ(saveLine(s, 0, {}), std::nullopt);
    EXPECT_EQ(s.size(), 5u);
    // Inserted before line 3.
    EXPECT_EQ(saveLine(s, -3, {2030, ymd(2030, 1, 1), ymd(2030, 12, 31), 7, 0, false, 0}), 3);
    ASSERT_EQ(s.size(), 6u);
    // A manual amount of 0 does not make the line "M"; it stays "X" with reference 0, still to be
    // posted.
    EXPECT_EQ(s[2], (ScheduleLine{2030, ymd(2030, 1, 1), ymd(2030, 12, 31), 7, "X", 0, 0}));
    EXPECT_EQ(s[3].planned, 3);
    // A manual amount.
    EXPECT_EQ(saveLine(s, 1, {2021, {}, {}, 1, 350, false, 12}), 1);
    // In state "M" the reference holds the amount itself, so 350 appears twice and the movement
    // number 12 is dropped.
    EXPECT_EQ(s[0], (ScheduleLine{2021, {}, {}, 1, "M", 350, 350}));
    // Linked to an extra movement: its number kept.
    EXPECT_EQ(saveLine(s, 2, {2022, {}, {}, 2, 2, true, 12}), 2);
    EXPECT_EQ(s[1], (ScheduleLine{2022, {}, {}, 2, "X", 12, 2}));
    // Appended.
    EXPECT_EQ(saveLine(s, 0, {2040, {}, {}, 9, 0, true, 0}), 7);
}

}  // namespace
}  // namespace vyr::assets
