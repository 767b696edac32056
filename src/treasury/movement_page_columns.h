#pragma once

#include <cstdint>
#include <optional>

#include "accounting/journal_print_services.h"
#include "runtime/symbol.h"
#include "runtime/value.h"
#include "ui/grid_definition.h"

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// The columns the lists of bank movements and of remittances (table 9, kind
// "B") take from the movements' pages: one editable column per label of the
// additional information ("IA" + letter) while the general settings show
// it (SIIATESORERIA), and one amount column per analytic activity ("ACT_"
// + code) while analytic accounting is on (SIANALITICA).
void appendMovementPageColumns(ui::GridDefinitions& columns);

// The value of such a column for the current movement of `movements`:
// the information's text, or the activity's amount as display text, read
// through the list's `activities`; nothing for any other column.
std::optional<runtime::Value> movementPageValue(data::FMOVBANCOS& movements,
                                                accounting::ActivityCells& activities,
                                                runtime::Symbol key);

// Writes the information value typed in column `field` for the movement
// at `record`, under the company write lock, and comes back to the current
// record. Nothing for a column that is no information column; false, the
// user told, when the lock or the write was refused.
std::optional<bool> writeMovementPageValue(data::FMOVBANCOS& movements, std::uint32_t record,
                                           runtime::Symbol field, const runtime::Value& value);

}  // namespace vyr::treasury
