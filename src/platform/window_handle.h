#pragma once

#include <cstddef>

class QWidget;

namespace vyr::platform {

// A window of the user interface as the rules hold it: the owner of the
// dialogs a rule opens through the hooks the windows fill, or a field a
// search is tied to. The rules only keep it and hand it on; a window becomes
// a handle on its own and comes back out with widgetOf
// (platform/windows/window_handles.h). Empty stands for no window.
class WindowHandle {
public:
    constexpr WindowHandle() = default;
    constexpr WindowHandle(std::nullptr_t) {}
    WindowHandle(QWidget* window) : window_(window) {}

    explicit operator bool() const { return window_ != nullptr; }
    bool operator==(const WindowHandle&) const = default;

private:
    friend QWidget* widgetOf(WindowHandle handle);

    QWidget* window_ = nullptr;
};

}  // namespace vyr::platform
