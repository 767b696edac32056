#pragma once

#include <functional>
#include <string>

#include "common/file_pickers.h"
#include "platform/window_handle.h"

namespace vyr::output {

// The file dialog through which the output services ask for templates,
// documents and PDF files: save or open, title, start folder, filters,
// initial name; the chosen stored path or "" when cancelled.
using FilePicker =
    std::function<std::string(bool save, const std::string& title, const std::string& folder,
                              const common::FileFilters& filters, const std::string& name)>;
// Installs the picker (an empty function restores the file dialog) and
// answers the previous one. Tests install their own.
FilePicker installFilePicker(FilePicker picker);
// Asks through the installed picker, or the user interface's file picker
// (`owner` is not used: the installed user interface parents its dialogs).
std::string chooseFile(platform::WindowHandle owner, bool save, const std::string& title,
                       const std::string& folder, const common::FileFilters& filters,
                       const std::string& name = {});

}  // namespace vyr::output
