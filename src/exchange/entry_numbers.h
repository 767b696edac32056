#pragma once

#include "data/jserver.h"

namespace vyr::exchange {

// Gives extra movement `number` the entry number `entry`: every record of
// `table` for it (order 2 of `table` keyed TIPO+STR(NUMERO,10)..., the
// records with TIPO "X" and that NUMERO) takes ASIENTO = entry, and `other`
// gets one new record TIPO "X", NUMERO number, ASIENTO entry. Both tables
// have the fields TIPO, NUMERO and ASIENTO; `table` is left in order 2.
// False, the user told, when a record is held by another user or a table
// may not be written: nothing more is written (records set before stay).
bool PONASIENTO(data::JSERVER& table, data::JSERVER& other, double number, double entry);

}  // namespace vyr::exchange
