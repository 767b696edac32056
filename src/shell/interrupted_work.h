#pragma once

#include <string>

namespace vyr::settings {
class RPARAMETROS;
}

namespace vyr::shell {

// Finishes or takes back every multi-table change that a crash or a killed
// program left half done in the open company (folder ending in "/"). Every
// all-or-nothing write of this program leaves the one save mark
// (data::SaveMark: a save of a document, record-edit dialogs, an external
// import, an import between companies, a ContaPlus entry import, the entries
// of a year-end closing), which data::RECUPERAGRABACIONES takes back whole
// on its own, whatever runs before or after it. Beside it: an account-code
// change, an account-digit change, an invoice deletion, a rewrite of the
// predefined bank entries, a save of the family tree, a regeneration of all
// files, an opening entry to finish, and the marks an earlier version left
// for its imports and closings, each read once. Run when a company opens,
// before anything reads its tables.
void RECUPERATRABAJOSINTERRUMPIDOS(settings::RPARAMETROS& company, const std::string& folder);

}  // namespace vyr::shell
