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

#include "common/command_line.h"
#include "core/clred.h"
#include "core/error_report.h"
#include "core/inicio.h"
#include "core/mensaje.h"
#include "exchange/windows/vcontaplus.h"
#include "runtime/codepage.h"
#include "settings/rparametros.h"
#include "settings/settings_globals.h"
#include "shell/interrupted_work.h"
#include "suite_windows.h"
#include "ui/windows/dialogs_user_interface.h"

namespace {

int gSignalPipe[2] = {-1, -1};

void onTerminate(int) {
    char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(gSignalPipe[1], &byte, 1);
}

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

// The run's slot in the network control table, left however the run ends:
// by its window, by a signal or by an error leaving run(). A connection an
// error broke is not run into again (the error report leaves it then).
class NetworkSlot {
public:
    explicit NetworkSlot(vyr::core::CLRED& network) : network_(network) { network_.ABRIR(); }
    ~NetworkSlot() {
        if (network_.failed()) return;
        try {
            vyr::core::endNetwork();
        } catch (const std::exception&) {
            // Leaving never fails the end of the run: the slot's lock ends
            // with the process anyway.
        }
    }
    NetworkSlot(const NetworkSlot&) = delete;
    NetworkSlot& operator=(const NetworkSlot&) = delete;

private:
    vyr::core::CLRED& network_;
};

int run(int company) {
    namespace core = vyr::core;
    namespace settings = vyr::settings;
    vyr::programs::SuiteRun suite;
    if (suite.endsAtOnce()) return 0;

    std::string problem = core::companyProblem(company);
    if (!problem.empty()) {
        std::cerr << vyr::runtime::toUtf8(problem) << std::endl;
        core::MUESTRAERROR(problem);
        return 2;
    }
    core::ABREEMPRESA(company);
    settings::loadCompanySettings(core::openCompanyFolder(), company,
                                  core::companyListName(company).value_or(std::string()));
    // The program joins the network control table as the suite's main window
    // does: its imports and renumberings then mark the company write lock in
    // a slot of their own, so the copies of the suite working on the company
    // wait for them instead of writing beside them.
    const NetworkSlot slot(*core::clred());
    core::clred()->PONEMPRESA(company);
    // Work an earlier run left half done is finished or taken back before
    // anything reads the tables.
    vyr::shell::RECUPERATRABAJOSINTERRUMPIDOS(settings::companySettings(),
                                              core::openCompanyFolder());
    // Closing the window ends the event loop; the tables are closed when the
    // run's set-up goes.
    vyr::exchange::VCONTAPLUS window([] { QApplication::quit(); });
    window.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    vyr::common::setCommandLine(vyr::common::commandLineFromArguments(argc, argv));
    const int company = vyr::core::companyNumber(vyr::common::LEECOMANDO(1));
    if (company == 0) return 0;

    vyr::programs::SuiteApplication app(argc, argv);
    quitOnTerminate(app);
    vyr::ui::DialogsUserInterface ui;
    vyr::platform::installUserInterface(&ui);
    vyr::programs::installSuiteWindows();
    try {
        return run(company);
    } catch (const vyr::runtime::Error& error) {
        vyr::core::ERRORESPROGRAMA(error);
    } catch (const std::exception& error) {
        vyr::core::ERRORESPROGRAMA(vyr::programs::unexpected(error));
    }
}
