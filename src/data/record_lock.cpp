#include "data/record_lock.h"

#include <chrono>
#include <thread>

#include "dbf/dbserver.h"

namespace vyr::data {

bool waitRecordLock(dbf::DBSERVER& table, std::uint32_t record) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (table.RLOCK(record)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

}  // namespace vyr::data
