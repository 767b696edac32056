#pragma once

#include <string>

namespace vyr::exchange {

// The two exchange folders of the ContaPlus transfer, kept in the settings as
// paths that end in "\" (empty until chosen): the export folder program-wide
// (CONTAPLUS_DIREXPORT in the program settings, shared by every company), the
// import folder per company (kImportFolderSetting in the company settings,
// read by importFolder()).
inline constexpr const char* kExportFolderKey = "CONTAPLUS_DIREXPORT";

// The stored export folder, trimmed.
std::string exportFolder();

// The folder choices of the two pages: the folder picker opens on the stored
// folder; a chosen folder is stored with a final "\" (kept when it ends in a
// separator already) and the settings are written back. True when a folder
// was chosen; a cancelled picker changes nothing.
bool DIREXPORTAR();
bool DIRIMPORTAR();

// Why the export cannot write into `folder` (a stored path): not chosen,
// missing, or not writable. The translated refusal, or "" when the folder
// can take the export files.
std::string exportFolderProblem(const std::string& folder);

}  // namespace vyr::exchange
