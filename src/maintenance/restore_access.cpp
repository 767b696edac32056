/*
 * Decides in the constructor whether a restore may go ahead, and holds the bulk write lock until
 * the destructor releases it.
 */
#include "maintenance/restore_access.h"

#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::maintenance {

RestoreAccess::RestoreAccess(Scope scope) {
    core::CLRED* net = core::clred();
    if (!net) {
        // locked_ stays false here, so the destructor has nothing to release.
        admitted_ = true;
        return;
    }
    if (scope == Scope::OpenCompany) {
        if (!net->SIEXCLUSIVOEMPRESA()) return;
        locked_ = net->lockForBulkWrite();
    } else {
        if (!net->LEXCLUSIVOTOTAL && !net->ELUNICO(false)) {
            core::MUESTRAERROR(
                core::TRADUCE_("No puede acceder a esta opción porque se necesita que sea el "
                               "único usuario del programa."));
            return;
        }
        locked_ = net->lockForBulkWrite(0);
    }
    // A lock that could not be taken refuses admission too.
    admitted_ = locked_;
}

RestoreAccess::~RestoreAccess() {
    if (locked_)
        if (core::CLRED* net = core::clred()) net->DESBLOQUEAR();
}

}  // namespace vyr::maintenance
