/*
 * Turns numbers into text and typed text back into numbers, asking for the program's signs at each
 * call. CPNUMERO does the formatting that CPNUMERO0 and CPNUMERODEC adapt. PONDEC and NTRIMINTERNO
 * start from runtime::str instead: the first puts in the program's decimal sign, the second keeps
 * the point.
 */
#include "common/number_format.h"

#include <algorithm>
#include <cmath>

#include "common/amount_tests.h"
#include "common/number_signs.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::common {

namespace {
std::string blanks(int width) { return std::string(width > 0 ? std::size_t(width) : 0, ' '); }

std::string_view sign(const char& c) { return {&c, 1}; }

std::string zeroText(int d) {
    std::string text = "0";
    if (d > 0) text += SEPARADORDECIMAL() + std::string(std::size_t(d), '0');
    return text;
}

bool showsAsZero(const runtime::Value& x, int d) {
    return !x.isNumber() || ESCERO(x.asNumber(), d + 1);
}
}  // namespace

std::string CPNUMERO(const runtime::Value& x, int width, int d) {
    if (showsAsZero(x, d)) return blanks(width);
    // The picture is written with "," and "." whatever signs are set; numberSigns() gives those
    // shown. For d = 2 it ends in ".99".
    std::string picture = "999,999,999,999";
    if (d > 0) picture += "." + std::string(std::size_t(d), '9');
    std::string text(runtime::ltrim(runtime::formatNumber(x.asNumber(), picture, numberSigns())));
    if (width > 0 && text.size() < std::size_t(width))
        text = runtime::padl(text, std::size_t(width));
    return text;
}

std::string CPNUMERO0(const runtime::Value& x, int width, int d) {
    return showsAsZero(x, d) ? zeroText(d) : CPNUMERO(x, width, d);
}

std::string CPNUMERODEC(const runtime::Value& x, int width, int d) {
    std::string text = CPNUMERO(x, width, d);
    // Without decimals the zeros belong to the integer, and "100" must not become "1". The padding
    // is already in place, so the result can be shorter than width: 1250.5 with width 10 and d = 2
    // goes from 10 characters to 9.
    if (d > 0) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == SEPARADORDECIMAL()) text.pop_back();
    }
    return text;
}

std::string PONDEC(double x, int d) {
    if (ESCERO3(x)) return {};
    if (d < 0) d = 0;
    std::string text(runtime::alltrim(runtime::str(x, 64, d)));
    if (d == 0) return text;
    const char decimal = SEPARADORDECIMAL();
    text = runtime::strtran(text, ".", sign(decimal));
    // At most d zeros go, so the integer part is not touched: "12,50" returns as "12,5". Only when
    // all d decimals were zeros does the loop run out, and the decimal sign is then removed too:
    // "120,00" gives "120".
    for (int i = 0; i < d; ++i) {
        if (text.back() != '0') return text;
        text.pop_back();
    }
    text.pop_back();
    return std::string(runtime::alltrim(text));
}

std::string CNTRIM(long long n) { return n == 0 ? std::string() : std::to_string(n); }

std::string NTRIMINTERNO(double x) {
    const double magnitude = std::fabs(x);
    // 1234.5 has 4 integer digits, which leaves 11 decimals. Values below 1 count as one digit,
    // which also keeps 0 away from log10.
    const int integerDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
    const int decimals = std::max(0, 15 - integerDigits);
    std::string text(runtime::alltrim(runtime::str(x, 64, decimals)));
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

double VALPUNTOS(std::string_view text) {
    const char thousands = SEPARADORMILES();
    const char decimal = SEPARADORDECIMAL();
    // The thousands signs must go before the decimal sign becomes a point, or the two could not be
    // told apart: "1.250,5" turns into "1250,5" and then "1250.5".
    std::string plain = runtime::strtran(text, sign(thousands));
    if (decimal != '.') plain = runtime::strtran(plain, sign(decimal), ".");
    return runtime::val(plain);
}

bool ESNUMERO(std::string_view text) {
    for (char c : runtime::alltrim(text))
        if (std::string_view("0123456789.,").find(c) == std::string_view::npos) return false;
    return true;
}

}  // namespace vyr::common
