/*
 * Turns a refused table write either into a translated message, after which control returns to the
 * caller, or into a Lock error that unwinds the save around it.
 */
#include "core/table_writes.h"

#include <string>

#include "core/mensaje.h"
#include "core/traduce.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"

namespace vyr::core {

void tellWriteFailed(const dbf::DBSERVER& table, std::string_view why) {
    // `why` is itself a Spanish catalogue text and is translated here, so callers pass it
    // untranslated.
    MUESTRAERROR(_2(TRADUCE_("No se ha podido escribir %1 (%2)"),
                    platform::storedPath(table.FILESPEC()), TRADUCE_(why)));
}

void tellRecordInUse(const dbf::DBSERVER& table) {
    MENSAJE(_2(TRADUCE_("El registro %1 del fichero %2 está en uso por otro usuario."),
               std::to_string(table.RECNO()), table.ALIAS()));
}

void throwDeleteRefused(const dbf::DBSERVER& table, std::string_view routine) {
    throw runtime::Error::of(runtime::GenCode::Lock, "DATA", std::string(routine),
                             "a row left over could not be deleted", table.FILESPEC().string());
}

void writtenOrThrow(bool written, std::string_view routine) {
    // Success returns silently; the error names only the routine, as no table is passed in.
    if (!written)
        throw runtime::Error::of(runtime::GenCode::Lock, "DATA", std::string(routine),
                                 TRADUCE_("Una parte de la grabación no se ha podido escribir"));
}

}  // namespace vyr::core
