#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/fterceros.h"
#include "runtime/value.h"

namespace vyr::data {

// Customers (company table 2) and suppliers (company table 13) by number,
// through the installed table registry. The answer is the party's record
// array {record number, NUMERO, NOMBRE, COMERCIAL, ...}, or, when no party has
// that number, the blank record of the table's end: record number LASTREC + 1,
// NUMERO 0, texts blank-filled to their width, numbers 0, dates and memos
// empty. The table is left on the party found (at its end when none); it is
// sought (in its order 1, on NUMERO, the active order put back afterwards)
// only when its current record is another one. Throws std::logic_error
// without a registry.
runtime::Array LEECLIENTE(double number);
runtime::Array LEEPROVEEDOR(double number);
// One element of that record (1 the record number, k + 1 field k); element 0
// answers the whole record as an array value. Elements past the record's end
// are outside the contract.
runtime::Value LEECLIENTE(double number, int element);
runtime::Value LEEPROVEEDOR(double number, int element);

// The adjustment lines of a party's CONTACTOS memo: the memo split at CR LF,
// each line that begins with "I" split at "·" (0xB7) into its fields, in
// memo order; the first field keeps its leading "I".
std::vector<std::vector<std::string>> LEECONTACTOSCNF(std::string_view memo);

}  // namespace vyr::data
