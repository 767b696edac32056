#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/shell_host.h"

namespace vyr::shell {

// Program updates from an archive. An archive is taken only when its
// detached signature (the file beside it named as the archive plus ".sig",
// 64 bytes or their 128 hexadecimal digits) verifies, as an Ed25519
// signature of the archive's bytes, against the update key the program holds
// (64 hexadecimal digits in the program folder's "utils/actualizacion.pub");
// without a key, or with a missing or wrong signature, the user is told so
// and nothing is unpacked. The bytes verified are the bytes unpacked: they
// are copied to the temporary archive from memory.
//
// A verified archive carrying "exten.ins" updates the external runner's
// extensions in place. Archives carrying an update program or script
// ("actualizar.exe", "actualizar.py", "actualizar.txt") are unpacked and left
// for the user: this program never starts update programs; it is updated
// through the system's package manager, which the user is told.

// The archive's bytes when its signature verifies against the program's
// update key; nothing otherwise (`why` receives the reason, translated).
std::optional<std::string> verifiedArchive(const std::string& archive, std::string* why = nullptr);

// Menu command 19126 (archive empty: the user chooses it) and the update
// checker's road (the archive it fetched).
void ACTUALIZAR(const std::string& archive = {});
// Copies the files of the unpack folder (no trailing separator) into the
// runner's extensions folder "exten/bin" of the program folder, and its
// "exten.ins" into "ins/exten.ins".
void ACTUALIZAREXTENSIONES(const std::string& folder);

// The period of the automatic check in days ("ACTUAL_AUTO" of the general
// settings): 1, 7, 30 or 0 (never), written, and the general menu rebuilt
// (it marks the period in force). The four menu commands 19120 to 19123.
void ACTUALIZARCAMBIAR(const ShellHost& shell, int days);
void ACTUALIZARDIA(const ShellHost& shell);
void ACTUALIZARSEMANA(const ShellHost& shell);
void ACTUALIZARMES(const ShellHost& shell);
void ACTUALIZARNUNCA(const ShellHost& shell);
// Whether an automatic check is due: its period has passed since the date of
// the last check ("ACTUAL_FECHA"). With no period set yet, the daily period
// is set, the user told, and the answer is false.
bool ACTUALIZARVYRAHORA();
// The check for updates (menu 19124, or automatic): only in the exclusive
// administrator mode, silently otherwise. The date of the check is stored
// first. True when the check ran without an error and started no update.
bool ACTUALIZARVYR(const ShellHost& shell, bool automatic = false);
// Menu 19125: the list of available updates, in the exclusive administrator
// mode.
void ACTUALIZARCONSULTAR(const ShellHost& shell);

}  // namespace vyr::shell
