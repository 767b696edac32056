#include "runtime/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "runtime/picture.h"
#include "runtime/text.h"

namespace vyr::runtime {

namespace {

// A double as the decimal text it round-trips to: value = 0.d1d2...dn x
// 10^point, sign apart. Rounding works on these digits so that 2.675 (stored
// as 2.67499999...) rounds as the 2.675 the user typed.
struct Decimal {
    bool negative = false;
    char digits[24] = {};
    int count = 0;  // significant digits, no trailing zeros; 0 for zero
    int point = 0;  // digits before the decimal point (may be <= 0 or > count)

    static Decimal of(double value) {
        Decimal d;
        if (value == 0.0) return d;
        // Whole numbers (record numbers, counters) are exact: their digits
        // need no search for the shortest text.
        if (std::fabs(value) < 1e15 && value == std::trunc(value))
            return ofWhole(std::fabs(value), value < 0, 0);
        char buf[40];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
        (void)ec;  // 40 bytes hold every double in scientific form
        const char* p = buf;
        if (*p == '-') {
            d.negative = true;
            ++p;
        }
        for (; p < end && *p != 'e'; ++p)
            if (*p != '.') d.digits[d.count++] = *p;
        int exponent = 0;
        if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
        d.point = exponent + 1;
        d.trim();
        return d;
    }

    // The whole number n (below 2^53) scaled by 10^-decimals.
    static Decimal ofWhole(double n, bool negative, int decimals) {
        Decimal d;
        d.negative = negative;
        const auto whole = static_cast<long long>(n);
        d.count = int(std::to_chars(d.digits, d.digits + sizeof d.digits, whole).ptr - d.digits);
        d.point = d.count - decimals;
        if (whole == 0) d.count = 0;
        d.trim();
        return d;
    }

    void trim() {
        while (count > 0 && digits[count - 1] == '0') --count;
        if (count == 0) point = 0;
    }

    bool isZero() const { return count == 0; }

    // Rounds to `decimals` places after the point (negative: before it),
    // halves away from zero.
    void round(int decimals) {
        // Beyond +-400 places every double is already exact or zero; the
        // clamp keeps the sum below from overflowing.
        int keep = point + std::clamp(decimals, -400, 400);
        if (keep >= count) return;
        if (keep < 0) {
            count = 0;
            trim();
            return;
        }
        bool up = digits[keep] >= '5';
        count = keep;
        if (up) {
            int i = count - 1;
            while (i >= 0 && digits[i] == '9') digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // All nines (or nothing kept): the carry adds a leading 1.
                digits[0] = '1';
                count = 1;
                ++point;
            }
        }
        trim();
    }

    int integerDigits() const { return point > 0 ? point : 1; }
    char integerDigit(int i) const { return point <= 0 || i >= count ? '0' : digits[i]; }
    char fractionDigit(int j) const {
        int i = point + j;
        return i < 0 || i >= count ? '0' : digits[i];
    }
    // Decimals the value needs to be shown exactly.
    int neededDecimals() const { return count > point ? count - point : 0; }

    double toDouble() const {
        if (count == 0) return 0.0;
        char buf[48];
        char* p = buf;
        if (negative) *p++ = '-';
        for (int i = 0; i < count; ++i) *p++ = digits[i];
        *p++ = 'e';
        p = std::to_chars(p, buf + sizeof buf, point - count).ptr;
        double result = 0.0;
        std::from_chars(buf, p, result);
        return result;
    }
};

constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// |value| x 10^decimals rounded half away from zero, taken from the binary
// value when that settles it. The scaled value differs from the scaled decimal
// text by less than |scaled| x 2.3e-16, so when its fraction is further than
// that from one half both round to the same whole number; and n / 10^d is the
// double nearest to n x 10^-d, as reading the rounded text would give. Nothing
// near a half, for large values and for places outside 0..22.
std::optional<double> fastScaledRound(double value, int decimals) {
    if (decimals < 0 || decimals > 22) return std::nullopt;
    const double scaled = std::fabs(value) * kPowers[decimals];
    if (!(scaled < 4503599627370496.0)) return std::nullopt;  // 2^52: exact parts below
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-14) return std::nullopt;
    return fraction > 0.5 ? whole + 1 : whole;
}

