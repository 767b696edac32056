#pragma once

#include <string>
#include <string_view>

namespace vyr::shell {

// The data version of the installation's folders. Each data folder carries
// the marker "__VERSION.dat": after removing blanks and line breaks, its first
// character is the data version (VERSIONDATOS) and its second the index
// revision (REVISIONDATOS) its tables were last converted and reindexed with.

// The folder (a full path ending in a separator) needs reindexing: its marker
// is missing, shorter than two characters or of another version or revision,
// or the probe index file (found without regard to case) is missing.
bool SINECESITAORDENARDIR(const std::string& folder, std::string_view probe);

// The folder (relative to the data root, no trailing separator) holds data of
// another data version: its marker is missing or its first character is not
// VERSIONDATOS, and the folder holds "param.dbf" ("comun" is exempt from that
// test). With `update`, a folder that needs the upgrade and holds
// "param.dbf" starts the update kit (core::ACTCOPSEG, which tells the user
// how the program is updated) and answers true; without "param.dbf" it
// answers false.
bool SINECESITAACTUALIZARDIR(std::string_view folder, bool update);

// Any folder of the installation ("comun", "base", then each listed company
// numbered above 0) needs the upgrade; the update kit is then started. True
// means the caller's work ends there.
bool SINECESITAACTUALIZAR();

// Menu command: forces the upgrade of every folder by deleting their version
// markers, then starts the update kit. With `ask` the instance must hold (or
// agree to take) the exclusive administrator mode and the user must confirm.
// True when the upgrade was started.
bool ACTUALIZARDATOS(bool ask = true);

}  // namespace vyr::shell
