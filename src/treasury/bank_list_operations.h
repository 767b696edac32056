#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "printing/jrepform.h"
#include "runtime/date.h"
#include "treasury/banks.h"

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
// back to its record. As a bulk writer it needs the edit right; a read-only
// table or a listed movement another user holds refuses the run (told)
// before anything is written.
bool PUNTEARTODOS(data::FMOVBANCOS& movements, bool tick);

// BORRATODOS: deletes every listed movement with its twin, then recomputes
// the balances of the entity and of the twins' entities, and every due
// date's pending amount. A movement that could not be deleted (another user
// holds a record of it; told) stops the run there, the balances and due
// dates still worked out. True once the deleting began (the list shows
// what is left), false when declined or the lock was refused.
bool BORRATODOS(data::FMOVBANCOS& movements, double entity);

// CAMBIATODOS: moves every listed movement of `entity` and its own payment
// lines to an entity the user chooses (never `entity` or -1). Each moved
// movement is posted again with its new entity's account, and the twin of a
// moved transfer points at the new entity. A write refused part way (told)
// stops the run there. Both entities' balances are recomputed and the table
// left on the last listed movement. True once the moving began, false when
// nothing was chosen, declined or the lock was refused.
bool CAMBIATODOS(platform::WindowHandle owner, data::FMOVBANCOS& movements, double entity);

// Ticks ("P") or unticks one movement under the company write lock; the
// table goes back to its record. False when the lock is refused.
bool PUNTEAMOVIMIENTO(data::FMOVBANCOS& movements, std::uint32_t record, bool tick);

// The movements of one day of the entity, in their order: the day of the
// movement the table stands on; nothing when it has no date.
struct MovementDay {
    runtime::Date date;
    std::vector<std::uint32_t> records;
    std::vector<std::string> texts;
    std::vector<double> amounts;
};
std::optional<MovementDay> movementDay(data::FMOVBANCOS& movements, double entity);
// Whether `order` holds each position from 1 to `count` once.
bool isOrderOf(const std::vector<int>& order, std::size_t count);
// Gives the day's movements the order `order` (positions from 1 into the
// day's lists): the k-th takes the k-th key of C3MAS from three blanks, and
// its journal rows the new key; then the entity's balances are recomputed
// from the day. Under the company write lock; false when refused or `order`
// is not a permutation.
bool reorderMovementDay(data::FMOVBANCOS& movements, double entity, const MovementDay& day,
                        const std::vector<int>& order);

// The number text of the movement the table stands on, by the company's
// treasury numbering template of its series (its hand-typed number under
// the free series "9").
std::string movementNumberText(data::FMOVBANCOS& movements);

// The printout of the listed movements: per movement a line (form 1: tick,
// date, concept, amount, balance with the initial balance, the number when
// numbered), a line per payment line (form 2) and, with `notes`, the notes
// in lines of 80 (form 3); a closing empty line. `progress` is called after
// each movement.
std::vector<printing::FormLine> movementListLines(data::FMOVBANCOS& movements,
                                                  const TreasuryEntity& entity, bool notes,
                                                  const std::function<void()>& progress);

// REHACERDESCFACTURAS: the listed movements whose concept reads as the
// collection or payment of an issued or received invoice take that
// description again from the due date their first invoice line settles.
// Refused like PUNTEARTODOS before anything is written. Leaves the table
// past the last listed movement.
bool REHACERDESCFACTURAS(data::FMOVBANCOS& movements);

}  // namespace vyr::treasury
