#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyr::runtime {

// Number routines. Amounts are doubles; decimal decisions are taken on the
// decimal text of the value, never on its binary expansion.

// Rounds to `decimals` places, halves away from zero on the decimal value
// (2.675 -> 2.68, -2.5 -> -3). Negative `decimals` rounds to tens, hundreds...
double roundHalfAway(double value, int decimals);

// The run-time convention for every floating-point comparison: numbers closer
// than 0.000001 are equal.
bool numbersEqual(double a, double b);

// Amount tests: equal or zero within 0.001; positive or negative beyond 0.00001.
bool amountIsZero(double a);
bool amountsEqual(double a, double b);
bool amountIsPositive(double a);
bool amountIsNegative(double a);

// xBase STR(): right-aligned in `width` with `decimals` places, rounded half
// away from zero; asterisks over the whole width when it does not fit.
std::string str(double value, int width = 10, int decimals = 0);

// xBase STRZERO(): STR() with leading zeros instead of blanks, the minus sign
// first ("-005").
std::string strZero(double value, int width = 10, int decimals = 0);

// STR() (fill ' ') or STRZERO() (fill '0') appended to `out` without building
// a temporary text: no allocation when `out` has room.
void appendStr(std::string& out, double value, int width, int decimals, char fill = ' ');

// The same written over the `width` bytes at `out` (a record's field);
// false, with the asterisks written, when the value does not fit.
bool putStr(char* out, double value, int width, int decimals, char fill = ' ');

// The program's signs for showing and reading numbers (never the process
// locale). Defaults: decimal ",", thousands ".".
struct NumberSigns {
    char decimal = ',';
    char thousands = '.';
};

// Reads a number written with the given signs ("1.234,56", "-12,5", " 7 "):
// an optional sign, digits with thousands signs only between groups of three
// ("1.5" under Spanish signs is not a number, rather than 15), and at most one
// decimal sign. Nothing when the text is not a number. An empty or blank text
// reads as 0.
std::optional<double> readNumber(std::string_view text, NumberSigns signs = {});

// Plain decimal digits with "." as the decimal point and an optional leading
// "-" ("123.45", "-.5"), as expression literals and VAL() read them. A value
// beyond the largest double answers nothing; one too small to hold reads as 0.
// Requires `plain` to hold only that form.
std::optional<double> plainDecimal(std::string_view plain);

// xBase VAL(): the leading number of the text with "." as the decimal point,
// 0 when there is none. A number beyond the largest double reads as the
// largest double of its sign, never as 0.
double val(std::string_view text);

// TRANSFORM-style picture formatting of a number: "@functions template", the
// functions ending at the first blank.
//
// Template: 9 and # are digit places; the first "." marks the decimal places
// and shows the decimal sign; "," shows the thousands sign when a digit stands
// to its left and a blank otherwise; any other character is shown as it is.
// The value is rounded half away from zero to the decimal places; a zero
// integer part shows "0" in the last integer place (none when there is none,
// ".99"); a minus sign takes the place left of the first digit. When the
// digits or the sign do not fit, the whole template width is asterisks.
// Without a template the number is shown in ten places like STR(), with the
// decimals it needs (at most eight).
//
// Functions: Z blanks over the width when the value shows as zero; E swaps
// the decimal and thousands signs; ( shows a negative number without the
// minus inside parentheses, "(" on the blank before the digits (or in front
// when there is none) and ")" after; C appends " CR" to positive numbers and
// zero; X shows a negative number without the minus and appends " DB"; B
// aligns left (blanks moved to the end); R and the text functions change
// nothing for numbers.
std::string formatNumber(double value, std::string_view picture, NumberSigns signs = {});

}  // namespace vyr::runtime
