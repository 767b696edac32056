#pragma once

#include <array>
#include <string>
#include <vector>

namespace vyr::commerce {

// Price arithmetic of items and document lines. Percentages are in percent;
// amounts round to the company's amount decimals (DECIMALES), prices to its
// price decimals (DECPRECIOS), halves away from zero.

// SUMA2DCTOS / SUMA3DCTOS: the single percentage that two or three
// discounts applied one after another amount to, rounded to 2 decimals. A
// negative percentage works as a surcharge.
double SUMA2DCTOS(double d1, double d2);
double SUMA3DCTOS(double d1, double d2, double d3);

// The combined discount as the item editor shows it: 2 decimals after a
// point and " %" ("27.10 %" for 10, 10 and 10), wide enough for 100 % and
// for surcharges.
std::string combinedDiscountText(double d1, double d2, double d3);

// The item editor's sale discounts rebuilt from its family's discount list
// (the first three entries count): with `first` all three slots are filled,
// without it the second and third (the first keeps `firstNow`, and three
// entries for two slots fold the last two with SUMA2DCTOS). Each slot takes
// its entry rounded to 2 decimals, or 0 when the list is shorter.
std::array<double, 3> rebuiltSaleDiscounts(const std::vector<double>& family, bool first,
                                           double firstNow);

// DESCUENTA: `amount` rounded to the amount decimals less its discount
// rounded the same way; 0 when the percent is above 99.989.
double DESCUENTA(double amount, double percent);
// DESCUENTAPRECIO: the same with the price decimals.
double DESCUENTAPRECIO(double price, double percent);

// CALCULAPVENTA: the sale price `price` less `discount`, with the output VAT
// type `vatType` (0: the default output type) and its surcharge added,
// unrounded. A type that does not exist, or no default type, adds nothing.
double CALCULAPVENTA(double price, double discount, int vatType);

// CALCULAIMPORTE: price x quantity less each discount in turn, rounded to
// the amount decimals; a discount of 0.001 or less (a negative one too) is
// skipped, one above 99.989 makes it 0.
double CALCULAIMPORTE(double price, double quantity, double d1, double d2, double d3);

// The first of three discounts that, followed by `second` and `third`,
// amounts to the combined discount `combined` (the inverse of folding an
// item's three discounts into one): `combined` itself when the other two sum
// to nothing, 0 when they already make 100 % (no first discount can be
// found, and dividing by what remains would divide by zero) or when the
// result is below 0.001.
double firstDiscountFor(double combined, double second, double third);

// PONDECP / PONDECQ: a price or a quantity as text with the company's price
// (quantity) decimals, all of them when the company fixes them
// (SIFIJODECPRECIOS, SIFIJODECCANTIDADES), otherwise without trailing zero
// decimals; the empty text for zero.
std::string PONDECP(double price);
std::string PONDECQ(double quantity);

}  // namespace vyr::commerce
