#pragma once

#include <string>
#include <vector>

#include "data/jserver.h"

namespace vyr::test {

// The live records of a company table as dbfreadFields reads its file, the
// table committed first.
std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields);

}  // namespace vyr::test
