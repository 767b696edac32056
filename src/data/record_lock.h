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

}  // namespace vyr::data
