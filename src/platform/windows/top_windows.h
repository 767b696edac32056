#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vyr::platform {

// One top-level window with a title.
struct WindowTitle {
    std::string title;
    QWidget* window = nullptr;
};
// The top-level windows of the program with a non-empty title, in the order
// the application lists them.
std::vector<WindowTitle> LISTWINDOWSTITLES();

}  // namespace vyr::platform
