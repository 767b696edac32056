#pragma once

class QWidget;

namespace vyr::test {

// Makes sure a QApplication exists for the widget tests (created once
// and kept for the whole test program). Runs headless: QT_QPA_PLATFORM is set
// to "offscreen" when the environment does not choose a platform. HOME and
// XDG_CONFIG_HOME name a folder of the test program's own, removed at its
// end, so that no test writes the user's configuration.
void ensureQtApplication();

// Shows `window` and makes it the active window, as a person would find it
// on the screen, so that the focus and the keys go where they would; false
// when it did not become active in time.
[[nodiscard]] bool showActive(QWidget& window);

}  // namespace vyr::test
