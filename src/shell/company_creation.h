#pragma once

#include <optional>
#include <string>

#include "platform/window_handle.h"
#include "runtime/date.h"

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
// (VACIAEMPRESA with `fullEmptying` and `date`). A company made from the model starts
// without report definitions and formats, its identity named `name`. `euro` given is stored in the
// new company's settings; the list's currency follows the settings. The copy is marked for
// reindexing at its first opening. False (after telling why) when nothing was entered in the list:
// a step that could not be done (a table refused or held by another user, the list not writable)
// takes back the folder it made, so no company is left that the list does not name.
bool CREANUEVAEMPRESA(platform::WindowHandle owner, int source, const std::string& name,
                      bool withoutMovements, bool fullEmptying, std::optional<bool> euro,
                      int number, runtime::Date date = {});

// VACIAEMPRESA: empties the movement tables of company `number` (documents,
// postings, due dates, journal and the rest) and makes it writable with no
// posting-date limits, its tables opened exclusively meanwhile. With
// `fullEmptying` nothing of the past stays: fixed assets, every commercial
// document and line, bank balances. Without it the company carries the year
// over into `date`: pending delivery notes, quotes and orders stay, fixed
// assets keep their invoice's supplier, each bank's current balance is added
// to its opening balance, and the stock of every item becomes the opening
// inventory dated `date`. False (told) when a table could not be written:
// the company is then emptied in part, which its creation takes back.
[[nodiscard]] bool VACIAEMPRESA(int number, bool fullEmptying = true, runtime::Date date = {});

}  // namespace vyr::shell
