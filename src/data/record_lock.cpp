/*
 * Takes record locks in three ways: with retries, for a whole list, and once without waiting. The
 * last two tell the user when a lock is refused.
 */
#include "data/record_lock.h"

#include <chrono>
#include <string>
#include <thread>

#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"

namespace vyr::data {

bool waitRecordLock(dbf::DBSERVER& table, std::uint32_t record) {
    // 50 tries with 100 ms after each refusal make up the five seconds.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (table.RLOCK(record)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool lockRecordsOrTell(dbf::DBSERVER& table, const std::vector<std::uint32_t>& records) {
    for (const std::uint32_t record : records) {
        if (waitRecordLock(table, record)) continue;
        // Without a record number this also drops locks the table held before the call.
        table.UNLOCK();
        core::MUESTRAERROR(
            core::_2(core::TRADUCE_("El registro %1 del fichero %2 está en uso por otro usuario."),
                     std::to_string(record), table.ALIAS()));
        return false;
    }
    return true;
}

bool lockCurrentOrTell(dbf::DBSERVER& table) {
    if (!table.SHARED() || table.RLOCK(table.RECNO())) return true;
    core::tellRecordInUse(table);
    return false;
}

}  // namespace vyr::data
