/*
 * Checks calendar dates and clock texts by building a value one way and reading it back another. A
 * date that cannot exist, or that leaves the years 1 to 9999, is expected back as the empty date,
 * so the cases chain calls and look at the result instead of catching exceptions. The clock test
 * switches a setting that the whole program shares and has to put it back before it ends.
 */
#include "runtime/date.h"

#include <gtest/gtest.h>

using vyr::runtime::Date;

TEST(Date, EmptyDateFormsAndArithmetic) {
    Date empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.dtos(), "        ");
    EXPECT_EQ(empty.text(false), "  /  /  ");
    EXPECT_TRUE(empty.addDays(5).empty());
    // The empty date orders before 1 January of year 1, the earliest date used here.
    EXPECT_LT(empty, Date::fromYmd(1, 1, 1));
}

TEST(Date, CalendarRoundTrips) {
    struct Case {
        int y, m, d;
        const char* dtos;
        const char* shortText;
        const char* longText;
        int dow;
    } cases[] = {
        {2024, 3, 5, "20240305", "05/03/24", "05/03/2024", 3},
        {2000, 2, 29, "20000229", "29/02/00", "29/02/2000", 3},
        {1999, 12, 31, "19991231", "31/12/99", "31/12/1999", 6},
    };
    for (const auto& c : cases) {
        Date d = Date::fromYmd(c.y, c.m, c.d);
        EXPECT_EQ(d.dtos(), c.dtos);
        EXPECT_EQ(d.text(false), c.shortText);
        EXPECT_EQ(d.text(true), c.longText);
        // Days count from Sunday as 1, so Tuesday 5 March 2024 gives 3 and Friday 31 December 1999
        // gives 6.
        EXPECT_EQ(d.dayOfWeek(), c.dow) << c.dtos;
        EXPECT_EQ(Date::stod(c.dtos), d);
        EXPECT_EQ(Date::fromText(c.longText), d);
        EXPECT_EQ(Date::fromText(c.shortText), d);
    }
}

TEST(Date, InvalidInputsGiveTheEmptyDate) {
    for (const char* text : {"31/02/2024", "", "  /  /  ", "1/1", "a1/01/2024", "00/01/2024",
                             "1/2/2024/", "1/2/2024//", "1//2024", "12345/1/1"})
        EXPECT_TRUE(Date::fromText(text).empty()) << text;
    EXPECT_TRUE(Date::stod("2024AB01").empty());
    EXPECT_TRUE(Date::fromYmd(2023, 2, 29).empty());
}

TEST(Date, MonthArithmeticClampsToTheLastDay) {
    // February 2024 has no day 31, so the day drops to 29 instead of running over into March.
    EXPECT_EQ(Date::fromYmd(2024, 1, 31).addMonths(1), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(Date::fromYmd(2024, 3, 31).addMonths(-1), Date::fromYmd(2024, 2, 29));
    EXPECT_EQ(Date::fromYmd(2024, 2, 29).addYears(1), Date::fromYmd(2025, 2, 28));
    EXPECT_EQ(Date::fromYmd(2024, 12, 31).addDays(1), Date::fromYmd(2025, 1, 1));
}

TEST(Date, ArithmeticStaysInsideTheCalendar) {
    const Date last = Date::fromYmd(9999, 12, 31);
    EXPECT_TRUE(last.addDays(1).empty());
    EXPECT_EQ(last.addDays(-1), Date::fromYmd(9999, 12, 30));
    EXPECT_TRUE(Date::fromYmd(1, 1, 1).addDays(-1).empty());
    // A count of 2^40 days cut to 32 bits would be 0 and hand back the same date, so the range has
    // to be judged on the full 64-bit value.
    EXPECT_TRUE(Date::fromYmd(2024, 1, 1).addDays(std::int64_t(1) << 40).empty());
    EXPECT_TRUE(Date::fromYmd(2024, 1, 1).addDays(-(std::int64_t(1) << 40)).empty());
    EXPECT_TRUE(last.addMonths(1).empty());
    // Thirteen months back from January 2024 crosses two year ends: twelve reach January 2023 and
    // one more December 2022.
    EXPECT_EQ(Date::fromYmd(2024, 1, 15).addMonths(-13), Date::fromYmd(2022, 12, 15));
}

// Without an epoch of its own a two-digit year is read in the program's
// window: 80-99 are 1980-1999, 00-79 are 2000-2079.
TEST(Date, TwoDigitYearsFollowTheEpoch) {
    const std::pair<const char*, int> cases[] = {
        {"01/01/00", 2000}, {"01/01/49", 2049}, {"01/01/50", 2050},
        {"01/01/79", 2079}, {"01/01/80", 1980}, {"01/01/99", 1999},
    };
    for (const auto& [text, year] : cases) EXPECT_EQ(Date::fromText(text).year(), year) << text;
    // An epoch of 1940 opens the window 1940-2039, so 49 is read as 1949 and not as 2049.
    EXPECT_EQ(Date::fromText("01/01/49", 1940).year(), 1949);
    EXPECT_EQ(Date::fromText("5-6-24"), Date::fromYmd(2024, 6, 5));
    EXPECT_EQ(Date::fromText("05.06.2024"), Date::fromYmd(2024, 6, 5));
}

// On the 12-hour clock midnight's hour is 12 am and noon's 12 pm.
TEST(Date, TimeTextsFollowTheProgramsClock) {
    using vyr::runtime::clockText;
    EXPECT_EQ(clockText("15:04:05"), "15:04:05") << "the 24-hour clock until switched";
    vyr::runtime::setTwelveHourClock(true);
    const std::pair<const char*, const char*> cases[] = {
        {"00:30:00", "12:30:00 am"}, {"09:15:59", "09:15:59 am"}, {"11:59:59", "11:59:59 am"},
        {"12:00:00", "12:00:00 pm"}, {"15:04:05", "03:04:05 pm"}, {"23:59:59", "11:59:59 pm"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(clockText(time), text) << time;
    EXPECT_EQ(vyr::runtime::timeOfDay().size(), 8u) << "the stored time text stays as it is";
    // Without this the 12-hour clock would stay on for the tests that run later in the same
    // process.
    vyr::runtime::setTwelveHourClock(false);
    EXPECT_EQ(clockText("15:04:05"), "15:04:05");
}
