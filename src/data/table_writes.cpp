/*
 * Shows the user a translated message that a table could not be written, with its stored path and
 * the translated reason.
 */
#include "data/table_writes.h"

#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"

namespace vyr::data {

void tellWriteFailed(const dbf::DBSERVER& table, std::string_view why) {
    core::MUESTRAERROR(core::_2(core::TRADUCE_("No se ha podido escribir %1 (%2)"),
                                platform::storedPath(table.FILESPEC()), core::TRADUCE_(why)));
}

}  // namespace vyr::data
