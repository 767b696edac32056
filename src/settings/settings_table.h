#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dbf/dbf_field.h"

namespace vyr::dbf {
class DBSERVER;
}

namespace vyr::settings {

// The separator of lists inside one settings value ("·", 0xB7 in
// Windows-1252).
inline constexpr char kSeparador = '\xB7';
inline constexpr const char* kSeparadorTexto = "\xB7";

// A list of settings: {key, value} in table order.
using CommandList = std::vector<std::pair<std::string, std::string>>;

// The leading number of a text (xBase VAL), as an integer.
long valueNumber(const std::string& text);

// The text, or `fallback` when it is empty.
std::string orDefault(const std::string& value, const std::string& fallback);

// The three fields of a settings table: ETIQUETA C20, TEXTO C64, MAS L1.
std::vector<dbf::DbfField> settingsFields();

// Reads every row of an open settings table, from its first record to its
// last, skipping deleted rows: continuation rows (MAS) are joined, keys are
// trimmed and upper-cased, values trimmed of trailing blanks; a key found
// twice keeps the place of its first row and the value of its last.
CommandList readSettingsRows(dbf::DBSERVER& table);

// Creates a new settings table `file` holding `list` (empty values write no
// row) and syncs it to disk. Throws runtime::Error when it cannot be written.
void writeSettingsTable(const std::filesystem::path& file, const CommandList& list);

}  // namespace vyr::settings
