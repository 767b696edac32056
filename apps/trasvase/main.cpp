// The transfer program: started with a company number, it opens that company
// and shows the transfer window. Without a number, or with 0, it ends at once
// and touches nothing.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "accounting/accounting_periods.h"
#include "accounting/global_account_change.h"
#include "accounting/windows/entry_ledger_window.h"
#include "accounting/windows/entry_template_windows.h"
#include "accounting/windows/new_extra_windows.h"
#include "accounting/windows/numbering_windows.h"
#include "accounting/windows/vetiquetas.h"
#include "accounting/windows/vextra.h"
#include "accounting/windows/vreferencias.h"
#include "common/command_line.h"
#include "common/company_routines.h"
#include "common/windows/bitmap_resources.h"
#include "core/account_store.h"
#include "core/clred.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "data/servidores.h"
#include "exchange/contaplus_entry_import.h"
#include "exchange/windows/vcontaplus.h"
#include "invoicing/invoice_posting.h"
#include "output/windows/vvisordlgx.h"
#include "parties/party_format_variables.h"
#include "parties/windows/party_windows.h"
#include "platform/icon_theme.h"
#include "printing/windows/qt_printer.h"
#include "printing/windows/veformatodoc.h"
#include "printing/windows/vfiltro.h"
#include "printing/windows/vformreport.h"
#include "program_accounts.h"
#include "runtime/codepage.h"
#include "runtime/error.h"
#include "settings/settings_globals.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/dialogs_user_interface.h"
#include "ui/windows/tool_windows.h"
#include "ui/windows/vcambiapassword.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onTerminate(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

// Any other failure (memory, the standard library) is reported as a run-time
// error of the base subsystem.
vyr::runtime::Error unexpected(const std::exception& error) {
    return vyr::runtime::Error::of(vyr::runtime::GenCode::None, "BASE", "",
                                   vyr::runtime::w1252(error.what()));
}

// Every run-time error that reaches the event loop ends in the error report.
class TransferApplication : public QApplication {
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
    }
};

// SIGTERM and SIGINT end the event loop (and any box open in it), so the
// program still closes its tables when it is asked to stop.
void quitOnTerminate(QApplication& app) {
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte;
        while (::read(gSignalPipe[0], &byte, 1) > 0) {
        }
        app.exit(0);
    });
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

int run(int company) {
    namespace core = vyr::core;
    namespace settings = vyr::settings;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    core::setProgramVersion();
    core::PARAMETROSGENERALES(core::programFolderOf(program));
    // The table registry lives until the end of the run; its closing closes
    // every table still open.
    vyr::data::SERVIDORES registry;
    // The company settings compute their accounting periods from this
    // registry's journal.
    vyr::accounting::installJournalPeriodComputation();
    // Invoices post with the VAT lines and adjustments of their tables.
    vyr::invoicing::installInvoicePosting();
    // Printed documents take their customer and supplier variables from the
    // party records.
    vyr::parties::installPartyFormatVariables();
    vyr::common::PONVERSIONDIR("bin");
    // The first run only unpacks the update kit; the program then ends.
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

    std::string problem = core::companyProblem(company);
    if (!problem.empty()) {
        std::cerr << vyr::runtime::toUtf8(problem) << std::endl;
        core::MUESTRAERROR(problem);
        registry.CERRAR();
        return 2;
    }
    core::ABREEMPRESA(company);
    settings::loadCompanySettings(core::openCompanyFolder(), company,
                                  core::companyListName(company).value_or(std::string()));
    // An account-code change interrupted in an earlier run is undone, or
    // its posting of the journal finished, before anything reads the tables.
    vyr::accounting::RECUPERACAMBIOCUENTAS(settings::companySettings());
    // So does a ContaPlus entry import that an earlier run left half done.
    vyr::exchange::RECUPERAIMPORTACIONCONTAPLUS();
    // Closing the window ends the event loop; the tables are closed below.
    vyr::exchange::VCONTAPLUS window([] { QApplication::quit(); });
    window.show();
    int status = QApplication::exec();
    layouts.GRABAR();
    registry.CERRAR();
    settings::closeCompanySettings();
    vyr::ui::setDatosVideo(nullptr);
    core::installAccountStore(nullptr);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    vyr::common::setCommandLine(vyr::common::commandLineFromArguments(argc, argv));
    const int company = vyr::core::companyNumber(vyr::common::LEECOMANDO(1));
    if (company == 0) return 0;

    TransferApplication app(argc, argv);
    quitOnTerminate(app);
    // Buttons, message boxes and file views take their pictures from the
    // desktop's icon theme, also in a session without a desktop.
    vyr::platform::useDesktopIconTheme();
    vyr::ui::DialogsUserInterface ui;
    vyr::platform::installUserInterface(&ui);
    vyr::ui::installPasswordWindows();
    vyr::printing::installQtPrinters();
    vyr::printing::installReportWindowForms();
    vyr::printing::installDocumentFormatWindows();
    // The filter menus of the list windows edit their conditions in VFILTRO.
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
    QApplication::setWindowIcon(vyr::common::VYRV());
    try {
        return run(company);
    } catch (const vyr::runtime::Error& error) {
        vyr::core::ERRORESPROGRAMA(error);
    } catch (const std::exception& error) {
        vyr::core::ERRORESPROGRAMA(unexpected(error));
    }
}
