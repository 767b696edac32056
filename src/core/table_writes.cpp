#include "core/table_writes.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"

namespace vyr::core {

void tellWriteFailed(const dbf::DBSERVER& table, std::string_view why) {
    MUESTRAERROR(_2(TRADUCE_("No se ha podido escribir %1 (%2)"),
                    platform::storedPath(table.FILESPEC()), TRADUCE_(why)));
}

}  // namespace vyr::core
