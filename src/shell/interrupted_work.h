#pragma once

#include <string>

namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::shell {

// Finishes or takes back every multi-table change that a crash or a killed
// program left half done in the open company (folder ending in "/"): an
// account-code change, an account-digit change, a ContaPlus entry import, an invoice deletion, a
// rewrite of the predefined bank entries, a save of a document (invoices,
// extra and bank movements, commercial documents, remittances, assets and
// every other record-edit dialog: data::SaveMark), a save of the family
// tree, a regeneration of all files and the entries of a year-end closing.
// Run when a company opens, before anything reads its tables.
void RECUPERATRABAJOSINTERRUMPIDOS(settings::RPARAMETROS& company, const std::string& folder);

}  // namespace vyr::shell
