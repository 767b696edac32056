/*
 * Checks whether company data may be changed in bulk and holds the network's company lock for a
 * caller, as two separate steps that do not call each other.
 */
#include "accounting/bulk_write.h"

#include "common/data_guards.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::accounting {

bool bulkWriteAllowed(WriteRight right) {
    if (!common::NOSOLOLECTURA()) return false;
    const core::CLRED* network = core::clred();
    if (!network) return true;
    const core::CLUSUARIO& user = network->USUARIO;
    // A read-only user is refused whatever the other rights say.
    const bool granted = !user.LSOLOLECTURA && (right == WriteRight::New ? user.LNUEVO : user.LEDITAR);
    if (!granted) core::MUESTRAERROR(core::TRADUCE_("No tiene permiso para grabar datos."));
    return granted;
}

BulkWriteLock::BulkWriteLock() {
    core::CLRED* network = core::clred();
    fromNetwork_ = network != nullptr;
    held_ = !network || network->lockForBulkWrite();
}

BulkWriteLock::~BulkWriteLock() { release(); }

void BulkWriteLock::release() {
    if (!held_) return;
    // Cleared before unlocking, so a second release, or the destructor after an explicit one, does
    // nothing.
    held_ = false;
    if (core::CLRED* network = core::clred(); fromNetwork_ && network) network->DESBLOQUEAR();
}

}  // namespace vyr::accounting
