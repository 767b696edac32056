#include "shell/windows/backup_install.h"

#include "maintenance/copseguridad.h"
#include "maintenance/windows/vcopinternas.h"
#include "maintenance/windows/vseguridad.h"
#include "shell/backup_services.h"

namespace vyr::shell {

void installBackupServices() {
    BackupServices& services = backupServices();
    services.COPIA = [](platform::WindowHandle owner) { return maintenance::COPIA(owner); };
    services.CAMBIADESTINOCS = [](platform::WindowHandle) { maintenance::CAMBIADESTINOCS(); };
    services.TEST = [](platform::WindowHandle) { maintenance::COPSEGURIDAD().TEST(); };
    services.RECUPERA = [](platform::WindowHandle owner, bool standard) {
        return maintenance::RECUPERA(owner, standard);
    };
    services.RESGUARDORAPIDO = [](platform::WindowHandle) {
        maintenance::COPSEGURIDAD().RESGUARDORAPIDO();
    };
    services.RECRESGUARDORAPIDO = [](platform::WindowHandle) {
        return maintenance::COPSEGURIDAD().RECRESGUARDORAPIDO();
    };
    services.RESGUARDOEXTERNOCOPIA = [](platform::WindowHandle) {
        maintenance::COPSEGURIDAD().RESGUARDOEXTERNOCOPIA();
    };
    services.RESGUARDOEXTERNORECUPERA = [](platform::WindowHandle) {
        return maintenance::COPSEGURIDAD().RESGUARDOEXTERNORECUPERA();
    };
    services.GUARDAULTCOPIA = [](platform::WindowHandle) {
        return maintenance::COPSEGURIDAD().GUARDAULTCOPIA();
    };
    services.COPIASINTERNAS = [](platform::WindowHandle owner) {
        return maintenance::COPIASINTERNAS(owner);
    };
    services.DIARIA = [](platform::WindowHandle) { maintenance::COPSEGURIDAD().DIARIA(); };
}

}  // namespace vyr::shell
