#include "support/windows/qt_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <memory>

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

}  // namespace

void ensureQtApplication() {
    if (QApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "vyr-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone, and a
    // QApplication torn down after them crashes the test program.
    new QApplication(argc, argv);
    watchModalLoops();
}

}  // namespace vyr::test
