#pragma once

#include <cstdint>
#include <string>

namespace vyr::runtime {

// The first year of the window two-digit years are read in: 80-99 are
// 1980-1999 and 00-79 are 2000-2079, the program's convention.
inline constexpr int kDateEpoch = 1980;

// A calendar date held as its Julian day number; 0 is the empty date, which
// sorts before every real date. Proleptic Gregorian calendar.
class Date {
public:
    constexpr Date() = default;
    static constexpr Date fromJulian(std::int32_t jd) { return Date(jd); }
    // The date of day/month/year, or the empty date when they name no day.
    static Date fromYmd(int year, int month, int day);
    // The machine's local date today.
    static Date today();

    constexpr bool empty() const { return jd_ == 0; }
    constexpr std::int32_t julian() const { return jd_; }
    int year() const;       // 0 for the empty date
    int month() const;      // 1..12, 0 for the empty date
    int day() const;        // 1..31, 0 for the empty date
    int dayOfWeek() const;  // 1 Sunday .. 7 Saturday (xBase DOW), 0 for the empty date

    // Adding days to the empty date leaves it empty.
    Date addDays(std::int64_t days) const;
    // Same day n months later, clamped to the last day of the month.
    Date addMonths(int months) const;
    Date addYears(int years) const { return addMonths(years * 12); }
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);

    // "YYYYMMDD"; eight blanks for the empty date (xBase DTOS).
    std::string dtos() const;
    // Reads DTOS form; blanks or anything invalid give the empty date.
    static Date stod(std::string_view text);
    // "dd/mm/yy" or "dd/mm/yyyy" whatever the system locale; blanks for the
    // empty date ("  /  /  " as xBase shows it).
    std::string text(bool century) const;
    // Reads "d/m/yy", "dd/mm/yyyy" (also with "-" or "."); a two-digit year is
    // taken in the window [epoch, epoch+99], by default the program's
    // (kDateEpoch). Invalid text gives the empty date.
    static Date fromText(std::string_view text, int epoch = kDateEpoch);

    friend constexpr auto operator<=>(Date, Date) = default;
    friend constexpr std::int64_t operator-(Date a, Date b) { return std::int64_t(a.jd_) - b.jd_; }

private:
    constexpr explicit Date(std::int32_t jd) : jd_(jd) {}
    std::int32_t jd_ = 0;
};

// A first and a last date.
struct DateRange {
    Date from;
    Date to;
};

// The machine's local time of day as "hh:mm:ss" (xBase TIME()).
std::string timeOfDay();

// The program's time format for the time texts it shows: the 24-hour clock
// until switched to the 12-hour clock, which then holds until switched back
// (the run keeps it). timeOfDay, the 8-character text stored in tables, is
// always on the 24-hour clock.
void setTwelveHourClock(bool on);
bool twelveHourClock();
// A time of day given as "hh:mm:ss" on the 24-hour clock, in the program's
// time format: as given, or on the 12-hour clock "hh:mm:ss am" and, from
// noon on, "hh:mm:ss pm" (00:30:00 is "12:30:00 am", 12:30:00 "12:30:00 pm").
std::string clockText(const std::string& time24);
// The machine's local time of day in the program's time format.
std::string timeText();

}  // namespace vyr::runtime
