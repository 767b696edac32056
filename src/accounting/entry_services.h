#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vyr::accounting {

// Services on the journal entry of one document, for code that does not go
// through the entry writer. They work on the registry's journal (company
// table 17) and journal texts (table 18) and report nothing but a refused
// write; the journal's
// order and position are not restored (INFORMACIONDIARIO excepted).

// BORRAASIENTO: deletes every journal row and every text row of the entry
// kind + number + suffix (the entry "1" of an invoice is not the entry " "),
// collecting the record numbers first and then blanking each for reuse;
// with `rebuildPeriods` the company's accounting periods are computed again
// afterwards (also when nothing was found). A row another user holds (or a
// read-only table) stops it at that row, the user told: false, the periods
// left as they were, and the caller stops its own work (a save is taken
// back, a deletion keeps its mark for the next run).
[[nodiscard]] bool BORRAASIENTO(std::string_view kind, double number, std::string_view suffix,
                                bool rebuildPeriods);

// CAMBIOCLAVECONTA: sets the origin key CLAVE_ORI and the entry type
// TPASIENTO of every row of every entry of the document. A bank movement's
// key (kind "B") is stored left-aligned in its 4 characters, as the posting
// stores it; any other key right-aligned. The entry type is the first
// character of the stored key for an extra movement ("X"), "M" otherwise.
void CAMBIOCLAVECONTA(std::string_view kind, double number, std::string_view key);

// The stored origin key of a document's entry: a bank movement's key
// left-aligned in 4 characters, any other key right-aligned (both cut to 4).
std::string originKey(std::string_view kind, std::string_view key);

// IMPORTEGRUPOASIENTO: the sum of IMPORTE of the rows of every entry of the
// document whose account begins with `prefix` (an empty prefix takes every
// row); 0 when none.
double IMPORTEGRUPOASIENTO(std::string_view prefix, std::string_view kind, double number);
// IMPORTECTAASIENTO: the same over the rows whose account equals `code` once
// both are normalised with XCUENTA (a short code stands for the account it
// expands to, not for every account beginning with it).
double IMPORTECTAASIENTO(std::string_view code, std::string_view kind, double number);

// The journal's entry number of the document's own entry (the first row
// under its kind and internal number), 0 while it has none. Leaves the
// journal in its order by document.
double documentEntryNumber(std::string_view kind, double number);
// The line that tells the user which entry a save wrote: "Asiento nº N: "
// and the document's text, or the text alone when the document has no entry.
std::string savedEntryLine(std::string_view kind, double number, std::string_view text);

// INFORMACIONDIARIO: the lines describing the source document of the
// journal's current row, for pop-up menus (every line after the first that
// starts with "%" is an item behind a separator), confirmations and
// reports. Issued invoices (kind "E"), received invoices ("R"), payment
// lines of bank movements ("B") and extra movements ("X") are read from
// their tables, whose order and position are put back; another kind gives
// {"Registro de tipo desconocido"}. A document not found gives the lines of
// an empty record. The customer line names LEECLIENTE's customer (none for
// a self-billing invoice's negative CLIENTE); the first line of a payment is
// NOMBREBANCO's name, empty for a bank that no longer exists.
std::vector<std::string> INFORMACIONDIARIO();

}  // namespace vyr::accounting
