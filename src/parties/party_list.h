#pragma once

#include <initializer_list>
#include <string>

#include "data/jserver.h"
#include "parties/party_side.h"

namespace vyr::parties {

// The rules of the customer and supplier lists that need no window: the
// search of the search box, the letter buttons, the order changes and the
// deletions. `table` is the list's table: the party table of the side or a
// temporary table with the party fields, read in its current order, filter
// and scope. Every walk wraps from the end to the first record and stops
// when it comes back to the record it started from, which is not tested.

// BUSCA: the next party after the current one whose name or trade name
// contains the upper-cased text, whose account (trimmed, then cut or padded
// with "0" to the account-digit count) begins or ends with it, or whose
// trimmed NIF is the text; failing that, for a text of 6 characters or more,
// the next whose contacts memo contains it. False, with the table on its
// starting record, when none does.
bool BUSCAPARTE(data::JSERVER& table, const std::string& text);

// BUSCAAZ: in order 2 (by name) a seek of the letter first; otherwise, or
// when that fails, the next party whose name or trade name begins with the
// letter (case as given). True when the table moved to such a party.
bool BUSCAAZPARTE(data::JSERVER& table, char letter);
// The same letter search over the fields `names` of any list's table ordered
// by name in its order 2 (the item list looks at NOMBRE alone).
bool BUSCAAZCAMPOS(data::JSERVER& table, char letter, std::initializer_list<const char*> names);

// Orders a double click on a column header sets: 2 for NOMBRE, 5 for CUENTA,
// 3 for COMERCIAL (then the first record, true); false for other columns.
bool ordenPorColumna(data::JSERVER& table, const std::string& field);

// Whether the party numbered `number` has invoices, delivery notes, quotes
// (customers) or items (suppliers), or, with `withOrders`, orders. The
// tables searched keep their order and record.
bool partyInUse(const PartySide& side, double number, bool withOrders);

// BORRA: a party numbered 0 goes at once. Otherwise a party in use (its
// orders included) is refused with the side's error; a free one is deleted
// after the question, under the company write lock. True when deleted.
bool BORRAPARTE(const PartySide& side, data::JSERVER& table);

// BORRATODOS: after the question and the dangerous-process warning, deletes
// every party the list shows that is not in use (orders included), telling
// how many go and how many stay, under the checks of a bulk writer (rights,
// read-only company, company write lock). The table ends on its first
// record. Answers the number of parties deleted.
int BORRATODOSPARTES(const PartySide& side, data::JSERVER& table);

}  // namespace vyr::parties
