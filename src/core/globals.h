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

// The result array through which a chooser or dialog returns what the user
// picked: {0} when nothing was chosen, {record number, field 1, ...} for a
// chosen record. Nil until the first GR_LIMPIA or the first choice.
inline runtime::Value GR_DATOS;
// The answer array of the input dialogs: {0} while nothing is accepted,
// {1, value} after acceptance.
inline runtime::Value GR_RESPUESTA;

// True when GR_DATOS is an array with more than one element, or with one
// element that is not the number 0.
bool GR_CONDATOS();
// GR_DATOS := {0}.
void GR_LIMPIA();

// Folder prefix of the format and report-definition tables: empty for the
// open company's folder, CARPETACOMUN for the shared copies, a models folder
// for the model copies.
inline std::string GSITUACION;
// Sets GSITUACION and returns the prefix.
std::string PONGSITUACION(const std::string& prefix);
std::string DAMEGSITUACION();

// Copy buffer of the sheet-model editor.
inline runtime::Array COPIARPEGAR;
// Appends `item` to COPIARPEGAR, emptying the buffer first when `emptyFirst`.
void COPIARPEGARPUSH_(bool emptyFirst, runtime::Value item);

// The account code cut of trailing blanks and padded on the right with "0",
// or cut, to NDIGITOSCUENTA characters; an empty (blank) code gives "".
std::string XCUENTA(const std::string& code);
// The code in its stored width: passed through XCUENTA when its length is not
// NDIGITOSCUENTA, then padded with blanks, or cut, to 12 characters.
std::string XCUENTA12(const std::string& code);

}  // namespace vyr::core
