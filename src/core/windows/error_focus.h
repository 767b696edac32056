#pragma once

#include <string>

class QWidget;

namespace vyr::core {

// Gives the focus back to the control a message was about: a single-line
// edit also gets its whole text selected, so typing replaces it; any other
// control only gets the focus. Nothing for a null control.
void focusControl(QWidget* control);

// Error box, then the focus back to `control` as focusControl does; a null
// control only shows the box.
void MUESTRAERRORF(const std::string& text, QWidget* control);

}  // namespace vyr::core
