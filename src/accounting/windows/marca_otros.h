#pragma once

#include "data/jserver.h"

class QWidget;

namespace vyr::accounting {

// "Marcar/Desmarcar todos" of a list window over registry table `table`:
// offers ">>> Cancelar marcado <<<", "> Quitar todas las marcas" and the
// table's marks over `window`; for a mark or the removal, writes it (" " to
// remove) into every record the list shows (its order, scopes and filter),
// as a bulk writer (the company not read-only, the user's edit right, the
// company write lock) and with a wait box, and puts the table back on its
// record. False, nothing written, without a table, when cancelled, when
// the writer is refused, or when the table is read-only or another user
// holds one of the records (told); true when the records were written.
bool MARCA_OTROS(QWidget* window, data::JSERVER* records, int table);

}  // namespace vyr::accounting
