#pragma once

#include <string>
#include <string_view>

#include "platform/window_handle.h"
#include "settings/company_records.h"

namespace vyr::accounting {

// The series a document of series `key` counts in: `key` itself when it is
// the CLAVE of a row of `list`; otherwise the first row marked SIDEFECTO "S"
// in list order; "0" when none is marked (or there is no list).
std::string STBIENNUMERACION(const settings::NumberingSeriesList* list, std::string_view key);

// The "Otros" action "Cambio de número" of the numbered document lists (4,
// 14, 7, 9, 30, 31, 33, 34, 40, 47), on the registry's open table of that
// number as the list shows it (its order, filter and current record).
//
// Asks the new number of the current document, then whether the following
// documents of its series change too (every later record of the current view
// whose series, normalised by STBIENNUMERACION, is the current one's, in view
// order; on a change of year the user chooses once whether the numbering
// starts again from 1). The run needs the risky-operation confirmation when
// it takes the following documents, and always the bulk writer's admission
// (read-only company, the user's edit right, the company write lock, held
// for the whole run). The number is typed in nine digits; a run that would
// go past 999999999 writes nothing. Numbers other documents already hold are
// not looked for. Each document gets
// CNUMERO and the normalised TIPONUM; an invoice's journal rows get the new
// number's four-character code as their origin key. The list's current
// record is put back. The list checks its own edit flag before calling.
// True when numbers were written.
bool CAMBIARNUMERACION(platform::WindowHandle owner, int table);

}  // namespace vyr::accounting
