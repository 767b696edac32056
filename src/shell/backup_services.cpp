/*
 * Holds the one BackupServices object that all callers share and fill.
 */
#include "shell/backup_services.h"

namespace vyr::shell {

BackupServices& backupServices() {
    static BackupServices services;
    return services;
}

}  // namespace vyr::shell
