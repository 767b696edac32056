#pragma once

#include "core/entry_functions.h"

namespace vyr::reports {

// Puts the report print dialog (VINFIMPRESION) where the report engine opens
// it. The programs call it at start; calling it again changes nothing.
void installReportWindows();

// The main window's report lists: CONTAINFCOMUN, CONTAINFESTANDAR and
// CONTAINFPARTICULAR open EDICIONINFORMES on the common, standard and
// company reports.
void installReportCommands(core::EntryFunctions& entries);

}  // namespace vyr::reports
