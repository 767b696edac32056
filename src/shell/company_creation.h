#pragma once

#include <optional>
#include <string>

#include "platform/window_handle.h"

namespace vyr::shell {

// COMPRUEBAEMPRESABASE: true when the model company ("base/" of the data
// root) has a chart plan setting ("PGC"); otherwise shows why new companies
// would lack the chart and answers false.
bool COMPRUEBAEMPRESABASE();

// CREANUEVAEMPRESA: makes company `number` named `name` as a copy of the
// files of company `source` (0: the model company), backup archives left
// out. Under the company write lock for bulk writers the number is checked
// free again, the folder copied, and only a complete copy is entered in the
// company list. `withoutMovements` then empties the copy of its movements
// (full emptying only: the carry-over mode of the year-end closing is not
// part of this build and refuses). A company made from the model starts
// without report definitions and formats. `euro` given is stored in the new
// company's settings; the list's currency follows the settings. The copy is
// marked for reindexing at its first opening. False (after telling why) when
// nothing was entered in the list.
bool CREANUEVAEMPRESA(platform::WindowHandle owner, int source, const std::string& name,
                      bool withoutMovements, bool fullEmptying, std::optional<bool> euro,
                      int number);

// VACIAEMPRESA in full mode: empties the movement tables of company `number`
// (documents, postings, due dates, journal, delivery notes and the rest), sets
// its opening balances and current balances of banks to 0, and makes it
// writable with no posting-date limits.
bool VACIAEMPRESA(int number);

}  // namespace vyr::shell
