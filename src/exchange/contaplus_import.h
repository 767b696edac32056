#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyr::exchange {

// What the imports from ContaPlus share.

// The company setting naming the folder the imports read.
inline constexpr const char* kImportFolderSetting = "CONTAPLUS_DIRIMPORT";

// The import folder of the open company, without leading and trailing
// blanks ("" when unset).
std::string importFolder();

// The company code of a ContaPlus subaccount code: the code without trailing
// blanks converted with the template in force (CONVIERTECTA), then cut or
// padded on the right with "0" to exactly the company's account-digit count.
std::string importedCode(std::string_view cod);

// The check every import runs on its ContaPlus files before it writes:
// codes as long as `length` (the longest code of the file named `file`) must
// fit the ContaPlus digit count the transfer window was given
// (DIGITOSCONTAPLUS_ACTUAL), as longer ones, cut to the company's count,
// would merge different accounts into one. False, the user told both
// lengths, when they do not fit.
bool codesFitDigits(std::string_view file, std::size_t length);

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

}  // namespace vyr::exchange
