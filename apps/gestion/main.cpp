// The suite's main window program: started on its data root (the program
// folder less "bin/"), it signs the user in and shows the main window, from
// whose menus every list and editor of the suite opens. Started by Alt+9
// with a relaunch file as its only argument, it runs that one command.
#include <QApplication>
#include <QWidget>

#include "common/command_line.h"
#include "core/clred.h"
#include "core/entry_functions.h"
#include "core/error_report.h"
#include "shell/windows/shell_start.h"
#include "suite_windows.h"
#include "ui/windows/dialogs_user_interface.h"

namespace {

int run(const std::string& relaunchFile) {
    vyr::programs::SuiteRun suite;
    if (suite.endsAtOnce()) return 0;
    const int status = vyr::shell::runMainWindow(relaunchFile);
    vyr::core::endNetwork();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    vyr::common::setCommandLine(vyr::common::commandLineFromArguments(argc, argv));
    vyr::programs::SuiteApplication app(argc, argv);
    vyr::ui::DialogsUserInterface ui;
    vyr::platform::installUserInterface(&ui);
    vyr::programs::installSuiteWindows();
    vyr::shell::installShellCommands(vyr::core::entryFunctions());
    try {
        return run(vyr::common::LEECOMANDO(1));
    } catch (const vyr::runtime::Error& error) {
        vyr::core::ERRORESPROGRAMA(error);
    } catch (const std::exception& error) {
        vyr::core::ERRORESPROGRAMA(vyr::programs::unexpected(error));
    }
    return 1;
}
