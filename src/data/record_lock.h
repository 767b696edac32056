#pragma once

#include <cstdint>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::data {

// Locks record `record` of `table` (added to the locks it holds), waiting up
// to five seconds: another user holds a record only while saving it. False
// when the lock could not be had.
[[nodiscard]] bool waitRecordLock(dbf::DBSERVER& table, std::uint32_t record);

// Locks the current record of a shared `table` (added to the locks it
// holds; an exclusive table holds every record) for a change made field by
// field, without waiting. When another user holds it nothing is locked, the
// user is told "El registro <n> del fichero <alias> está en uso por otro
// usuario." and the answer is false.
[[nodiscard]] bool lockCurrentOrTell(dbf::DBSERVER& table);

}  // namespace vyr::data
