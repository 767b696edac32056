#pragma once

#include <string>

namespace vyr::core {

// Data kept in a shared server folder while the program runs from the local
// disk. A text file beside the local program folder, "carpetadatos.vyr",
// names the server folder; at start the data root is redirected there. The
// program folder (CARPETABIN) is never redirected.
//
// Program updates are not copied from the server: when the server publishes a
// new program version (its update marker differs from the local one) the user
// is told that the program is updated through the system's package manager,
// and the local marker takes the server's text so the notice is given once per
// publication.

// The redirection file: the local data root + "carpetadatos.vyr".
std::string FICHERODATOSSERVIDOR();
// The server folder (ending in "/") named by the redirection file when that
// folder holds "Comun/Empresas.dbf"; otherwise "".
std::string DAMECARPETASERVIDOR();
// Applies the redirection at start: sets INSTALACIONLOCAL and, when a server
// folder other than the local root is named, makes it the data root.
void COMPRUEBACARPETADATOS();
// Lets the user choose the server folder; an empty or cancelled choice removes
// the redirection. Takes effect at the next start.
void ASIGNACARPETASERVIDOR();
// Records that a new program version was published here (date and time into
// the data root's "bin/controlactualizacion.vyr").
void GUARDANUEVAACTUALIZACION();

}  // namespace vyr::core
