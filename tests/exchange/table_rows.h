#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "data/jserver.h"

namespace vyr::test {

// The live records of a company table as dbfreadFields reads its file, the
// table committed first.
std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields);

// The bytes of every file under a folder, by path, every open table
// committed first: two snapshots are equal when nothing was written.
std::map<std::string, std::string> folderFiles(const std::filesystem::path& folder);

}  // namespace vyr::test
