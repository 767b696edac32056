#pragma once

#include "settings/rpargen.h"

namespace vyr::output {

// Starts other application n (1 to 50) of `settings`: its command is split
// into the program and its arguments (blanks separate them, double quotes
// group them). The program is an external program as every other: a
// relative path or a bare name is looked for in the program folder
// (CARPETABIN), never in the system's search path, and the program runs
// only from inside that folder and when the allow-list of its own folder
// lets it (script_runner.h). It is started with the argument vector, never
// through a shell, and left running on its own. Only an explicit command of
// the user calls this. False (after showing why) when the entry is free, the
// program is refused or it did not start.
bool EJECUTAOTRAAPLICACION(const settings::RPARGEN& settings, int n);
// The same start for one entry as it was read (its title and command), e.g.
// when the menus of the open company were built.
bool EJECUTAOTRAAPLICACION(const settings::OtherApplication& app);

}  // namespace vyr::output
