#pragma once

#include <QApplication>
#include <exception>
#include <memory>

#include "runtime/error.h"

namespace vyr::data {
class SERVIDORES;
}

namespace vyr::programs {

// Any failure that is not a run-time error (memory, the standard library) is
// reported as a run-time error of the base subsystem.
runtime::Error unexpected(const std::exception& error);

// The application of the suite's programs: every run-time error that reaches
// the event loop ends in the error report.
class SuiteApplication : public QApplication {
public:
    // Qt's own dates follow the program's language (set before the base
    // reads the session's locale).
    SuiteApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The windows every program of the suite installs before it starts: the
// desktop's icon theme, the password windows, printers, the report and filter
// windows, the output windows, and the accounting and party windows that
// other windows open through their seams.
void installSuiteWindows();

// What a program of the suite sets up for its run, in order: the program's
// version, folders and catalogue from the program folder (its data root is
// the program folder less "bin/"; a program folder the server's copy has
// replaced starts the program again and this run ends), the table registry,
// the journal's
// periods and the invoice posting, the program folder's version marker; then,
// unless this is the first run (which only unpacks the update kit), the
// program-wide settings, the account store, the network connection and the
// window layouts. All of it is put away when the object goes.
class SuiteRun {
public:
    SuiteRun();
    ~SuiteRun();
    SuiteRun(const SuiteRun&) = delete;
    SuiteRun& operator=(const SuiteRun&) = delete;

    // The program ends at once: the first run, or a run that copied the
    // program from the server (and started it again, or failed to copy it).
    bool endsAtOnce() const { return firstRun_ || copiedFromServer_; }
    data::SERVIDORES& registry() { return *registry_; }

private:
    struct Parts;
    std::unique_ptr<data::SERVIDORES> registry_;
    std::unique_ptr<Parts> parts_;
    bool firstRun_ = false;
    bool copiedFromServer_ = false;
};

}  // namespace vyr::programs
