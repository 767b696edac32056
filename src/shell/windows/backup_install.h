#pragma once

namespace vyr::shell {

// Fills backupServices() with the backup engine's commands.
void installBackupServices();

}  // namespace vyr::shell
