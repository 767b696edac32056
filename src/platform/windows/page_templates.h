#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/windows/dialog_template.h"

namespace vyr::platform {

// The tables of a dialog made of pages.

// The dialog itself: one tab control, "PESTANAS" (id 100), at `tabs`
// {x, y, width, height} of a client area `width` by `height`.
DialogTemplate tabbedDialog(std::string name, int width, int height,
                            const std::array<int, 4>& tabs);

// One of its pages, or another panel a window holds: a client area without a
// caption bar.
DialogTemplate pageTemplate(std::string name, int width, int height,
                            std::vector<DialogControl> controls = {});

}  // namespace vyr::platform
