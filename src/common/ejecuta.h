#pragma once

#include <string>
#include <string_view>

namespace vyr::common {

// Asks the desktop to perform `verb` ("open", the only one the program uses)
// on `file`: a document, folder, web address or "mailto:" link is opened with
// its default program (the desktop's opener); with `parameters`
// the file is taken as a program and started with them as its one argument
// (an argument vector: nothing is interpreted by a shell). Answers false,
// showing nothing, when the file or program is missing or the opener or the
// program cannot be started; what the opened program does afterwards is not
// known here.
bool EJECUTA(std::string_view file, std::string_view parameters = {},
             std::string_view verb = "open");

}  // namespace vyr::common
