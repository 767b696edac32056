#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::exchange {

class RunLock;

// What the imports from ContaPlus share.

// The company setting naming the folder the imports read.
inline constexpr const char* kImportFolderSetting = "CONTAPLUS_DIRIMPORT";

// The import folder of the open company, without leading and trailing
// blanks ("" when unset).
std::string importFolder();

// Tells the user that the import folder is not set.
void tellNoFolder();

// The lock file (RunLock) every ContaPlus import of the open company holds
// for its whole run, beside the company's tables, and removes when the run
// ends. The company write lock keeps out only the copies that joined the
// network control table, and only while the network control is on: without
// the lock file a copy that did not (a tool working alone) would write
// beside a run under way (numbering the same parties, taking a live entry
// import for a stopped one and undoing it).
std::filesystem::path importLockFile();
// Tells the user why the import's lock (not held) was refused: another
// copy of the program importing into the company, or a company folder in
// which the lock file cannot be made (naming the folder and why); in both
// cases nothing was imported.
void tellImportRefused(const RunLock& lock);
// Whether the company's tables of the registry numbers `tables`, which a
// run is about to write, can be written: each is opened as the run writes
// it (its table, index and memo files). False, after telling the user which
// table cannot be written, its file, why, and that nothing was imported.
// Called before anything is written, so a refusal leaves the company as it
// was.
bool tablesWritableOrTell(const std::vector<int>& tables);

// Tells the user that the import stopped before it wrote anything (the
// company write lock was given up): the company is as it was.
void tellNothingImported();

// The company code of a ContaPlus subaccount code: the code without trailing
// blanks converted with the template in force (CONVIERTECTA), then cut or
// padded on the right with "0" to exactly the company's account-digit count.
std::string importedCode(std::string_view cod);

// The refusal of the code `code` (as read) of record `record` of `file`,
// in its field `field`, when it is not an account code: an account code of
// the company is digits only, so a code with anything else once its
// trailing blanks are dropped (a letter, a blank inside or before it) is
// refused, naming the file, the record and the code. "" for a code of
// digits, and for an empty code (its caller says what that means).
std::string codeRefusal(std::string_view file, std::uint32_t record, std::string_view field,
                        std::string_view code);

// The checks every import runs on its ContaPlus files before it asks or
// writes; each false result has told the user why, naming the file.
//
// The codes of the file named `file`, as long as `length` (its longest
// code), must be as long as the ContaPlus digit count the transfer window
// was given (DIGITOSCONTAPLUS_ACTUAL): longer ones, cut to the company's
// count, would merge different accounts into one, shorter ones would be
// taken apart by a template made for other positions. Without a template
// in force shorter codes pass (importedCode pads them). A file without
// codes passes.
bool codesFitDigits(std::string_view file, std::size_t length);

// The codes of `file` (as read, trailing blanks dropped) must stay apart
// once imported (importedCode): refused are two codes that become one
// company code, and a code that becomes an account the chart already holds
// while the template in force leaves out a digit of it other than 0 (that
// account stands for another ContaPlus code, the one with 0 there).
bool codesStayApart(std::string_view file, const std::vector<std::string>& codes);

// A file of the import folder `folder`, given as stored (platform::
// localFolder turns it into a local folder, trailing "\" and all): `name`
// itself when it exists, else the first entry whose name matches it without
// regard to case (ContaPlus folders copied from Windows spell "Diario.dbf"
// as they like); nothing found, the path `name` would have. Nothing when the
// folder is blank or names a drive or a share, which hold no local file.
std::optional<std::filesystem::path> importFile(std::string_view folder, std::string_view name);

// How a file of the import folder is named to the user: its local path, or
// for a folder that has none the stored folder followed by the name.
std::string importFileName(std::string_view folder, std::string_view name);

// The line that closes an import which created records without a name,
// because the file gives none: their codes, and where to name them
// (translated, beginning with a line break); "" when there are none.
std::string unnamedText(const std::vector<std::string>& codes);

}  // namespace vyr::exchange
