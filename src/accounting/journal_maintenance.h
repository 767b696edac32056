#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::data {
class FDIARIO;
class FDIARIOTXT;
}  // namespace vyr::data

namespace vyr::accounting {

// The repairs the journal list window offers. None edits journal rows
// directly except the entry numbers: a row goes only because its source
// document is deleted through the document's own subsystem, which removes
// the document's entries with it.

// The head row of the entry before the current row's entry, walking the
// journal's current order backwards; 0 when the current entry is the first.
// The journal goes back to the current row.
std::uint32_t headOfPreviousEntry(data::FDIARIO& journal);

// BORRA: asks "¿ Borramos completamente el siguiente registro ?" followed
// by the row's source description (`description`, its "%" marks dropped)
// and deletes the current row's document. The record to show afterwards
// (the head row of the entry before, 0 for the end of the journal), or
// nothing when the user declined or nothing was deleted.
std::optional<std::uint32_t> BORRADOCUMENTODIARIO(platform::WindowHandle owner,
                                                  data::FDIARIO& journal,
                                                  const std::vector<std::string>& description);

// BORRAASIENTOACTUAL: deletes the document of the journal's current row
// through its subsystem (issued or received invoice, extra movement; a bank
// movement with its payment lines and its bank's balance recomputed, under
// the company write lock). False for another kind, a document not found, a
// declined question or a refused lock.
bool BORRAASIENTOACTUAL(platform::WindowHandle owner, data::FDIARIO& journal);

// BORRAASIENTOS, once the range is asked and confirmed: deletes, day after
// day in the journal's date order, the document of every entry dated from
// `from` to `to`, each deletion asking its own questions under a wait
// window "Borrando en la fecha : <date>". A document that is not deleted
// (declined, not found, of another kind) is stepped past with every row it
// has, so the walk always ends. True when at least one entry was processed.
// The journal is left in its date order.
bool BORRAASIENTOSENTRE(platform::WindowHandle owner, data::FDIARIO& journal, runtime::Date from,
                        runtime::Date to);

// GRIDPONVALOR of the "Asiento" column: gives the number `value` to every
// row of the entry (TIPO + NUMERO + MULTI, found through the journal's
// document order) of the row `record`, and keeps it as the entry's fixed
// number with the row's date in the texts table. A value below 0 or above
// 9999999 changes nothing. As a writer of several rows it needs a writable
// company, the user's edit right and the company write lock; refused, it
// changes nothing. The journal's order and position are restored. True
// when the number was written.
bool PONASIENTOFIJO(data::FDIARIO& journal, data::FDIARIOTXT& texts, std::uint32_t record,
                    double value);

// RENUMERARHASTAFINAL once the user has confirmed: numbers the entries from
// the current row to the end of the journal's current order, going on from
// the current entry's number: the next entry takes the next number, an
// opening entry restarts at 1, and every row of one entry (TIPO + NUMERO +
// MULTI) shares its number, which is also kept as the entry's fixed number.
// Needs a writable company, the edit right and the company write lock
// (released before returning); false without changes when refused or when
// fewer than two rows are left. The journal's position is restored.
bool RENUMERAHASTAFINAL(data::FDIARIO& journal, data::FDIARIOTXT& texts);

}  // namespace vyr::accounting
