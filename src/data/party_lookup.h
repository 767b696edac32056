#pragma once

#include "data/fterceros.h"
#include "runtime/value.h"

namespace vyr::data {

// Customers (company table 2) and suppliers (company table 13) by number,
// through the installed table registry. The answer is the party's record
// array {record number, NUMERO, NOMBRE, COMERCIAL, ...}, or the empty record
// of the same shape (record number 0, every field blank) when no party has
// that number. The table is left on the party found; it is sought (in its
// order 1, on NUMERO, the active order put back afterwards) only when its
// current record is another one. Throws std::logic_error without a registry.
runtime::Array LEECLIENTE(double number);
runtime::Array LEEPROVEEDOR(double number);

}  // namespace vyr::data
