#pragma once

#include <string>

#include "shell/shell_host.h"

namespace vyr::shell {

// Packing and reindexing of every data folder of the installation: the model
// company "base", every company of the company list, the format and
// report-definition tables of the shared folder, and the models folder.
// `all` true reindexes every folder of a step; false only those that
// SINECESITAORDENARDIR selects (stale version marker or missing probe index).
// `waitOpen` is whether one of the steps has already opened the one wait
// window of the run; each step answers it updated. Each reindexed folder gets
// its version marker brought to the program's ("3A").

// Menu command (ask true) and start checks (ask false). Runs only when this
// instance is the only one connected, under the write lock of every company;
// data of an older version hand over to the update kit instead. With `ask`
// the user confirms first, every folder is reindexed and the command ends
// with the reset; without, only the stale folders are. True when the folders
// were gone through.
bool REORDENARTODO(const ShellHost& shell, bool ask = true);

// The model company and the listed companies. A listed company whose folder
// lacks "emi.dbf" or "param.dbf" is offered for removal from the list; the
// accepted ones are removed together, and the list packed, at the end.
bool REORDENAREMPRESAS(bool all, bool waitOpen);
// The shared folder: the index files of the four format and report-definition
// tables are deleted and rebuilt (no other index of the folder is touched).
// A table that could not be done leaves the folder's version and its marker
// "Reindex.dat" for the next start.
bool REORDENARCOMUNES(bool all, bool waitOpen);
// Packs and reindexes one of the shared tables (registry number); false when
// it could not be packed or written (told).
[[nodiscard]] bool REORDENAUNCOMUN(int table);
// The standard models folder.
bool REORDENARMODELOS(bool all, bool waitOpen);
// The start checks' reindexing of the shared folder and of the models folder
// (each when asked), every table of the folder, under one wait window. Runs
// only when this instance is the only one connected, under the write lock of
// every company; true when it ran.
bool REORDENARPEDIDOS(bool shared, bool models);

}  // namespace vyr::shell
