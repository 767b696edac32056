#pragma once

#include <optional>
#include <string>

#include "core/clusuario.h"

namespace vyr::ui {

// The file handed to a second copy of the program started with Alt+9: a new
// temporary file with the extension "rll" (owner-only, from FICHTEMPORAL)
// holding four lines separated by CR LF, no line end after the last: the
// command number, the profile's text (CLUSUARIO::TEXTO) on one line, the
// instance's user number and the open company's number. The profile goes
// with its password field empty: not even the password's stored form is
// written to a file (the started copy signs its user in itself). Answers
// the file's path ("" when no file could be made).
std::string writeRelaunchFile(int command, const core::CLUSUARIO& profile, int userNumber,
                              int company);

// What a relaunch file asks of the started copy.
struct RelaunchRequest {
    int command = 0;
    int userNumber = 0;
    int company = 0;
};
// Reads and deletes the relaunch file `path`. Only a file with the extension
// "rll" inside the data root's "tmp/" folder (where writeRelaunchFile puts
// them, in the writing instance's own folder there) is taken; anything else,
// or a file whose first line is not a command number, is refused (nothing,
// the file left alone).
std::optional<RelaunchRequest> takeRelaunchFile(const std::string& path);

}  // namespace vyr::ui
