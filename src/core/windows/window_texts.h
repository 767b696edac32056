#pragma once

class QWidget;

namespace vyr::core {

// W_: translates the texts of a window as it opens: the caption of every
// child control that shows one (labels, buttons, check boxes, group boxes,
// tab titles) and its tooltip, then the window's own title. Empty texts stay
// empty. Nothing when `window` is null or no language is active.
void W_(QWidget* window);

}  // namespace vyr::core
