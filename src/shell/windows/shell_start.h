#pragma once

#include <string>

#include "core/entry_functions.h"

namespace vyr::shell {

// Fills the registry with the entries of every subsystem this build has:
// accounts, journal, extras, references and operation types, customers and
// suppliers, settings.
void installShellCommands(core::EntryFunctions& entries);

// What the rest of the suite asks of the toolbar bands and of the main
// window: the caption of a band by its code (the user profile's Alt+9 test),
// and the Alt+9 relaunch of every list window and dialog, which offers the
// commands of the user's Alt+9 band with their captions from the main
// window's company menu.
void installShellServices();

// The start of the suite's main window, once the program's folders,
// settings, table registry and network connection exist: signs the user in,
// joins the network control table, installs the shell's services, creates
// SHELL, installs the start menu,
// shows the window, runs the start checks and the event loop. With
// `relaunchFile` (a relaunch file written by Alt+9), the file is read and
// deleted, its company opened and its command run through COMANDO in
// one-command mode, which ends the program after it. Answers the exit status
// (1 when the user did not sign in or the file was refused).
int runMainWindow(const std::string& relaunchFile);

}  // namespace vyr::shell
