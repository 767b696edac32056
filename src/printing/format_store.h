#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/fformatos.h"

namespace vyr::printing {

// Where document formats and their sheets are kept. Each scope is a folder
// holding its own "Formdoc" and "Formhoja" tables: the standard formats
// shipped under the data root (read only), the formats common to every
// company, and the open company's own. Every operation is given the folder
// it works in; nothing here is a program-wide setting.

enum FormatScope { kScopeEstandar = 1, kScopeComun = 2, kScopeParticular = 3 };

// The folder of a scope (stored form, "/" separators, no trailing one).
std::string scopeFolder(int scope);
// "E", "C" or "P"; the translated menu name "Estándar", "Común" or
// "Particular".
char scopeLetter(int scope);
std::string scopeName(int scope);
// The scope of a letter; 0 for any other text.
int scopeOfLetter(std::string_view letter);

// The tables of a scope folder, opened shared. Nothing when the file does not
// exist and `create` is false; with `create` a missing table (and its folder)
// is made empty first.
std::unique_ptr<data::FFORMDOC> openFormatTable(const std::string& folder, bool create);
std::unique_ptr<data::FFORMHOJA> openSheetTable(const std::string& folder, bool create);

// One stored sheet.
struct SheetRecord {
    std::uint32_t record = 0;
    int number = 0;
    std::string name;  // trailing blanks cut
    std::string memo;
};

// The sheet `number` of `kind` in a scope folder.
std::optional<SheetRecord> readSheet(const std::string& folder, std::string_view kind, int number);
// Every sheet of `kind` in a scope folder, by number.
std::vector<SheetRecord> listSheets(const std::string& folder, std::string_view kind);

// The sheet numbers of `kind` that the formats of the folder name.
std::vector<int> sheetNumbersInFormats(const std::string& folder, std::string_view kind);

// Writes a sheet under the company write lock: `number` 0 makes a new sheet
// with the next number of its kind (above every stored sheet and every number
// the scope's formats still name, so a number is never given twice), any
// other number rewrites that sheet, found again by its key. Answers the
// number written; 0 when the lock was refused, the kind has no free number
// (told to the user) or the sheet to rewrite no longer exists.
int saveSheet(const std::string& folder, std::string_view kind, int number, std::string_view name,
              std::string_view memo);

// Deletes sheet `number` of `kind` under the company write lock (the record
// is marked deleted; the shared table is never packed). False when refused
// or missing.
bool deleteSheet(const std::string& folder, std::string_view kind, int number);

}  // namespace vyr::printing
