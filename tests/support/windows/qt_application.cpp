#include "support/windows/qt_application.h"

#include <QApplication>
#include <cstdlib>

namespace vyr::test {

void ensureQtApplication() {
    if (QApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "vyr-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: at exit Qt's own globals may already be gone, and a
    // QApplication torn down after them crashes the test program.
    new QApplication(argc, argv);
}

}  // namespace vyr::test
