#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ledger/clanalitica.h"
#include "runtime/value.h"

namespace vyr::data {
class FACTIVIDAD;
}

namespace vyr::ledger {

// What the activities list writes into table 45. Each write runs under the
// company write lock and does nothing when the lock is refused (the
// connection has told the user).

// The new activity: the smallest number not in use, "Actividad n", "Act. n"
// and active. Its record, or 0 when nothing was added.
std::uint32_t NUEVAACTIVIDAD(data::FACTIVIDAD& activities);

// An in-place edit of field `field` ("NOMBRE", "ETIQUETA", "ACTIVA") of
// record `record`: the check box of ACTIVA becomes "S" or "N"; an emptied
// name is refused with a message. True when stored.
bool PONVALORACTIVIDAD(data::FACTIVIDAD& activities, std::uint32_t record, const std::string& field,
                       const runtime::Value& value);

// The deletion of the current activity: refused with a message naming the
// first document whose allocation uses it, then asked; true when deleted.
// Activities numbered 0 or less are not looked for in the allocations.
bool BORRAACTIVIDAD(data::FACTIVIDAD& activities);

// Every record of the table from its first, as the reordering holds them.
std::vector<Activity> heldActivities(data::FACTIVIDAD& activities);
// The reordering: record i of `held` receives the fields (number included)
// of the held activity at position order[i] (from 1), so every activity
// keeps its number and its allocations.
void REORDENAACTIVIDADES(data::FACTIVIDAD& activities, const std::vector<Activity>& held,
                         const std::vector<int>& order);

}  // namespace vyr::ledger
