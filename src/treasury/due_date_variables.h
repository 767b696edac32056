#pragma once

#include <string>
#include <string_view>

#include "accounting/due_date_set.h"

namespace vyr::treasury {

// A print variable of the n-th (from 1) live due date of `set` owed on the
// document's own account (no account of its own, or one equal to the
// document's once both are padded to the account digits): "IMPORTE" the
// amount as shown, "CIMPORTE" the amount in words (in the company's
// currency), "FECHA" the date as text, "TIPOVTO" the payment term's name
// ("Sin determinar" without one). Any other name, or no n-th due date,
// gives an empty text.
std::string FMVAR(const accounting::CLVTOS& set, int n, std::string_view name);

}  // namespace vyr::treasury