// The value rounded to `decimals` places, as decimal digits.
Decimal rounded(double value, int decimals) {
    if (const auto n = fastScaledRound(value, decimals))
        return Decimal::ofWhole(*n, value < 0, decimals);
    Decimal d = Decimal::of(value);
    d.round(decimals);
    return d;
}

std::string asterisks(std::size_t width) { return std::string(width, '*'); }

}  // namespace

double roundHalfAway(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    if (const auto n = fastScaledRound(value, decimals)) {
        if (*n == 0) return 0.0;
        const double r = *n / kPowers[decimals];
        return value < 0 ? -r : r;
    }
    return rounded(value, decimals).toDouble();
}

bool numbersEqual(double a, double b) { return std::fabs(a - b) < 0.000001; }

bool amountIsZero(double a) { return std::fabs(a) < 0.001; }
bool amountsEqual(double a, double b) { return std::fabs(a - b) < 0.001; }
bool amountIsPositive(double a) { return a > 0.00001; }
bool amountIsNegative(double a) { return a < -0.00001; }

bool putStr(char* out, double value, int width, int decimals, char fill) {
    if (width <= 0) return true;
    const auto w = static_cast<std::size_t>(width);
    if (!std::isfinite(value)) {
        std::memset(out, '*', w);
        return false;
    }
    if (decimals < 0) decimals = 0;
    const Decimal d = rounded(value, decimals);
    const bool minus = d.negative && !d.isZero();
    const int integers = d.integerDigits();
    const long long length = minus + integers + (decimals > 0 ? 1LL + decimals : 0);
    if (length > width) {
        std::memset(out, '*', w);
        return false;
    }
    const std::size_t pad = w - static_cast<std::size_t>(length);
    if (fill == '0') {
        if (minus) *out++ = '-';
        out = static_cast<char*>(std::memset(out, '0', pad)) + pad;
    } else {
        out = static_cast<char*>(std::memset(out, fill, pad)) + pad;
        if (minus) *out++ = '-';
    }
    for (int i = 0; i < integers; ++i) *out++ = d.integerDigit(i);
    if (decimals > 0) {
        *out++ = '.';
        for (int j = 0; j < decimals; ++j) *out++ = d.fractionDigit(j);
    }
    return true;
}

void appendStr(std::string& out, double value, int width, int decimals, char fill) {
    if (width <= 0) return;
    // Written in place: key building appends many of these to one buffer.
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(width));
    putStr(out.data() + at, value, width, decimals, fill);
}

std::string str(double value, int width, int decimals) {
    std::string s;
    appendStr(s, value, width, decimals);
    return s;
}

std::string strZero(double value, int width, int decimals) {
    std::string s;
    appendStr(s, value, width, decimals, '0');
    return s;
}

std::optional<double> readNumber(std::string_view text, NumberSigns signs) {
    std::size_t b = 0, e = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    if (b == e) return 0.0;

    // Rebuilt as plain "-1234.56" for from_chars; thousands signs are only
    // accepted between groups of three digits, so "1.5" under Spanish signs is
    // not silently read as 15.
    std::string clean;
    clean.reserve(e - b);
    std::size_t i = b;
    if (text[i] == '-' || text[i] == '+') {
        if (text[i] == '-') clean += '-';
        ++i;
    }
    int digits = 0;
    int group = 0;         // digits since the last thousands sign
    bool grouped = false;  // a thousands sign was seen
    for (; i < e && text[i] != signs.decimal; ++i) {
        char c = text[i];
        if (isDigitChar(c)) {
            clean += c;
            ++digits;
            ++group;
        } else if (c == signs.thousands) {
            if (group == 0 || (grouped && group != 3) || (!grouped && group > 3))
                return std::nullopt;
            grouped = true;
            group = 0;
        } else {
            return std::nullopt;
        }
    }
    if (grouped && group != 3) return std::nullopt;
    if (i < e) {
        clean += '.';
        for (++i; i < e; ++i) {
            if (!isDigitChar(text[i])) return std::nullopt;
            clean += text[i];
            ++digits;
        }
    }
    if (digits == 0) return std::nullopt;
    double result = 0.0;
    auto [ptr, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), result);
    if (ec != std::errc() || ptr != clean.data() + clean.size()) return std::nullopt;
    return result;
}

