#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/window_handle.h"

namespace vyr::common {

// Amounts as texts following the company's settings (its amount decimals
// and whether it keeps its books in euros, company_settings.h), and texts
// read back as numbers.

// Display text with thousands grouping: two decimals when the company keeps
// euros, none otherwise (rounded to units); "" for an amount within 0.001 of
// zero.
std::string PNUMERO(double amount);
// Like PNUMERO, but zero shows as "0,00" (euros) or "0".
std::string DPNUMERO(double amount);
// CPNUMERO0(amount, 0, company amount decimals).
std::string PNUMERO0(double amount);

// The number 14 characters wide with the company amount decimals and the
// program's decimal sign, leading blanks removed (TNUMERO) or kept (SNUMERO).
std::string TNUMERO(double number);
std::string SNUMERO(double number);
// The number as its shortest text with "." as the decimal point.
std::string NTRIMPUNTO(double number);

// A text typed with the program's signs: thousands signs removed, the decimal
// sign read as the point; with 0 amount decimals the decimals are dropped
// (not rounded). Reading stops at the first character that cannot continue
// the number.
double VALCOMA(std::string_view text);
// The number read after removing every "." and every ",".
double VALENTERO(std::string_view text);
// An amount from a foreign file in either convention: "1.234,56" and
// "1,234.56" both read 1234.56; a lone "," or "." is the decimal point
// ("1,5" is 1.5, "1.2345" is 1.2345) unless exactly three digits follow
// it, when it is a thousands sign ("12,345" and "1.234" are 12345 and
// 1234); several of one sign are thousands signs ("1.234.567").
double VALIMPORTES(std::string_view text);
// The amount VALIMPORTES reads when it has no more than `decimals` decimals
// (trailing zeros aside); nothing when it has more, as storing it with
// `decimals` would make it another number.
std::optional<double> amountWithDecimals(std::string_view text, int decimals);

// Asks the user for one whole number (title `title`, prompt "Número :") in a
// dialog owned by `owner` (the program's owner when empty); the number
// typed, or 0 when the user cancels.
long long LEENUMERO(platform::WindowHandle owner, const std::string& title, long long initial);

}  // namespace vyr::common
