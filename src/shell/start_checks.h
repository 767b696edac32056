#pragma once

#include "shell/shell_host.h"

namespace vyr::shell {

// COMPROBACIONESPREVIAS: repairs what the installation needs before use and
// runs the work that marker files of the installation ask for. The model
// company "base/" is filled from "modelos/" when it has no "emi.dbf"; the
// shared folder receives the report definitions ("inf*.*") and sheet formats
// ("form*.*") of "modelos/" when it lacks them. Then, in order, each without
// questions: "reindex.dat" of the data root (REORDENARTODO), "comprob.dat" of
// the shared folder (COMPRUEBAFDTODO), "reindex.dat" of the shared folder and
// "reindex.dat" of "modelos/" or a "modelos/informes.dbf" without its index
// (REORDENARPEDIDOS, which deletes their markers), "actualiza.dat" of the
// shared folder (ACTUALIZARDATOS); without that marker, an older shared
// folder starts its upgrade. A marker is deleted only after its work ran:
// work refused (another instance connected) is asked for again at the next
// start.
void COMPROBACIONESPREVIAS(const ShellHost& shell);

}  // namespace vyr::shell
