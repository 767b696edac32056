#pragma once

#include "platform/window_handle.h"

namespace vyr::shell {

// COMPROBACIONESPREVIAS: repairs what the installation needs before use and
// runs the work that marker files of the installation ask for. The model
// company "base/" is filled from "modelos/" when it has no "emi.dbf"; the
// shared folder receives the report definitions ("inf*.*") and sheet formats
// ("form*.*") of "modelos/" when it lacks them. Then, in order: "reindex.dat"
// of the data root (REORDENARTODO), "comprob.dat" of the shared folder
// (COMPRUEBAFDTODO), "reindex.dat" of the shared folder (REORDENARCOMUNES),
// "reindex.dat" of "modelos/" or a missing "modelos/informes.cdx"
// (REORDENARMODELOS), "actualiza.dat" of the shared folder
// (ACTUALIZARDATOS): each work is the maintenance work installed under that
// name (installMarkerWork), run without questions, and its marker is deleted
// only after it succeeded; a marker without installed work stays.
void COMPROBACIONESPREVIAS(platform::WindowHandle owner);

}  // namespace vyr::shell
