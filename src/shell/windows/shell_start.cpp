#include "shell/windows/shell_start.h"

#include <QApplication>
#include <iostream>

#include "accounting/windows/accounting_commands.h"
#include "core/account_store.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "parties/windows/party_commands.h"
#include "settings/windows/settings_commands.h"
#include "shell/company_list.h"
#include "shell/start_checks.h"
#include "shell/windows/main_window.h"
#include "ui/relaunch_file.h"

namespace vyr::shell {

void installShellCommands(core::EntryFunctions& entries) {
    accounting::installAccountingCommands(entries);
    parties::installPartyCommands(entries);
    settings::installSettingsCommands(entries);
}

int runMainWindow(const std::string& relaunchFile) {
    std::optional<ui::RelaunchRequest> request;
    if (!relaunchFile.empty()) {
        request = ui::takeRelaunchFile(relaunchFile);
        if (!request) {
            core::MUESTRAERROR(core::TRADUCE_("El fichero de relanzamiento no es válido"));
            return 1;
        }
    }
    if (!core::ENTRADAUSUARIO()) return 1;
    if (core::CLRED* network = core::clred()) network->ABRIR();
    SHELL window;
    window.PONMENUINICIO();
    if (request) {
        window.SIALT9 = true;
        if (!DAMEEMPRESA(request->company) || !window.ABREEMPRESAELEGIDA()) {
            window.TERMINAR();
            return 1;
        }
        window.COMANDO(request->command);
        if (window.LTERMINADO) return 0;
        return QApplication::exec();
    }
    window.show();
    COMPROBACIONESPREVIAS(&window);
    return QApplication::exec();
}

}  // namespace vyr::shell
