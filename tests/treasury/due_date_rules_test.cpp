#include "treasury/due_date_rules.h"
#include "support/dates.h"

#include <gtest/gtest.h>

#include <string>

namespace vyr::treasury {
namespace {

using vyr::test::ymd;

struct RuleCase {
    const char* rule;
    runtime::Date from;
    runtime::Date expected;  // empty: the rule gives no date (too few words)
};

TEST(DueDateRules, EachRuleMovesItsDateAsWritten) {
    const RuleCase cases[] = {
        {"D=20 M+1 A=", ymd(2024, 1, 15), ymd(2024, 2, 20)},
        // Day 20 comes before the 25th reached, so the month after is taken.
        {"D=20 M+1 A=", ymd(2024, 1, 25), ymd(2024, 3, 20)},
        {"D=15 M+ A+", ymd(2024, 12, 20), ymd(2025, 1, 15)},
        // Month ends and 29 February.
        {"D=31 M+1 A=", ymd(2024, 1, 31), ymd(2024, 2, 29)},
        {"D=31 M+1 A=", ymd(2023, 1, 31), ymd(2023, 2, 28)},
        {"D+30 M+ A+", ymd(2024, 1, 31), ymd(2024, 3, 1)},
        {"D+ M+1 A+", ymd(2024, 1, 31), ymd(2024, 2, 29)},
        {"D+5 M+1 A+", ymd(2024, 1, 31), ymd(2024, 3, 5)},
        {"D+ M+14 A+", ymd(2024, 11, 30), ymd(2026, 1, 30)},
        {"D= M+1 A=", ymd(2023, 1, 31), ymd(2023, 2, 28)},
        {"D+ M+12 A+", ymd(2024, 2, 29), ymd(2025, 2, 28)},
        // Next quarter and Wednesday.
        {"D+ M+ A+ PT", ymd(2024, 11, 15), ymd(2025, 1, 1)},
        {"D+ M+ A+ PT", ymd(2024, 5, 10), ymd(2024, 7, 1)},
        {"D+ M+ A+ PT", ymd(2024, 3, 31), ymd(2024, 4, 1)},
        {"D=10 M+ A+ PT", ymd(2024, 5, 10), ymd(2024, 7, 10)},
        {"D= M= A= PT", ymd(2024, 5, 15), ymd(2024, 7, 1)},
        {"D+ M+ A+ PM", ymd(2024, 1, 15), ymd(2024, 1, 17)},
        {"D+ M+ A+ PM", ymd(2024, 1, 17), ymd(2024, 1, 17)},
        // Payment days; an invalid list is ignored.
        {"D+10 M+ A+ DP5,20", ymd(2024, 1, 15), ymd(2024, 2, 5)},
        {"D+ M+ A+ DP25-", ymd(2024, 1, 10), ymd(2024, 1, 25)},
        {"D+ M+ A+ DP25-", ymd(2024, 1, 28), ymd(2024, 1, 28)},
        {"D+ M+ A+ DP5-3", ymd(2024, 1, 10), ymd(2024, 1, 10)},
        {"D+ M+1 A+ PM DP5,20", ymd(2024, 1, 10), ymd(2024, 2, 20)},
        // Letters are not looked at; words and values as the rule gives them.
        {"X+5 Y+ Z+", ymd(2024, 1, 10), ymd(2024, 1, 15)},
        {"D+ M+ A=2025", ymd(2024, 6, 15), ymd(2025, 6, 15)},
        {"D+-5 M+ A+", ymd(2024, 3, 2), ymd(2024, 2, 26)},
        {"D+ M+-2 A+", ymd(2024, 1, 31), ymd(2023, 11, 30)},
        {"D+ M+-12 A+", ymd(2024, 1, 10), ymd(2023, 1, 10)},
        {"D+ M+x A+", ymd(2024, 1, 10), ymd(2024, 1, 10)},
        {"D+30 M+ A+   ", ymd(2024, 1, 1), ymd(2024, 1, 31)},
        // No date only with too few words.
        {"D+30", ymd(2024, 1, 10), {}},
        {"D+30 M+", ymd(2024, 1, 10), {}},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(VTOAUTOMATICO2FECHA(c.rule, c.from), c.expected)
            << c.rule << " on " << c.from.dtos();
    }
}

// The last day of `month` in `year`.
runtime::Date monthEnd(int year, int month) {
    return ymd(year, month, runtime::Date::daysInMonth(year, month));
}

// A year out of 1900 to 2100 falls back to the current year and a day below
// 1 to the last day of the current month: a rule always gives a date, even
// from an empty start (year, month and day 0).
TEST(DueDateRules, RulesOutOfTheCalendarFallBackOnToday) {
    const runtime::Date today = runtime::Date::today();
    const int year = today.year(), month = today.month();
    const RuleCase cases[] = {
        {"D+ M+ A=1850", ymd(2024, 5, 10), ymd(year, 5, 10)},
        {"D+ M+ A+200", ymd(2024, 5, 10), ymd(year, 5, 10)},
        {"D+ M+ A+-200", ymd(2024, 5, 10), ymd(year, 5, 10)},
        {"D+ M+99999 A+", ymd(2024, 5, 10), ymd(year, 8, 10)},
        {"D+ M+1 A+", ymd(2100, 12, 10), ymd(year, 1, 10)},
        {"D+ M+ A+", ymd(2101, 1, 1).addDays(-1), ymd(2100, 12, 31)},
        {"D=-3 M+ A+", ymd(2024, 5, 10), monthEnd(2024, month)},
        {"D+ M+ A+", {}, monthEnd(year, month)},
        {"D=20 M+1 A=", {}, ymd(year, 2, 20)},
        {"D+ M+ A+ PT", {}, ymd(year, 4, 1)},
    };
    for (const RuleCase& c : cases) {
        EXPECT_EQ(VTOAUTOMATICO2FECHA(c.rule, c.from), c.expected)
            << c.rule << " on " << c.from.dtos();
    }
}

TEST(DueDateRules, RealDatesCarryMonthsAndClampDays) {
    const runtime::Date today = runtime::Date::today();
    const int year = today.year(), month = today.month();
    const struct {
        int y, m, d;
        runtime::Date expected;
    } cases[] = {
        {2024, 14, 10, ymd(2025, 2, 10)},
        {2024, -1, 10, ymd(2023, 11, 10)},
        {2024, 0, 10, ymd(2023, 12, 10)},
        {2024, -12, 10, ymd(2022, 12, 10)},
        {2023, 2, 30, ymd(2023, 2, 28)},
        {2024, 2, 30, ymd(2024, 2, 29)},
        {2024, 4, 99, ymd(2024, 4, 30)},
        // The year is judged once the months are carried.
        {2101, 0, 10, ymd(2100, 12, 10)},
        {1850, 5, 10, ymd(year, 5, 10)},
        {2100, 13, 10, ymd(year, 1, 10)},
        {2024, 5, 0, monthEnd(2024, month)},
        {2023, 2, -7, monthEnd(2023, month)},
        {1850, 2, 0, monthEnd(year, month)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CONDATEREAL(c.y, c.m, c.d), c.expected) << c.y << "/" << c.m << "/" << c.d;
    }
}

TEST(DueDateRules, TheEditorRefusesRulesThatLeaveTheCalendar) {
    for (const char* good : {"D= M= A=", "D=20 M+1 A=", "D+30 M+ A+", "D=31 M= A=2100",
                             "D+ M+1 A+ PM DP5,20", "D+ M+ A+199", "D= M=12 A=", "D= M+13 A="})
        EXPECT_EQ(dueDateRuleFault(good), "") << good;
    for (const char* bad :
         {"D=40 M= A=", "D=0 M= A=", "D= M=13 A=", "D= M=-1 A=", "D= M= A=1850", "D= M= A=9999",
          "D= M= A+500", "D= M+9999 A=", "D+ M+ A+ DP5-3", "D+30"})
        EXPECT_NE(dueDateRuleFault(bad), "") << bad;
}

TEST(DueDateRules, TheEditorsPartsReadBackTheRuleTheyWrite) {
    for (const char* rule : {"D= M= A=", "D+30 M= A=", "D+10 M= A= PT",
                             "D=20 M+1 A=", "D+ M+1 A+ PM DP1-5", "D= M= A= DP5,20"})
        EXPECT_EQ(DueDateRuleParts::fromRule(rule).text(), rule);

    const DueDateRuleParts shown = DueDateRuleParts::fromRule("D=20 M+1 A=");
    EXPECT_EQ(shown.days, 20);
    EXPECT_FALSE(shown.addDays);
    EXPECT_EQ(shown.months, 1);
    EXPECT_TRUE(shown.addMonths);
    EXPECT_EQ(shown.years, 0);
    EXPECT_FALSE(shown.addYears);
    EXPECT_EQ(shown.other, "");
    EXPECT_EQ(shown.paymentDays, "");

    // A short rule from elsewhere reads its missing words as bare ones.
    EXPECT_EQ(DueDateRuleParts::fromRule("D+30").text(), "D+30 M= A=");
    EXPECT_EQ(DueDateRuleParts().text(), "D= M= A=");
    // A value typed with leading zeros is written without them.
    EXPECT_EQ(DueDateRuleParts::fromRule("D=005 M+01 A=").text(), "D=5 M+1 A=");
}

}  // namespace
}  // namespace vyr::treasury
