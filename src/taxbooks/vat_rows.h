#pragma once

#include <string>
#include <vector>

#include "runtime/value.h"

namespace vyr::data {
class FDIARIO;
}

namespace vyr::taxbooks {

// Element `position` (from 1, invoicing::vat_line) of a VAT row as a number
// (0 when it is not one) and as a text ("" when it is not one).
double number(const runtime::Array& row, int position);
std::string text(const runtime::Array& row, int position);

// Adds VAT line `line` times `sign` to the group of `groups` with its VAT
// type number, rate, VAT account, surcharge rate and account, investment
// and non-deductible marks, or appends a copy of it (amounts times `sign`)
// as a new group. Separators (empty rows) belong to no group.
void addToGroups(std::vector<runtime::Array>& groups, const runtime::Array& line, double sign);

// The journal stands on a row of `account` (its stored code trimmed).
bool onAccount(data::FDIARIO& journal, const std::string& account);

}  // namespace vyr::taxbooks
