#pragma once

#include <cstdint>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::data {
class FMOVBANCOS;
}

namespace vyr::treasury {

// The operations of a movement list on every movement it shows: the
// movement table as the list leaves it (its order, scope and filter). Each
// asks first, then works under the company write lock; false when the user
// declined or the lock was refused, true when it ran.

// The records the list shows, in its order.
std::vector<std::uint32_t> listedMovements(data::FMOVBANCOS& movements);

// PUNTEARTODOS: ticks ("P") or unticks every listed movement; the table goes
// back to its record.
bool PUNTEARTODOS(data::FMOVBANCOS& movements, bool tick);

// BORRATODOS: deletes every listed movement with its twin, then recomputes
// the balances of the entity and of the twins' entities, and every due
// date's pending amount.
bool BORRATODOS(data::FMOVBANCOS& movements, double entity);

// CAMBIATODOS: moves every listed movement of `entity` and its own payment
// lines to an entity the user chooses (never `entity` or -1). Each moved
// movement is posted again with its new entity's account, and the twin of a
// moved transfer points at the new entity. Both entities' balances are
// recomputed.
bool CAMBIATODOS(platform::WindowHandle owner, data::FMOVBANCOS& movements, double entity);

// REHACERDESCFACTURAS: the listed movements whose concept reads as the
// collection or payment of an issued or received invoice take that
// description again from the due date their first invoice line settles.
bool REHACERDESCFACTURAS(data::FMOVBANCOS& movements);

}  // namespace vyr::treasury
