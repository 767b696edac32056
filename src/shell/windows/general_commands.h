#pragma once

#include "shell/shell_host.h"

namespace vyr::shell {

// The small general-menu commands of the main window: each opens one window
// of another subsystem, sometimes after a question or a permission test, and
// most end with the reset (SIGUE). Those of the backup engine go through its
// services (BackupServices); while it is not installed they say so ("no
// disponible") and still reset.

// 19128, 19311: the calculator, bound to no field; no reset.
void CALCULADORA(const ShellHost& shell);
// 19129: the reminders (`dueOnly`: only when one is due).
void AVISOS(const ShellHost& shell, bool dueOnly = false);
// 19132: after asking, forgets every stored window layout; no reset.
void VIDEOINICIALIZA(const ShellHost& shell);
// 19140: the program entry password.
void CAMBIOPASSWORD(const ShellHost& shell);
// 19113: the network access log.
void SEGUIMIENTORED(const ShellHost& shell);
// 19136: the chart-plan adaptation; no reset.
void ADAPTACIONPGC(const ShellHost& shell);
// 19312 (false) and the general menu (true): the 99 record-mark labels of
// the company or of the program.
void EDITARETIQUETAS(const ShellHost& shell, bool general);
// 19127: the access-control program "accesos.exe" of the program folder, run
// only as an allowed program (its allow-list), waited for under a wait box
// whose Cancel ends it.
void ACCESOS(const ShellHost& shell);
// 19135: another installation of the suite (older, in tests, or any folder
// the user points at) is started, ending this program's work, or removed
// with its data to the desktop's trash.
void VERSIONESANTERIORES(const ShellHost& shell);
// 19141: a full backup, for the exclusive administrator of the program (a
// refusal ends without the reset); the company write lock is released after.
void COPIASEGURIDAD(const ShellHost& shell);
// 19142, 19144, 19330: the backup destination, the archive test and the
// external copy of the open company.
void COPIASEGURIDADDESTINO(const ShellHost& shell);
void COPIASEGURIDADTEST(const ShellHost& shell);
void COPIASEGURIDADEXTERNACOPIA(const ShellHost& shell);
// 19333: after asking, a quick copy of the open company.
void COPIASEGURIDAD1COPIA(const ShellHost& shell);
// 19334, 19331, 19332: a restore into the open company (the first two only
// when it may be changed). A restored company whose data are of another
// version hands over to the update and ends there; otherwise its files are
// reordered. Its settings are read again in any case.
void COPIASEGURIDAD1RECUPERA(const ShellHost& shell);
void COPIASEGURIDADEXTERNARECUPERA(const ShellHost& shell);
void COPIASEGURIDADRECINTERNA(const ShellHost& shell);
// 19143 (standard) and 19145: the restore of all data, with exclusive
// access (a refusal ends without the reset). The main window's place is kept
// first; after the restore the whole installation is reindexed through the
// start checks, unless older data hand over to the update.
void COPIASEGURIDADRECUPERA(const ShellHost& shell, bool standard = true);

}  // namespace vyr::shell
