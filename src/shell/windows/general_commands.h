#pragma once

#include "shell/shell_host.h"

namespace vyr::shell {

// The small general-menu commands of the main window: each opens one window
// of another subsystem, sometimes after a question or a permission test, and
// most end with the reset (SIGUE). Those of the backup engine, which this
// build lacks, say so ("no disponible") and still reset.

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
// The backup and restore commands 19141 to 19145 and 19330 to 19334, and the
// access-control program 19127 (a program of another system): not in this
// build.
void COPIASEGURIDAD(const ShellHost& shell);

}  // namespace vyr::shell
