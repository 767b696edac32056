#pragma once

#include <filesystem>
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

// A file of the import folder: `name` itself when it exists, else the first
// entry whose name matches it without regard to case (ContaPlus folders
// copied from Windows spell "Diario.dbf" as they like). Nothing found: the
// path of `name`, which does not exist.
std::filesystem::path importFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace vyr::exchange
