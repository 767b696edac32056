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

// How many guards and locks of this program hold the company write lock now.
// The connection's lock does not nest (its first release frees it), so a
// guard inside another's scope neither takes nor releases it: the outermost
// one keeps it until its work is over.
int heldLocks = 0;

}  // namespace

bool BulkWriteGuard::mayWrite(Right right, Target target) {
    return (target == Target::CommonFiles || NOSOLOLECTURA()) && hasRight(core::clred(), right);
}

BulkWriteGuard::BulkWriteGuard(Right right, Target target) {
    if (!mayWrite(right, target)) return;
    core::CLRED* network = core::clred();
    if (network) {
        if (heldLocks == 0 && !network->lockForBulkWrite()) return;
        locked_ = true;
        ++heldLocks;
    }
    admitted_ = true;
}

BulkWriteGuard::~BulkWriteGuard() {
    if (!locked_) return;
    core::CLRED* network = core::clred();
    if (--heldLocks == 0 && network) network->DESBLOQUEAR();
}

CompanyWriteLock::CompanyWriteLock(std::optional<int> company) {
    core::CLRED* network = core::clred();
    locked_ = network && (heldLocks > 0 || network->BLOQUEAR(company));
    if (locked_) ++heldLocks;
    held_ = !network || locked_;
}

CompanyWriteLock::~CompanyWriteLock() {
    if (!locked_) return;
    core::CLRED* network = core::clred();
    if (--heldLocks == 0 && network) network->DESBLOQUEAR();
}

}  // namespace vyr::common
