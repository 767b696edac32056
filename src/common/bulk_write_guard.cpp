#include "common/bulk_write_guard.h"

#include "common/data_guards.h"
#include "core/clred.h"
#include "core/mensaje.h"
#include "core/traduce.h"

namespace vyr::common {

namespace {

bool hasRight(core::CLRED* network, BulkWriteGuard::Right right) {
    if (right == BulkWriteGuard::Right::Administrator)
        return network && network->SIPERMISOS(false, true, false, false);
    if (!network) return true;
    const core::CLUSUARIO& user = network->USUARIO;
    if (user.LSOLOLECTURA || !user.LEDITAR) {
        core::MUESTRAERROR(core::TRADUCE_("No tiene permiso para modificar los datos."));
        return false;
    }
    return true;
}

}  // namespace

BulkWriteGuard::BulkWriteGuard(Right right) {
    if (!NOSOLOLECTURA()) return;
    core::CLRED* network = core::clred();
    if (!hasRight(network, right)) return;
    if (network) {
        if (!network->lockForBulkWrite()) return;
        locked_ = true;
    }
    admitted_ = true;
}

BulkWriteGuard::~BulkWriteGuard() {
    if (!locked_) return;
    if (core::CLRED* network = core::clred()) network->DESBLOQUEAR();
}

CompanyWriteLock::CompanyWriteLock() {
    core::CLRED* network = core::clred();
    locked_ = network && network->BLOQUEAR();
    held_ = !network || locked_;
}

CompanyWriteLock::~CompanyWriteLock() {
    if (!locked_) return;
    if (core::CLRED* network = core::clred()) network->DESBLOQUEAR();
}

}  // namespace vyr::common
