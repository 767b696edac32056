#pragma once

#include <cstdint>
#include <vector>

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::data {

// Locks record `record` of `table` (added to the locks it holds), waiting up
// to five seconds: another user holds a record only while saving it. False
// when the lock could not be had.
[[nodiscard]] bool waitRecordLock(dbf::DBSERVER& table, std::uint32_t record);

// Locks every record of `records` of `table` (as waitRecordLock) before a
// change that must find them all, so that it writes either all or none:
// false at the first record another user holds, the user told which ("El
// registro %1 del fichero %2 está en uso por otro usuario.") and every lock
// of the table let go.
[[nodiscard]] bool lockRecordsOrTell(dbf::DBSERVER& table,
                                     const std::vector<std::uint32_t>& records);

// Locks the current record of a shared `table` (added to the locks it
// holds; an exclusive table holds every record) for a change made field by
// field, without waiting. When another user holds it nothing is locked, the
// user is told "El registro <n> del fichero <alias> está en uso por otro
// usuario." and the answer is false.
[[nodiscard]] bool lockCurrentOrTell(dbf::DBSERVER& table);

}  // namespace vyr::data
