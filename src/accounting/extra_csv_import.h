#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vyr::data {
class FDIARIOTXT;
}

namespace vyr::accounting {

// Import of journal entries from a spreadsheet's CSV file as new extra
// movements, posted at once.
//
// The file's header names the columns (order free, case and blanks
// ignored): "Fecha", "Concepto" (or "Descripcion") and "Cuenta" (or
// "Subcuenta", "Cta") are required; an entry number "Asiento" (also given to
// the posted entry) or "Registro" (grouping only); the amounts "Importe"
// (signed) or both "Debe" and "Haber"; optional "Documento", "Apunte" (the
// line's own text) and "NombreCuenta" (the account's title; an account the
// chart lacks is then created with it). Consecutive lines with the same
// entry number, or an empty one, form one entry; a number that comes back
// after another starts a new entry.
//
// The whole file is checked before anything is written: a missing entry
// number on the first line, an amount (read as VALIMPORTES does) with more
// decimals than the lines keep, an entry that does not balance within
// 0.001, an entry whose first line has no concept or no valid date, or an
// account without a title ends the import after "Error en línea N : ..."
// and writes nothing. The writing runs as a bulk writer (read-only, edit right and
// company write lock checked by BulkWriteGuard); each entry becomes one
// extra movement of entry type "M" in series "0", numbered on from the
// table's next numbers, posted to the journal, and its journal rows take the
// file's "Asiento" number when the file has that column. The writing is one
// save (data::SaveMark): a record refused (told), an error or a killed
// program leaves none of the file's entries.
//
// Asks the user first (the CSV service's explanation) and then for the file
// unless `file` is given. True when the file was imported.
bool IMPORTAASIENTOSCSV(const std::string& file = {});

// The supporting-document texts of one imported entry, {account, text} per
// line of the entry in file order, written into the journal texts: when every
// line carries a text, the entry's own row (kind "X" and `extra`, blank
// account; appended when missing) takes the first line's text; when only
// some do, one row per such line is appended with its account and text.
// Nothing for an empty list or a list without texts.
void CSVPONDOCUMENTO(data::FDIARIOTXT& texts, double extra,
                     const std::vector<std::pair<std::string, std::string>>& documents);

}  // namespace vyr::accounting
