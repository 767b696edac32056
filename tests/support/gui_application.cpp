#include "support/gui_application.h"

#include <QGuiApplication>
#include <cstdlib>

namespace vyr::test {

void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "vyr-tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed, as the widgets' application (see ensureQtApplication).
    new QGuiApplication(argc, argv);
}

}  // namespace vyr::test
