#pragma once

#include <string>
#include <string_view>

namespace vyr::common {

// Names of new temporary files for reports, scripts, answers of scripts and
// scratch tables: folder + "T" + user number + "_" + counter + "." +
// extension. One counter serves every extension for the whole run and only
// grows. The file is created (empty, owner-only permissions) before its name
// is returned, so a name can never be taken twice, by this instance or by
// another one with the same user number; the caller writes it at once.

// In the private temporary folder of this running instance, inside the
// program's temporary folder (CARPETATMP), with the number of the network
// connection's user (NUMUSUARIO; 0, the administrator, without a connection).
std::string FICHTEMPORAL(std::string_view extension);
// FICHTEMPORAL("dbf").
std::string DBFTEMPORAL();
// The same in a folder of the caller's choice ("\" added when missing). When
// the folder takes no files the name is returned without a file.
std::string temporaryFileIn(std::string_view folder, std::string_view extension, int userNumber);
// BORRADIREXT on the program's temporary folder with extension "*": deletes
// every file in it, subfolders (the instances' own folders) untouched.
void BORRATMP();

}  // namespace vyr::common
