#pragma once

#include <string>
#include <string_view>

#include "runtime/value.h"

namespace vyr::common {

// Numbers shown and read with the program's signs (SEPARADORDECIMAL,
// SEPARADORMILES). Display texts group thousands over twelve integer
// positions; values with more integer digits show as asterisks.

// Display text of `x` with thousands signs and `d` decimals (rounded, halves
// away from zero), padded on the left with blanks to `width` when width is
// not 0 (never cut). A value that is not a number, or that rounds to nothing
// at d decimals (|x| < 10^-(d+1)), gives `width` blanks.
std::string CPNUMERO(const runtime::Value& x, int width, int d);
// Like CPNUMERO, but a zero (or non-number) gives "0", followed when d > 0 by
// the decimal sign and d zeros ("0,00"), not padded.
std::string CPNUMERO0(const runtime::Value& x, int width, int d);
// CPNUMERO without trailing zero decimals, nor the decimal sign when all of
// them were zeros ("1.250,50" gives "1.250,5", "1.250,00" gives "1.250").
std::string CPNUMERODEC(const runtime::Value& x, int width, int d);

// Plain text with at most d decimals and no thousands signs: trailing zero
// decimals are dropped, and the decimal sign with them when all were zeros.
// The empty text for an amount that is zero within 0.001.
std::string PONDEC(double x, int d);

// The empty text for 0, otherwise the integer without blanks.
std::string CNTRIM(long long n);

// The number as its shortest text (up to 15 significant digits, no blanks,
// no trailing zero decimals) with "." as the decimal point, whatever the
// program's decimal sign.
std::string NTRIMINTERNO(double x);

// The number read from a text typed with the program's signs: thousands signs
// removed, the decimal sign read as the point; reading stops at the first
// character that cannot continue the number; no digits give 0.
double VALPUNTOS(std::string_view text);

// True when the text, trimmed of blanks, holds only the characters
// "0123456789.," (no sign); true for an empty or blank text.
bool ESNUMERO(std::string_view text);

}  // namespace vyr::common
