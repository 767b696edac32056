#pragma once

namespace vyr::test {

// Makes sure a Qt application exists for the font and picture tests of the
// rules, which need Qt's GUI services but no widgets (created once and kept
// for the whole test program). Runs headless: QT_QPA_PLATFORM is set to
// "offscreen" when the environment does not choose a platform. Test programs
// of windows use ensureQtApplication (support/windows/qt_application.h).
void ensureGuiApplication();

}  // namespace vyr::test
