#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/jserver.h"

namespace vyr::test {

class AccountingCompany;

// The live records of a company table as dbfreadFields reads its file, the
// table committed first.
std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields);

// The bytes of every file under a folder, by path, every open table
// committed first: two snapshots are equal when nothing was written.
std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder);

// The messages `run` showed, run in a child process as a user other than
// root (who writes every file whatever its mode), the company's tables
// committed and closed here first so that the child opens them itself.
// Every file under the company's data root is made anyone's to write but
// those of `readOnly`, made read-only for the run and given back their
// owner's write afterwards.
std::vector<std::string> toldAsAnotherUser(AccountingCompany& company,
                                           const std::vector<std::filesystem::path>& readOnly,
                                           const std::function<void()>& run);

}  // namespace vyr::test
