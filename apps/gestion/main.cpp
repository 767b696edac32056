// The suite's main window program: started on its data root (the program
// folder less "bin/"), it signs the user in and shows the main window, from
// whose menus every list and editor of the suite opens. Started by Alt+9
// with a relaunch file as its only argument, it runs that one command.
#include <QApplication>
#include <filesystem>

#include "accounting/accounting_periods.h"
#include "accounting/windows/entry_ledger_window.h"
#include "accounting/windows/entry_template_windows.h"
#include "accounting/windows/new_extra_windows.h"
#include "accounting/windows/numbering_windows.h"
#include "accounting/windows/vetiquetas.h"
#include "accounting/windows/vextra.h"
#include "accounting/windows/vreferencias.h"
#include "common/command_line.h"
#include "common/company_routines.h"
#include "core/account_store.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/servidores.h"
#include "invoicing/invoice_posting.h"
#include "output/windows/vvisordlgx.h"
#include "parties/windows/party_windows.h"
#include "platform/icon_theme.h"
#include "printing/windows/qt_printer.h"
#include "printing/windows/vfiltro.h"
#include "printing/windows/vformreport.h"
#include "program_accounts.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "settings/settings_globals.h"
#include "shell/windows/shell_start.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/dialogs_user_interface.h"
#include "ui/windows/tool_windows.h"
#include "ui/windows/vcambiapassword.h"

namespace {

vyr::runtime::Error unexpected(const std::exception& error) {
    return vyr::runtime::Error::of(vyr::runtime::GenCode::None, "BASE", "",
                                   vyr::runtime::w1252(error.what()));
}

// Every run-time error that reaches the event loop ends in the error report.
class SuiteApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const vyr::runtime::Error& error) {
            vyr::core::ERRORESPROGRAMA(error);
        } catch (const std::exception& error) {
            vyr::core::ERRORESPROGRAMA(unexpected(error));
        }
        return false;
    }
};

int run(const std::string& relaunchFile) {
    namespace core = vyr::core;
    namespace settings = vyr::settings;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    core::setProgramVersion();
    core::PARAMETROSGENERALES(core::programFolderOf(program));
    vyr::data::SERVIDORES registry;
    vyr::accounting::installJournalPeriodComputation();
    vyr::invoicing::installInvoicePosting();
    vyr::common::PONVERSIONDIR("bin");
    if (core::PRIMERAVEZ()) return 0;
    settings::RPARGEN& general = settings::loadProgramSettings(core::CARPETARAIZ);
    vyr::trasvase::ProgramAccounts accounts;
    core::installAccountStore(&accounts);
    core::NetworkSettings network = general.ajustesRed();
    network.controlRedNow = [] { return settings::programSettings().controlRedActivo(); };
    core::INIRED(std::move(network));
    vyr::ui::DATOSVIDEO layouts(core::CARPETACOMUN + "Video");
    vyr::ui::setDatosVideo(&layouts);
    vyr::ui::installToolWindows();
    const int status = vyr::shell::runMainWindow(relaunchFile);
    registry.CERRAR();
    settings::closeCompanySettings();
    vyr::ui::setDatosVideo(nullptr);
    core::endNetwork();
    core::installAccountStore(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    vyr::common::setCommandLine(vyr::common::commandLineFromArguments(argc, argv));
    SuiteApplication app(argc, argv);
    vyr::platform::useDesktopIconTheme();
    vyr::ui::DialogsUserInterface ui;
    vyr::platform::installUserInterface(&ui);
    vyr::ui::installPasswordWindows();
    vyr::printing::installQtPrinters();
    vyr::printing::installReportWindowForms();
    vyr::printing::DialogFilterEditor filterEditor;
    vyr::printing::installFilterEditor(&filterEditor);
    vyr::output::installOutputWindows();
    vyr::accounting::installEntryLedgerWindow();
    vyr::accounting::installEntryTemplateWindows();
    vyr::accounting::installNumberingWindows();
    vyr::accounting::installReferenceWindows();
    vyr::accounting::installLabelEditors();
    vyr::accounting::installExtraListWindows();
    vyr::accounting::installExtraMovementWindows();
    vyr::parties::installPartyWindows();
    vyr::shell::installShellCommands(vyr::core::entryFunctions());
    try {
        return run(vyr::common::LEECOMANDO(1));
    } catch (const vyr::runtime::Error& error) {
        vyr::core::ERRORESPROGRAMA(error);
    } catch (const std::exception& error) {
        vyr::core::ERRORESPROGRAMA(unexpected(error));
    }
    return 1;
}
