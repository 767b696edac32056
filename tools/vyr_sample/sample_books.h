#pragma once

#include <filesystem>

namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::sample {

// The books of the sample company, written through the program's own table
// classes and posted to the journal by its posting object, as the program
// writes them. Runs on the company open in the registry and the settings
// (the caller opens both); a company whose chart holds accounts already is
// left as it is.
void writeSampleBooks();

// The VAT and operation types of a company that takes its books from
// elsewhere, with the accounts of the chart above that they name, so the
// company is consistent before anything is imported into it. A company
// that has VAT types keeps them.
void writeSampleTypesAndAccounts();

// The company's setting accounts (result, VAT to refund and to pay,
// pending application in banks, exchange differences) set to accounts of
// the sample chart; the caller saves the settings.
void setSettingAccounts(settings::RPARAMETROS& company);

// The program-wide settings of the sample: lower case allowed in party
// names, and the export folder of the ContaPlus transfer (the second
// company's import folder is its own setting), so both can be tried at once.
void writeProgramSettings(const std::filesystem::path& exportFolder);

}  // namespace vyr::sample
