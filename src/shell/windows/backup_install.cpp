/*
 * Connects the menu commands for copies and restores to the backup engine by filling callback
 * tables. installBackupServices writes into the tables returned by backupServices() and
 * companyMaintenanceServices() and into the hook newCompanyMaker(), so it must run before a
 * command is called through them. A command run through COPSEGURIDAD builds a new engine object
 * for that one call, so the object itself carries nothing from one command to the next. The
 * new-company hook joins a question to the user with the creation of the company.
 */
#include "shell/windows/backup_install.h"

#include "maintenance/copseguridad.h"
#include "maintenance/windows/vcopinternas.h"
#include "maintenance/windows/vseguridad.h"
#include "platform/windows/window_handles.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "shell/backup_services.h"
#include "shell/company_creation.h"
#include "shell/company_maintenance.h"
#include "shell/windows/new_company_dialog.h"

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
    // This callback belongs to the company maintenance table, not to the backup table filled
    // above, though it uses the same engine.
    companyMaintenanceServices().RECEJEMPLO = [](int number, const std::string& archive) {
        return maintenance::COPSEGURIDAD().RECEJEMPLO(number, archive);
    };
    // A copy restored into a new company: the company is made from the open
    // one, its data then replaced by the copy's.
    maintenance::newCompanyMaker() =
        [](platform::WindowHandle owner,
           const std::string& name) -> std::optional<std::pair<int, std::string>> {
        // The copy's name is passed to the dialog along with the owner. An empty answer ends the
        // hook here, before any company has been created.
        const auto answer = askNewCompany(platform::widgetOf(owner), name);
        if (!answer) return std::nullopt;
        const auto [number, chosen] = *answer;
        const settings::RPARAMETROS& open = settings::companySettings();
        // The open company supplies the source number and the ENEUROS setting, while the name and
        // number come from the user's answer. A failed creation answers nothing, the same as a
        // cancelled question, so the caller can't tell the two apart.
        if (!CREANUEVAEMPRESA(owner, int(open.NUMEMPRESA), chosen, false, false, open.ENEUROS,
                              number))
            return std::nullopt;
        return answer;
    };
}

}  // namespace vyr::shell
