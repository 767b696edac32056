#pragma once

#include <filesystem>
#include <string>

namespace vyr::settings {

class RPARAMETROS;
class RPARGEN;

// The program's two settings objects, each one global for the whole run.
// Created empty on first use; the start fills them.
RPARGEN& programSettings();
RPARAMETROS& companySettings();

// Both load functions also make the layers below read the open company (its
// number, folder, name, read-only mark, accounting limits, default series,
// decimals, currency, periods) and the lock mode from these objects: one
// adapter is installed as common::companySettings() and as
// data::companyContext(). Until a company's settings are read, and after
// closeCompanySettings, it gives the lower layers' own answers for the
// company values.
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

// For the company being closed: empties companySettings() and takes the
// adapter out of common::companySettings(), and out of data::companyContext()
// too unless the program-wide settings were loaded (their lock mode still
// holds). An adapter replaced by another in the meantime is left alone.
void closeCompanySettings();

// True when `company` may be changed; for a company set read-only in its
// settings, shows why and answers false. Unlike common::NOSOLOLECTURA, which
// reads the installed (open) company, this reads the object it is given, so
// code working on a settings object of its own guards that same company.
bool NOSOLOLECTURA(const RPARAMETROS& company);

}  // namespace vyr::settings
