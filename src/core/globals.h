#pragma once

#include <cstdint>
#include <string>

#include "runtime/value.h"

namespace vyr::core {

// Process-wide values set by the start and read by every subsystem. Folders
// are native paths ending in "/"; they are set once during the start and
// never change afterwards. One thread reads and writes all of them.

// Data root.
inline std::string CARPETARAIZ;
// Program folder: the data root before any server redirection + "bin/".
inline std::string CARPETABIN;
// Data root + "tmp/".
inline std::string CARPETATMP;
// Data root + "Comun/".
inline std::string CARPETACOMUN;

// Program version, shown in the about box and written into the error report.
inline std::string VERSIONPROGRAMA;
// Major and minor version, compared by the program-update check.
inline std::string VERSIONMAYOR;
inline std::string VERSIONMENOR;
// Data-structure version and revision.
inline std::string VERSIONDATOS;
inline std::string REVISIONDATOS;

// True while the data root is the local one (no server redirection).
inline bool INSTALACIONLOCAL = false;

// Digits of account codes in the open company.
inline std::int16_t NDIGITOSCUENTA = 7;

// Sets the version values to this program's ("4.0.3", "4", "3", "3", "A").
void setProgramVersion();

// Sets CARPETARAIZ, CARPETATMP and CARPETACOMUN from a data root and
// CARPETABIN from the program folder (both given with or without a trailing
// "/").
void setFolders(const std::string& dataRoot, const std::string& programFolder);

}  // namespace vyr::core
