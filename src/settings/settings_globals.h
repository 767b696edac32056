#pragma once

#include <filesystem>
#include <string>

#include "settings/rparametros.h"
#include "settings/rpargen.h"

namespace vyr::settings {

// The program's two settings objects, each one global for the whole run.
// Created empty on first use; the start fills them.
RPARGEN& programSettings();
RPARAMETROS& companySettings();

// Both load functions also make the table layer read the open company (its
// folder, name, read-only mark, decimals, periods) and the lock mode from
// these objects (data::installCompanyContext).
//
// Reads the program-wide settings of the data root `root` (its
// "Comun/Pargen.dbf") into programSettings(), which applies the number
// signs, currencies and the other program-wide values, and builds the
// template token lists.
RPARGEN& loadProgramSettings(const std::filesystem::path& root);

// Reads the settings of the company in `companyFolder` (its "Param.dbf")
// into companySettings(), after setting its number, folder and name.
RPARAMETROS& loadCompanySettings(const std::filesystem::path& companyFolder, int number,
                                 const std::string& name);

// Both of the above for the start: the data root of the start and the
// company it opened (core::CARPETARAIZ, core::openCompanyNumber()); the
// company settings only when a company is open.
void loadStartSettings();

// True when the company may be changed; for a company set read-only in its
// settings, shows why and answers false.
bool NOSOLOLECTURA(const RPARAMETROS& company);

}  // namespace vyr::settings
