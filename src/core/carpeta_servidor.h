#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::core {

// Data kept in a shared server folder while the program runs from the local
// disk. A text file beside the local program folder, "carpetadatos.vyr",
// names the server folder; at start the data root is redirected there. The
// program folder (CARPETABIN) is never redirected.
//
// The same start keeps the program up to date: when the update marker of the
// server's program folder ("bin/controlactualizacion.vyr", the text of the
// last publication) differs from the local one, the server's program folder
// is copied over the local one, which brings the server's marker along, and
// the program is started again from it.

// How the program is started again once its folder has been replaced: the
// file name of its executable in the program folder and this run's
// arguments (Windows-1252, without the program).
struct ProgramStart {
    std::string program;
    std::vector<std::string> arguments;
};

// The redirection file: the local data root + "carpetadatos.vyr".
std::string FICHERODATOSSERVIDOR();
// The server folder (ending in "/") named by the redirection file when that
// folder holds "Comun/Empresas.dbf"; otherwise "".
std::string DAMECARPETASERVIDOR();
// Applies the redirection at start: sets INSTALACIONLOCAL and, when a server
// folder other than the local root is named, makes it the data root. When the
// server's update marker differs from the local one, the user is told, the
// local marker is deleted, the server's program folder is copied over the
// local one (copyProgramFolder, the marker last) and `again` is started from
// the local program folder, without a shell; the answer is then false: the
// program ends at once. A copy that failed is told, names the file, and
// leaves the local marker missing, so the next start tries again; the answer
// is false as well: the program ends. True when the program goes on.
bool COMPRUEBACARPETADATOS(const ProgramStart& again);
// Copies every file of the folder `from` and of its subfolders over the
// folder `to`; files that only `to` has stay. Each file is written beside
// its target and renamed into place, so a program running from `to` is
// never written into. The file `last` (a name in `from` itself, compared
// without case), when there, is copied after all the others, and only when
// all of them were. The files that could not be copied (as stored paths),
// none when all were.
std::vector<std::string> copyProgramFolder(const std::filesystem::path& from,
                                           const std::filesystem::path& to, std::string_view last);
// Lets the user choose the server folder; an empty or cancelled choice removes
// the redirection. Takes effect at the next start.
void ASIGNACARPETASERVIDOR();
// Records that a new program version was published here (date and time into
// the data root's "bin/controlactualizacion.vyr").
void GUARDANUEVAACTUALIZACION();

}  // namespace vyr::core
