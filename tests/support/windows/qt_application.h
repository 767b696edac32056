#pragma once

namespace vyr::test {

// Makes sure a QApplication exists for the widget tests (created once
// and kept for the whole test program). Runs headless: QT_QPA_PLATFORM is set
// to "offscreen" when the environment does not choose a platform.
void ensureQtApplication();

}  // namespace vyr::test
