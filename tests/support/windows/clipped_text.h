#pragma once

#include <QWidget>
#include <string>
#include <vector>

namespace vyr::test {

// The controls of `window` whose text does not fit the room they have, each
// as "object name: text": a caption, check box, radio button or group title
// wider than its control, a word-wrapped label taller than its control, a
// combo box item wider than the closed box, a read-only field's text wider
// than the field. Hidden controls and controls with no name are left out;
// each control is polished first, as showing it does.
std::vector<std::string> clippedTexts(QWidget& window);

// Watches every window the test program shows and, when the environment
// names a file in VYR_CLIPPED_TEXTS, appends to it one line per clipped text
// ("dialog / control: text"), once per dialog and text. Installed by
// ensureQtApplication; without the variable it does nothing.
void watchClippedTexts();

}  // namespace vyr::test
