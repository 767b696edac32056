#include "support/windows/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/temp_dir.h"
#include "support/windows/clipped_text.h"

namespace vyr::test {

namespace {

// How long one modal window or pop-up menu may stay the active one before
// the watchdog takes it for a loop nobody answers.
constexpr int kModalLimitMs = 30000;

// Watches the active modal window and pop-up menu: one that stays the same
// past the limit fails the running test, naming its class and title, and is
// closed, so the modal loop returns and the test ends instead of hanging.
void watchModalLoops() {
    auto* timer = new QTimer(QApplication::instance());
    auto watched = std::make_shared<QPointer<QWidget>>();
    auto clock = std::make_shared<QElapsedTimer>();
    timer->setInterval(500);
    QObject::connect(timer, &QTimer::timeout, [watched, clock] {
        QWidget* active = QApplication::activePopupWidget();
        if (!active) active = QApplication::activeModalWidget();
        if (!active) {
            *watched = nullptr;
            return;
        }
        if (watched->data() != active) {
            *watched = active;
            clock->start();
            return;
        }
        if (clock->elapsed() < kModalLimitMs) return;
        ADD_FAILURE() << "a modal window stayed open " << kModalLimitMs / 1000
                      << " s with nobody answering it: " << active->metaObject()->className()
                      << " \"" << active->windowTitle().toStdString() << "\"; closed";
        *watched = nullptr;
        if (auto* dialog = qobject_cast<QDialog*>(active))
            dialog->reject();
        else
            active->close();
    });
    timer->start();
}

// Gives the test program a home and configuration folder of its own,
// removed when it ends: what Qt keeps from one run to the next (the file
// dialog's last folder and history in "QtProject.conf") and the registry
// stand-in's file go there, never into the user's own configuration. The
// caches stay where they were, so that the fonts are not scanned again.
// The program's own child instances (a test that starts /proc/self/exe as a
// second copy) share their parent's folder: they often end by _Exit, and a
// folder of their own would be left behind.
void useOwnHomeFolder() {
    constexpr const char* kHomeVariable = "VYR_TEST_HOME";
    static const std::unique_ptr<TempDir> own =
        ::getenv(kHomeVariable) ? nullptr : std::make_unique<TempDir>();
    const std::filesystem::path home = own ? own->path() : ::getenv(kHomeVariable);
    if (own) ::setenv(kHomeVariable, home.c_str(), 1);
    if (const char* before = ::getenv("HOME"); before && !::getenv("XDG_CACHE_HOME"))
        ::setenv("XDG_CACHE_HOME", (std::filesystem::path(before) / ".cache").c_str(), 1);
    const std::filesystem::path config = home / ".config";
    std::filesystem::create_directories(config);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
}

}  // namespace

void ensureQtApplication() {
    if (QApplication::instance()) return;
    useOwnHomeFolder();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "vyr-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone, and a
    // QApplication torn down after them crashes the test program.
    new QApplication(argc, argv);
    watchModalLoops();
    watchClippedTexts();
}

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace vyr::test
