/*
 * Calculates with dates as Julian day numbers and turns them into year, month and day when a part
 * or a text is needed. Dates built from parts, text or the system clock pass through fromYmd,
 * which answers Date() for a day that doesn't exist, so callers must test for an empty result. The
 * time functions are separate: they read the local clock and follow one process-wide switch for
 * the twelve-hour form.
 */
#include "runtime/date.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace vyr::runtime {

namespace {
// Fliegel & Van Flandern conversions, valid for the proleptic Gregorian
// calendar from year 1 on.
std::int32_t toJulian(int y, int m, int d) {
    // January and February count as months 10 and 11 of the year before, which puts the leap day
    // at the end of the counted year. 1 January 2000 has a = 1, yy = 6799, mm = 10 and gives
    // 2451545.
    int a = (14 - m) / 12;
    int yy = y + 4800 - a;
    int mm = m + 12 * a - 3;
    // (153 * mm + 2) / 5 is the number of days before month mm, counted from March: 0, 31, 61, 92
    // and so on.
    return d + (153 * mm + 2) / 5 + 365 * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

struct Ymd {
    int y = 0, m = 0, d = 0;
};

// Undoes toJulian: b counts centuries, d the years within one, e the days since 1 March. For
// 2451545 they are 67, 99 and 306, which gives 1 January 2000. A number of zero or less gives
// 0/0/0.
Ymd ymdOf(std::int32_t jd) {
    if (jd <= 0) return {};
    int a = jd + 32044;
    int b = (4 * a + 3) / 146097;
    int c = a - 146097 * b / 4;
    int d = (4 * c + 3) / 1461;
    int e = c - 1461 * d / 4;
    int m = (5 * e + 2) / 153;
    Ymd r;
    r.d = e - (153 * m + 2) / 5 + 1;
    r.m = m + 3 - 12 * (m / 10);
    r.y = 100 * b + d - 4800 + m / 10;
    return r;
}

int digits(std::string_view s, std::size_t pos, std::size_t n) {
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        // -1 marks a missing or non-digit place, so that it can't be taken for the value 0.
        if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}
}  // namespace

bool Date::isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Date::daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

Date Date::fromYmd(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month))
        return Date();
    return Date(toJulian(year, month, day));
}

Date Date::today() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Date::year() const { return ymdOf(jd_).y; }
int Date::month() const { return ymdOf(jd_).m; }
int Date::day() const { return ymdOf(jd_).d; }
// Sunday is 1 and Saturday 7: 2451545, a Saturday, gives 6 + 1.
int Date::dayOfWeek() const { return empty() ? 0 : (jd_ + 1) % 7 + 1; }

Date Date::addDays(std::int64_t days) const {
    if (empty()) return *this;
    // Days past the range fromYmd() accepts (years 1 to 9999) name no date:
    // their DTOS form would not fit its eight places.
    static const std::int32_t first = toJulian(1, 1, 1), last = toJulian(9999, 12, 31);
    // Comparing the distance instead of the sum keeps a huge `days` from overflowing before it is
    // rejected.
    if (days < first - jd_ || days > last - jd_) return Date();
    return Date(static_cast<std::int32_t>(jd_ + days));
}

Date Date::addMonths(int months) const {
    if (empty()) return *this;
    Ymd d = ymdOf(jd_);
    // Months are counted from zero so that division carries the year. 31 January 2024 plus one
    // month is 24289, that is February 2024, and the day is cut to 29.
    int total = d.y * 12 + (d.m - 1) + months;
    int y = total / 12, m = total % 12 + 1;
    int day = std::min(d.d, daysInMonth(y, m));
    return fromYmd(y, m, day);
}

std::string Date::dtos() const {
    if (empty()) return std::string(8, ' ');
    Ymd d = ymdOf(jd_);
    if (d.y < 0 || d.y > 9999) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.y, d.m, d.d);
        return buf;
    }
    // Index keys call this for every record: digits by hand, not printf.
    std::string out(8, '0');
    for (int i = 3, v = d.y; i >= 0; --i, v /= 10) out[std::size_t(i)] = char('0' + v % 10);
    out[4] = char('0' + d.m / 10);
    out[5] = char('0' + d.m % 10);
    out[6] = char('0' + d.d / 10);
    out[7] = char('0' + d.d % 10);
    return out;
}

Date Date::stod(std::string_view s) {
    // Characters after the eighth are ignored. The eight blanks dtos() writes for an empty date
    // fail in digits() and give Date().
    if (s.size() < 8) return Date();
    int y = digits(s, 0, 4), m = digits(s, 4, 2), d = digits(s, 6, 2);
    if (y < 0 || m < 0 || d < 0) return Date();
    return fromYmd(y, m, d);
}

std::string Date::text(bool century) const {
    if (empty()) return century ? "  /  /    " : "  /  /  ";
    Ymd d = ymdOf(jd_);
    char buf[16];
    if (century)
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", d.d, d.m, d.y);
    else
        std::snprintf(buf, sizeof buf, "%02d/%02d/%02d", d.d, d.m, d.y % 100);
    return buf;
}

// Reads day, month, year. Blanks are skipped wherever they stand, and an empty part is refused, so
// the blank form text() gives for an empty date yields Date().
Date Date::fromText(std::string_view s, int epoch) {
    int parts[3] = {0, 0, 0};
    int lengths[3] = {0, 0, 0};
    int n = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') {
            if (n > 2 || lengths[n] >= 4) return Date();
            parts[n] = parts[n] * 10 + (c - '0');
            ++lengths[n];
        } else if (c == '/' || c == '-' || c == '.') {
            if (n == 2 || lengths[n] == 0) return Date();
            ++n;
        } else if (c != ' ') {
            return Date();
        }
    }
    if (n != 2 || lengths[2] == 0) return Date();
    int year = parts[2];
    if (lengths[2] <= 2) {
        // One or two digits mean the year within the hundred starting at epoch: with 1950, "50" is
        // 1950 and "49" is 2049. Three or four digits are taken as written.
        int base = epoch / 100 * 100 + year;
        year = base < epoch ? base + 100 : base;
    }
    return fromYmd(year, parts[1], parts[0]);
}

std::string timeOfDay() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

namespace {
std::atomic<bool> twelveHours{false};
}  // namespace

void setTwelveHourClock(bool on) { twelveHours = on; }

bool twelveHourClock() { return twelveHours; }

std::string clockText(const std::string& time24) {
    if (!twelveHours || time24.size() < 2) return time24;
    int hour = (time24[0] - '0') * 10 + (time24[1] - '0');
    // Must be taken before the hour is reduced: "00:15:00" becomes "12:15:00 am" and "12:15:00"
    // becomes "12:15:00 pm".
    const bool afternoon = hour >= 12;
    hour %= 12;
    if (hour == 0) hour = 12;
    const std::string digits{char('0' + hour / 10), char('0' + hour % 10)};
    return digits + time24.substr(2) + (afternoon ? " pm" : " am");
}

std::string timeText() { return clockText(timeOfDay()); }

}  // namespace vyr::runtime
