#pragma once

#include <functional>
#include <string>

namespace vyr::core {

// The failed sign-ins of each user, counted for every copy of the program
// on the data root: kept in its shared folder (CARPETACOMUN) in the file
// "Entradas.fallidas", a line a user (the name in capitals, a tab, the
// count), read and rewritten under an exclusive lock of that file. Without
// a data root (CARPETACOMUN empty) they are counted in this process only.

// The failures of `user` that stand (0 when none).
int signInFailures(const std::string& user);
// Counts one more failure of `user`; answers how many stand now.
int addSignInFailure(const std::string& user);
// `user` signed in: its failures no longer stand.
void clearSignInFailures(const std::string& user);
// No failure of anyone stands.
void clearAllSignInFailures();

}  // namespace vyr::core
