#pragma once

#include "shell/shell_host.h"

namespace vyr::shell {

// Checks the structure of every table of the installation (each registered
// table of the model company and of every listed company, then the company
// list and the general settings of the shared folder) against the fields the
// program declares, writing the report "errores.htm" in the program folder,
// and clears the read-only state of every file under the data root. When
// tables differ the user may have them rebuilt with the declared structure,
// keeping their records; the rebuild runs only while no other instance is
// connected, under the write lock of every company. With `ask` (the menu)
// the user confirms first and hears that nothing was found; the start checks
// pass false. Ends with the reset, except when the opening question is
// declined. True when the check ran.
bool COMPRUEBAFDTODO(const ShellHost& shell, bool ask = true);

}  // namespace vyr::shell