double val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digitsStart = i;
    while (i < text.size() && isDigitChar(text[i])) ++i;
    bool any = i > digitsStart;
    if (i < text.size() && text[i] == '.') {
        std::size_t f = ++i;
        while (i < text.size() && isDigitChar(text[i])) ++i;
        any = any || i > f;
    }
    if (!any) return 0.0;
    // from_chars refuses a leading "+" and a bare "." after the digits is fine.
    if (text[start] == '+') ++start;
    std::string_view plain = text.substr(start, i - start);
    if (auto n = plainDecimal(plain)) return *n;
    const double largest = std::numeric_limits<double>::max();
    return plain.front() == '-' ? -largest : largest;
}

std::optional<double> plainDecimal(std::string_view plain) {
    double result = 0.0;
    auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), result);
    if (ec != std::errc::result_out_of_range) return result;
    // Out of range either way: too large when a non-zero digit stands before
    // the point, else too small (it reads as zero).
    for (char c : plain) {
        if (c == '.') return 0.0;
        if (c >= '1' && c <= '9') return std::nullopt;
    }
    return 0.0;
}

std::string formatNumber(double value, std::string_view picture, NumberSigns signs) {
    const Picture p = Picture::parse(picture);
    std::string_view tmpl = p.tmpl;
    const bool blankZero = p.has('Z'), parens = p.has('('), credit = p.has('C'), debit = p.has('X'),
               leftAligned = p.has('B');
    if (p.has('E')) std::swap(signs.decimal, signs.thousands);

    std::string defaultTemplate;
    if (tmpl.empty()) {
        // No template: ten places like STR(), with the decimals the value needs.
        const Decimal exact = Decimal::of(std::isfinite(value) ? value : 0.0);
        int decimals = std::min(exact.neededDecimals(), 8);
        defaultTemplate.assign(std::size_t(decimals > 0 ? 9 - decimals : 10), '9');
        if (decimals > 0) defaultTemplate += '.' + std::string(std::size_t(decimals), '9');
        tmpl = defaultTemplate;
    }

    std::size_t pointAt = tmpl.find('.');
    std::size_t intEnd = pointAt == std::string_view::npos ? tmpl.size() : pointAt;
    int decimals = 0;
    if (pointAt != std::string_view::npos)
        for (std::size_t k = pointAt + 1; k < tmpl.size(); ++k)
            if (tmpl[k] == '9' || tmpl[k] == '#') ++decimals;

    if (!std::isfinite(value)) return asterisks(tmpl.size());
    const Decimal d = rounded(value, decimals);
    if (blankZero && d.isZero()) return std::string(tmpl.size(), ' ');
    bool negative = d.negative && !d.isZero();
    // With "(" or "X" the negative shows outside the template, not as "-".
    bool signInside = negative && !parens && !debit;

    std::string out(tmpl);
    int next = d.integerDigits() - 1;  // integer digit to place, right to left
    // A zero integer part is dropped when the template has no integer places (".99").
    bool integerPlaces = tmpl.substr(0, intEnd).find_first_of("9#") != std::string_view::npos;
    if (d.point <= 0 && !integerPlaces) next = -1;
    bool signPending = signInside;
    for (std::size_t k = intEnd; k-- > 0;) {
        char t = tmpl[k];
        if (t != '9' && t != '#' && t != ',') continue;
        if (next >= 0) {
            out[k] = t == ',' ? signs.thousands : d.integerDigit(next--);
        } else if (signPending) {
            out[k] = '-';
            signPending = false;
        } else {
            out[k] = ' ';
        }
    }
    if (next >= 0 || signPending) return asterisks(tmpl.size());

    if (pointAt != std::string_view::npos) {
        out[pointAt] = signs.decimal;
        int j = 0;
        for (std::size_t k = pointAt + 1; k < tmpl.size(); ++k)
            if (tmpl[k] == '9' || tmpl[k] == '#') out[k] = d.fractionDigit(j++);
    }

    if (negative && parens) {
        std::size_t first = out.find_first_not_of(' ');
        if (first != std::string::npos && first > 0)
            out[first - 1] = '(';
        else
            out.insert(out.begin(), '(');
        out += ')';
    }
    if (credit && !negative) out += " CR";
    if (debit && negative) out += " DB";
    if (leftAligned) {
        std::size_t first = out.find_first_not_of(' ');
        if (first != std::string::npos && first > 0)
            out = out.substr(first) + std::string(first, ' ');
    }
    return out;
}

}  // namespace vyr::runtime
