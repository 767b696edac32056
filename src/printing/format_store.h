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

// The lowest format number from 1 to 999 that no format of `kind` (kinds
// compared trimmed) in the folder's format table has; 1 when all are taken
// or the table does not exist.
int DAMENUMEROFORM(const std::string& folder, std::string_view kind);

// The sheet numbers of `kind` that the formats of the folder name.
std::vector<int> sheetNumbersInFormats(const std::string& folder, std::string_view kind);

// Writes a sheet under the company write lock: `number` 0 makes a new sheet
// with the next number of its kind (above every stored sheet and every number
// the scope's formats still name, so a number is never given twice), any
// other number rewrites that sheet, found again by its key. Answers the
// number written; 0 when the lock was refused, the kind has no free number
// (told to the user) or the sheet to rewrite no longer exists. The lock is
// `lockCompany`'s: absent the open company's, 0 every company's (the one the
// designer's save takes, since the sheets of the common and standard scopes
// are shared by every company).
int saveSheet(const std::string& folder, std::string_view kind, int number, std::string_view name,
              std::string_view memo, std::optional<int> lockCompany = std::nullopt);

// Deletes sheet `number` of `kind` under the company write lock (the record
// is blanked and marked deleted, JSERVER::BORRAREGISTRO; the shared table is
// never packed). False when refused
// or missing.
bool deleteSheet(const std::string& folder, std::string_view kind, int number);

// A sheet memo made fit for another kind: empty lines and lines without "="
// dropped; for report page templates (kind "00") the detail area (APUNTE,
// APTEXTO, APLINEA) and every variable the owner answers (a name not
// beginning "_") dropped; for any other kind the report block (PREFORMATO)
// dropped. Every kept line ends with CR LF.
std::string LIMPIA(std::string_view memo, bool forTemplates);

// A sheet that may be copied into a list, with where it comes from.
struct SheetCandidate {
    std::string label;
    std::string kind;
    SheetRecord sheet;
};
// The sheets of the scopes a sheet list of `kind` in `folder` may copy from:
// its own table (every kind, unless `sameKind`), the common scope (unless the
// list is the common one) and the standard scope, each labelled, with
// `sameKind` only sheets of `kind`; then, as those, the sheets of every
// company of the company list but the open one when the list is the open
// company's, labelled with the company's name.
std::vector<SheetCandidate> sheetCandidates(const std::string& folder, std::string_view kind,
                                            bool sameKind);
// The sheets that print picture `file` (compared by bare name, without
// regard to case), as "scope: sheet name": every sheet of every kind of the
// standard and common scopes, of the open company and of every other
// company of the company list.
std::vector<std::string> sheetsUsingPicture(std::string_view file);
// How a copied sheet is numbered: above the highest number taken (a copy of
// the list's current sheet, and every sheet saveSheet makes), or with the
// first number free (a copy from anywhere); taken are the numbers of the
// kind's sheets and those the scope's formats name.
enum class SheetNumbering { AfterHighest, FirstFree };
// Stores a copy of `source` as a new sheet of `kind` in `folder` (numbered by
// `rule`, under the company write lock), named after it with "-Nueva" and its
// memo made fit for the kind. Answers the new number, 0 when nothing was
// stored.
int copySheet(const std::string& folder, std::string_view kind, const SheetRecord& source,
              SheetNumbering rule);

// The sheet a sheet table stands on.
SheetRecord sheetRecordOf(data::FFORMHOJA& table);
// Moves the table, in its order and filter, to the first sheet after the
// current one whose name holds `text` (compared in upper case), wrapping
// round to the top; the current sheet itself is not tested. False, with the
// table back on the sheet it stood on, when none does.
bool findSheet(data::FFORMHOJA& table, std::string_view text);

}  // namespace vyr::printing
