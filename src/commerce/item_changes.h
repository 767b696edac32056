#pragma once

#include <functional>
#include <optional>
#include <string>

#include "parties/global_changes.h"

namespace vyr::data {
class FARTICULOS;
}

namespace vyr::commerce {

// Changes of many items at once, run from the item list over its own table
// object: the items its filter and scope show ("artículos activos"), walked
// from the first, under the company write lock taken as bulk writers do
// (BulkWriteGuard). Each answers true when it changed items (the list then
// refreshes), false when the user stopped or the lock was refused; the
// table goes back to the record it stood on.

// CAMBIOGLOBAL: number 1 purchase prices and 2 sale prices by a percentage,
// 3 sale prices from the net purchase price plus a percentage, 4 to 6 a
// purchase discount and 7 to 9 a sale discount set to a value, 10 and 11
// the input and output VAT types (CAMBIOGLOBALIVA with 1 and 2). The value
// is asked first, through `askValue`.
//
// Asks for the percentage or the discount of a change in the list's
// one-value dialog: its prompt and caption given; nothing when the user
// cancelled.
using ChangeValueAsker =
    std::function<std::optional<double>(const std::string& prompt, const std::string& title)>;
bool CAMBIOGLOBAL(data::FARTICULOS& items, int number, const ChangeValueAsker& askValue,
                  const parties::TypeChooser& chooseType);
// CAMBIOGLOBALIVA: 1 replaces an input VAT type (TIPOIVAC), 2 an output one
// (TIPOIVAV); an item on 0 stands for the kind's default type and gets the
// new type written when the default is the old one.
bool CAMBIOGLOBALIVA(data::FARTICULOS& items, int side, const parties::TypeChooser& chooseType);
// REHACERDCTOS: the sale discounts of every item with a family from the
// discounts its family passes on (the first one too when the user says so).
bool REHACERDCTOS(data::FARTICULOS& items);

// The sale discounts {DCTO, DCTO2, DCTO3} an item takes from its family's
// discount list (nearest first): with `first`, the first three; without it,
// DCTO keeps `current` and DCTO2, DCTO3 take the first discount and the
// second and third combined.
struct SaleDiscounts {
    double d1 = 0, d2 = 0, d3 = 0;
    friend bool operator==(const SaleDiscounts&, const SaleDiscounts&) = default;
};
SaleDiscounts familyDiscounts(const std::vector<double>& list, bool first, double current);

}  // namespace vyr::commerce
