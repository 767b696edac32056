#include "suite_windows.h"

#include <QAbstractEventDispatcher>
#include <filesystem>

#include "accounting/accounting_periods.h"
#include "accounting/windows/entry_ledger_window.h"
#include "accounting/windows/entry_template_windows.h"
#include "accounting/windows/new_extra_windows.h"
#include "accounting/windows/numbering_windows.h"
#include "accounting/windows/settings_chart_choosers.h"
#include "accounting/windows/vetiquetas.h"
#include "accounting/windows/vextra.h"
#include "accounting/windows/vreferencias.h"
#include "assets/lbi_schedule.h"
#include "assets/windows/vlbi.h"
#include "commerce/document_print_protocol.h"
#include "commerce/document_services.h"
#include "commerce/windows/commerce_windows.h"
#include "common/company_routines.h"
#include "common/windows/bitmap_resources.h"
#include "core/account_store.h"
#include "core/carpeta_servidor.h"
#include "core/clred.h"
#include "core/error_report.h"
#include "core/globals.h"
#include "core/inicio.h"
#include "data/servidores.h"
#include "dbf/dbserver.h"
#include "exchange/trasvase.h"
#include "invoicing/invoice_posting.h"
#include "invoicing/windows/invoice_windows.h"
#include "invoicing/windows/issued_invoice_list.h"
#include "invoicing/windows/received_invoice_list.h"
#include "output/windows/vvisordlgx.h"
#include "parties/party_format_variables.h"
#include "parties/windows/party_windows.h"
#include "platform/icon_theme.h"
#include "platform/qt_translations.h"
#include "platform/system_text.h"
#include "platform/windows/top_windows.h"
#include "printing/windows/qt_printer.h"
#include "printing/windows/veformatodoc.h"
#include "printing/windows/vfiltro.h"
#include "printing/windows/vformreport.h"
#include "program_accounts.h"
#include "reports/windows/report_windows.h"
#include "runtime/codepage.h"
#include "settings/rpargen.h"
#include "settings/settings_globals.h"
#include "treasury/treasury_services.h"
#include "treasury/windows/treasury_windows.h"
#include "ui/windows/datosvideo.h"
#include "ui/windows/short_buttons.h"
#include "ui/windows/tool_windows.h"
#include "ui/windows/vcambiapassword.h"

namespace vyr::programs {

runtime::Error unexpected(const std::exception& error) {
    return runtime::Error::of(runtime::GenCode::None, "BASE", "", runtime::w1252(error.what()));
}

SuiteApplication::SuiteApplication(int& argc, char** argv)
    : QApplication((platform::useProgramDateNames(), argc), argv) {}

bool SuiteApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const runtime::Error& error) {
        core::ERRORESPROGRAMA(error);
    } catch (const std::exception& error) {
        core::ERRORESPROGRAMA(unexpected(error));
    }
    return false;
}

void installSuiteWindows() {
    // Buttons, message boxes and file views take their pictures from the
    // desktop's icon theme, also in a session without a desktop.
    platform::useDesktopIconTheme();
    // The other running copies of the suite see this one's windows.
    platform::enterRunningInstances();
    platform::installQtTranslations();
    ui::installShortButtonHelp();
    ui::installPasswordWindows();
    printing::installQtPrinters();
    printing::installReportWindowForms();
    printing::installDocumentFormatWindows();
    // The filter menus of the list windows edit their conditions in VFILTRO.
    static printing::DialogFilterEditor filterEditor;
    printing::installFilterEditor(&filterEditor);
    output::installOutputWindows();
    accounting::installEntryLedgerWindow();
    accounting::installEntryTemplateWindows();
    accounting::installNumberingWindows();
    accounting::installReferenceWindows();
    accounting::installLabelEditors();
    accounting::installSettingsChartChoosers();
    accounting::installExtraListWindows();
    accounting::installExtraMovementWindows();
    parties::installPartyWindows();
    treasury::installTreasuryWindows();
    invoicing::installInvoiceWindows();
    invoicing::installIssuedInvoiceList();
    invoicing::installReceivedInvoiceList();
    commerce::installCommerceWindows();
    assets::installAssetWindows();
    reports::installReportWindows();
    QApplication::setWindowIcon(common::AVYR());
    // A shared append holds its table's header and index locks until the
    // record is written: whenever the program is about to wait for the user,
    // every append still held goes out first.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [] {
                         try {
                             dbf::DBSERVER::publishHeldAppends();
                         } catch (const runtime::Error& error) {
                             core::ERRORESPROGRAMA(error);
                         } catch (const std::exception& error) {
                             core::ERRORESPROGRAMA(unexpected(error));
                         }
                     });
}

struct SuiteRun::Parts {
    ProgramAccounts accounts;
    std::unique_ptr<ui::DATOSVIDEO> layouts;
};

SuiteRun::SuiteRun() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    core::setProgramVersion();
    // A program copied from the server starts again as this run was started.
    core::ProgramStart again{program.filename().string(), {}};
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        again.arguments.push_back(platform::fromQString(arguments[i]));
    if (!core::PARAMETROSGENERALES(core::programFolderOf(program), again)) {
        copiedFromServer_ = true;
        return;
    }
    // The table registry lives until the end of the run; its closing closes
    // every table still open.
    registry_ = std::make_unique<data::SERVIDORES>();
    // The company settings compute their accounting periods from this
    // registry's journal.
    accounting::installJournalPeriodComputation();
    // Invoices post with the VAT lines and adjustments of their tables.
    invoicing::installInvoicePosting();
    // Due dates follow their rules and payment terms.
    treasury::installTreasury();
    // Delivery notes of recurring receipts are totalled as every document.
    commerce::installDocumentServices();
    // Every list's "Otros" menu moves its records to another company, an
    // investment good with its depreciation table made independent of the
    // extra movements of this company.
    exchange::installInterCompanyTransfer();
    exchange::transferHooks().fixedSchedule = [](const std::string& memo,
                                                 const std::string& chargeAccount) {
        assets::Schedule schedule = assets::readSchedule(memo, chargeAccount);
        assets::LBIFIJAEXTRAS(schedule);
        return assets::LBILISTACUADRO(schedule);
    };
    // Document formats print the values of customers and suppliers and the
    // columns of delivery-note lines.
    parties::installPartyFormatVariables();
    commerce::installDocumentFormatVariables();
    common::PONVERSIONDIR("bin");
    // The first run only unpacks the update kit; the program then ends.
    firstRun_ = core::PRIMERAVEZ();
    if (firstRun_) return;
    settings::RPARGEN& general = settings::loadProgramSettings(core::CARPETARAIZ);
    parts_ = std::make_unique<Parts>();
    core::installAccountStore(&parts_->accounts);
    core::NetworkSettings network = general.ajustesRed();
    network.controlRedNow = [] { return settings::programSettings().controlRedActivo(); };
    core::INIRED(std::move(network));
    parts_->layouts = std::make_unique<ui::DATOSVIDEO>(core::CARPETACOMUN + "Video");
    ui::setDatosVideo(parts_->layouts.get());
    ui::installToolWindows();
}

SuiteRun::~SuiteRun() {
    if (!registry_) return;
    // The window layouts are saved by the suite's main window alone, when it
    // ends; a program without one keeps its layout changes for the run.
    registry_->CERRAR();
    if (!parts_) return;
    settings::closeCompanySettings();
    ui::setDatosVideo(nullptr);
    core::installAccountStore(nullptr);
}

}  // namespace vyr::programs
