#pragma once

namespace vyr::test {

// Makes sure a QApplication exists for the widget tests (created once
// and kept for the whole test program). Runs headless: QT_QPA_PLATFORM is set
// to "offscreen" when the environment does not choose a platform. HOME and
// XDG_CONFIG_HOME name a folder of the test program's own, removed at its
// end, so that no test writes the user's configuration.
void ensureQtApplication();

}  // namespace vyr::test
