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

// The program's signs for showing and reading numbers (never the process
// locale). Defaults: decimal ",", thousands ".".
struct NumberSigns {
    char decimal = ',';
    char thousands = '.';
};

// Reads a number written with the given signs ("1.234,56", "-12,5", " 7 ");
// nothing when the text is not a number. An empty or blank text reads as 0.
std::optional<double> readNumber(std::string_view text, NumberSigns signs = {});

// xBase VAL(): the leading number of the text with "." as the decimal point,
// 0 when there is none.
double val(std::string_view text);

// TRANSFORM-style picture formatting of a number: "@" functions (Z blank when
// zero, E/european swaps the signs, ( and C/X for negatives, B left-aligned)
// followed by a template of 9 # . , and literal characters; "." in the
// template is the decimal position and "," a thousands group, shown with the
// signs given. Digits that do not fit give asterisks over the template.
std::string formatNumber(double value, std::string_view picture, NumberSigns signs = {});

}  // namespace vyr::runtime
