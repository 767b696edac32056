#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyr::core {

struct ProgramStart;

// The program's start: company number, run-time conventions, data root and
// folders, catalogue, global objects, and the opening of the company.

// The company number of a command-line argument: leading blanks skipped, the
// digits up to the first other character (an optional sign first); 0 when
// there are none. The start ends at once, touching nothing, for 0.
int companyNumber(std::string_view argument);

// The program folder of an executable path (its folder), and the local data
// root of a program folder (the program folder less its "bin/" level).
std::filesystem::path programFolderOf(const std::filesystem::path& executable);
std::filesystem::path dataRootOf(const std::filesystem::path& programFolder);

// Run-time conventions, folders, catalogue and run-time store, in order:
// deleted records hidden, tables shared by default, the table driver's
// notices shown as messages; CARPETARAIZ and
// CARPETABIN from the program folder; the server redirection; the translation
// catalogue; the month and weekday names; "tmp/" and "exp/" created when
// missing; CARPETACOMUN; the run-time store; the ZIP service's leftovers in
// "tmp/" deleted; the format-table prefix emptied. False, with nothing after
// the redirection done, when the program has been copied from the server and
// started again (`again`, COMPRUEBACARPETADATOS) or its copy failed: the
// program then ends.
bool PARAMETROSGENERALES(const std::filesystem::path& programFolder, const ProgramStart& again);

// The first-run branch of the start. When the program folder holds the
// marker "PrimeraVez.txt": the marker and "hola.txt" are deleted and the
// update kit is unpacked (ACTCOPSEG); the start then ends. True when the
// marker was there.
bool PRIMERAVEZ();
// Deletes "hola.txt" of the program folder.
void BORRALANZADERA();
// Unpacks the update kit: the data root's "actualizar/" emptied, the program
// folder's "utils/ActCopSeg.zip" copied to "tmp/_vyr.zip", the ZIP service's
// control table "tmp/control.dbf" written (a blank record, then "*.*" and
// "Actualización"), and the kit extracted into "actualizar/" (entries that
// would land outside it are refused). The program never runs code from its
// folders: in place of the kit's updater the user is told where the kit lies
// and that the program is updated through the system's package manager.
// Answers how many files and folders were extracted (-1 without a kit).
int ACTCOPSEG();

// The folder of company n: data root + "VYR" + n in 3 digits + "/", spelled
// as on disk when it exists in other capitals.
std::string companyFolder(int company);
// The file `name` of company n, spelled as on disk when it exists in other
// capitals.
std::filesystem::path companyFile(int company, std::string_view name);
// Why company n cannot be opened ("" when it can): a number outside 1..999,
// a missing folder, or a user not allowed to open it. A company folder that
// the company list "Comun/Empresas.dbf" does not name opens all the same.
// Never creates anything.
std::string companyProblem(int company);
// The companies of the company list, in its order: trimmed name and number
// (none when the list cannot be read).
std::vector<std::pair<std::string, int>> companyList();
// The name of company n in the company list, or nothing when it is not
// listed (or the list cannot be read).
std::optional<std::string> companyListName(int company);
// Makes company n the open one: its number and folder, and the folder where
// tables named without one are opened. Shows companyProblem's message and
// answers false when it cannot be opened.
bool ABREEMPRESA(int company);
// Makes `folder` the open company's without ABREEMPRESA's checks: the model
// company (number 0) and a sample company as it is laid out are no listed
// companies of 1..999 yet.
void PONCARPETAEMPRESA(int company, const std::string& folder);

// The open company's number (0 none) and folder ("" none). The company
// settings object takes these over when it exists.
int openCompanyNumber();
const std::string& openCompanyFolder();

}  // namespace vyr::core
