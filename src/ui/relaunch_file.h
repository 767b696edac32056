#pragma once

#include <string>

namespace vyr::ui {

// The file handed to a second copy of the program started with Alt+9: a new
// temporary file with the extension "rll" (owner-only, from FICHTEMPORAL)
// holding four lines separated by CR LF, no line end after the last: the
// command number, an empty line, the instance's user number and the open
// company's number. The second line is where a profile of the user once
// travelled; it stays empty because no password or right is ever written to
// a file: the started copy signs its user in itself. Answers the file's
// path ("" when no file could be made).
std::string writeRelaunchFile(int command, int userNumber, int company);

}  // namespace vyr::ui
