#pragma once

#include "platform/window_handle.h"

namespace vyr::platform {

// The window a handle stands for; null for an empty handle.
inline QWidget* widgetOf(WindowHandle handle) { return handle.window_; }

}  // namespace vyr::platform
