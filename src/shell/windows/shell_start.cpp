/*
 * Wires the subsystems into the shell and runs the main window from sign-in to exit. The commands
 * go into a registry of entry functions, and the services are callbacks that other modules call
 * without knowing the shell. These callbacks look up the window and the network entry when they
 * are called, which lets runMainWindow install them before it creates SHELL. A normal run shows
 * the window and enters the event loop, while a relaunch opens one company, runs one command and
 * ends when that command's windows are gone.
 */
#include "shell/windows/shell_start.h"

#include <QApplication>
#include <iostream>

#include "accounting/windows/accounting_commands.h"
#include "assets/windows/vlbi.h"
#include "closing/windows/closing_commands.h"
#include "commerce/windows/commerce_commands.h"
#include "core/account_store.h"
#include "core/clred.h"
#include "core/globals.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "exchange/windows/exchange_commands.h"
#include "exchange/windows/veimpexterna.h"
#include "exchange/windows/vimporta.h"
#include "invoicing/windows/invoicing_commands.h"
#include "ledger/windows/analytic_commands.h"
#include "ledger/windows/enquiry_commands.h"
#include "ledger/windows/journal_print.h"
#include "ledger/windows/ledger_print_commands.h"
#include "maintenance/windows/vcontrolficheros.h"
#include "parties/windows/party_commands.h"
#include "reports/windows/report_windows.h"
#include "settings/windows/settings_commands.h"
#include "shell/company_list.h"
#include "shell/program_update.h"
#include "shell/start_checks.h"
#include "shell/toolbar_bands.h"
#include "shell/windows/backup_install.h"
#include "shell/windows/band_choosers.h"
#include "shell/windows/closing_company_services.h"
#include "shell/windows/main_window.h"
#include "shell/windows/maintenance_commands.h"
#include "shell/windows/update_windows.h"
#include "taxbooks/windows/registry_book_commands.h"
#include "taxbooks/windows/vat_summary_windows.h"
#include "treasury/windows/treasury_windows.h"
#include "ui/relaunch_file.h"
#include "ui/windows/alt9.h"
#include "ui/windows/framework.h"

namespace vyr::shell {

void installShellCommands(core::EntryFunctions& entries) {
    accounting::installAccountingCommands(entries);
    parties::installPartyCommands(entries);
    // The settings commands can ask for the background to be redrawn without depending on the
    // shell. The window is looked up at the time of the call, and with no main window nothing is
    // done.
    settings::installSettingsCommands(entries, [] {
        if (SHELL* window = VENTANAPRINCIPAL()) window->FONDO();
    });
    assets::installAssetCommands(entries);
    treasury::installTreasuryCommands(entries);
    invoicing::installInvoicingCommands(entries);
    commerce::installCommerceCommands(entries);
    ledger::installJournalPrint(entries);
    ledger::installEnquiryCommands(entries);
    ledger::installLedgerPrintCommands(entries);
    ledger::installAnalyticCommands(entries);
    taxbooks::installTaxbooksCommands(entries);
    taxbooks::installRegistryBookCommands(entries);
    closing::installClosingCommands(entries);
    reports::installReportCommands(entries);
    exchange::installExchangeCommands(entries);
    installMaintenanceCommands(entries);
}

void installShellServices() {
    installUpdateWindows();
    installClosingCompanyServices();
    installBackupServices();
    maintenance::installVatSummaryCheck();
    installBandChoosers();
    exchange::installMasterImport();
    exchange::installConverterImport();
    // The bands are read again at each call, so a caption reflects the bands as they are stored
    // then.
    core::installBandCaption([](const std::string& band) {
        CLBANDAS bands;
        bands.LEEBANDAS({});
        return bands.ROTULOBANDA(band);
    });
    ui::FrameworkServices& services = ui::frameworkServices();
    // Without a network entry there is no user profile, hence no Alt+9.
    services.relaunchAllowed = [] {
        const core::CLRED* network = core::clred();
        return network && network->USUARIO.SIALT9();
    };
    // The captions come from the company menu, so nothing happens until PONMENUEMPRESA has set
    // OMENUMG. The band's contents are matched against the window's options() to get the list that
    // ALT9 offers.
    services.relaunch = [](QWidget* owner) {
        if (SHELL* window = VENTANAPRINCIPAL(); window && window->OMENUMG) {
            CLBANDAS bands;
            bands.LEEBANDAS({});
            const core::CLRED* network = core::clred();
            ui::ALT9(
                owner,
                CONTENIDO2LISTAID(bands.CONTENIDOBANDA(network->USUARIO.CALT9), window->options()),
                *window->OMENUMG);
        }
    };
}

int runMainWindow(const std::string& relaunchFile) {
    std::optional<ui::RelaunchRequest> request;
    // The file is taken before the sign-in, so a file that cannot be used ends the run without
    // asking for a user.
    if (!relaunchFile.empty()) {
        request = ui::takeRelaunchFile(relaunchFile);
        if (!request) {
            core::MUESTRAERROR(core::TRADUCE_("El fichero de relanzamiento no es válido"));
            return 1;
        }
    }
    if (!core::ENTRADAUSUARIO()) return 1;
    if (core::CLRED* network = core::clred()) network->ABRIR();
    installShellServices();
    SHELL window;
    window.PONMENUINICIO();
    if (request) {
        // Set before the company is opened, because PONMENUEMPRESA reads it to decide whether to
        // install the menu in the window.
        window.SIALT9 = true;
        // The company is opened only if DAMEEMPRESA accepts it. In both failures the window is
        // ended properly before the exit status 1.
        if (!DAMEEMPRESA(request->company) || !window.ABREEMPRESAELEGIDA()) {
            window.TERMINAR();
            return 1;
        }
        window.COMANDO(request->command);
        // The command has already ended the window here, so TERMINAR is not called a second time.
        if (window.LTERMINADO) return 0;
        // A command that ended without the reset that ends this run (a
        // refusal, a "no", the calculator) ends it here, or with the last
        // window it left open.
        const auto leftOpen = [] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible()) return true;
            return false;
        };
        if (!leftOpen()) {
            window.TERMINAR();
            return 0;
        }
        // The main window is not shown in this mode, so the program's life hangs on the windows
        // the command left open; closing the last one ends it. `window` is a local that outlives
        // exec(), which keeps the captured reference valid.
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &window,
                         [&window] { window.TERMINAR(); });
        return QApplication::exec();
    }
    window.show();
    const ShellHost host = hostOf(window);
    COMPROBACIONESPREVIAS(host);
    // Only the exclusive administrator checks for updates: for anyone else
    // the period would be set and never used.
    if (const core::CLRED* network = core::clred();
        network && network->LEXCLUSIVOTOTAL && ACTUALIZARVYRAHORA())
        ACTUALIZARVYR(host, true);
    return QApplication::exec();
}

}  // namespace vyr::shell
