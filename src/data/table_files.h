#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/jserver.h"

namespace vyr::data {

// Opens a table file that may be missing or damaged, exclusively, as a
// plain JSERVER (with its retries; a sharing violation still asks the
// user). Null instead of an error when the open fails.
std::unique_ptr<JSERVER> ABREDBFDUDOSO(const std::filesystem::path& file);

// A free name for a temporary table in the program's temporary folder:
// folder + "T_" + n + ".DBF", n from a counter of the whole run. The name is
// reserved by creating an empty file (so no other instance can take it); the
// caller creates the table over it, uses it and deletes it.
std::string DBFTEMPORALBASE();

// The index file name of a table file name: a name ending in "DBF" (any
// case) loses those three letters; then "cdx" is appended ("T_1.DBF" gives
// "T_1.cdx", "Diario" gives "Diariocdx").
std::string DBF2CDX(std::string_view file);
// Deletes the file named as the table file with its last three characters
// replaced by "cdx"; whether the deletion succeeded.
bool BORRACDX(std::string_view file);

}  // namespace vyr::data
