#include "data/record_lock.h"

#include <chrono>
#include <thread>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"

namespace vyr::data {

bool waitRecordLock(dbf::DBSERVER& table, std::uint32_t record) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (table.RLOCK(record)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

bool lockCurrentOrTell(dbf::DBSERVER& table) {
    if (!table.SHARED() || table.RLOCK(table.RECNO())) return true;
    core::MENSAJE(core::_2(core::TRADUCE_("El registro %1 del fichero %2 está en uso por "
                                          "otro usuario."),
                           std::to_string(table.RECNO()), table.ALIAS()));
    return false;
}

}  // namespace vyr::data
