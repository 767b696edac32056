#pragma once

#include <string>
#include <vector>

#include "data/jserver.h"

namespace vyr::test {

// The live records of a company table in record order as python3-dbfread
// reads them (texts decoded from Windows-1252, so in UTF-8 here), the named
// fields (comma-separated) joined by "|": numbers as %g, dates ISO, texts
// without trailing blanks. The table is committed first.
std::vector<std::string> tableRows(data::JSERVER& table, const std::string& fields);

}  // namespace vyr::test
