#pragma once

#include "core/entry_functions.h"

namespace vyr::treasury {

// Puts the treasury's windows where the lower layers open them: the rule
// editor of the settings pages, templates and parties (the document editors'
// EDICIONVTOAUT; the other editors stay those installed before), and in
// accounting's due-date services the payment-term chooser of the payment
// groups, the due-date editor of the documents' due dates and the pending
// list of the accounts, the remittance editor of the journal (REM1EDITA),
// and the pending due-date enquiry of the customer and supplier lists.
// The programs call it at start, after installTreasury; calling
// it again changes nothing.
void installTreasuryWindows();

// The main window's treasury commands (the banks, the forecast, the
// remittances, the due-date enquiry): their entries in the program's
// registry.
void installTreasuryCommands(core::EntryFunctions& entries);

}  // namespace vyr::treasury
