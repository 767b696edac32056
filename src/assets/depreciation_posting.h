#pragma once

#include <string>

#include "assets/lbi_schedule.h"
#include "platform/window_handle.h"
#include "runtime/date.h"

namespace vyr::data {
class FLBI;
}

namespace vyr::assets {

// Depreciation is posted period by period as an extra movement of kind "Q"
// ("AMORTIZACION DE" and the asset's description) that debits the charge
// account and credits the accumulated-depreciation account with the
// period's planned amount, in the default numbering series of extra
// movements, and is posted to the journal at once. The caller holds the
// company write lock. AMORTIZAUNO and depreciateAll are each one
// data::SaveMark: the movements, their entries and the schedule written
// whole or taken back.

// LBIAMORTIZA: posts `line` when it lies wholly inside [from, to], is not
// realised yet and plans more than 0.001; the line then links the movement
// (state "X", its number, realised = planned). Accounts missing from the
// chart show "<description>\r\nLas cuentas no son correctas" and post
// nothing. True when it posted. The message boxes find their owner
// themselves; `owner` names the window that asked.
bool LBIAMORTIZA(platform::WindowHandle owner, const std::string& description, ScheduleLine& line,
                 const std::string& chargeAccount, const std::string& accumulatedAccount,
                 runtime::Date from, runtime::Date to, runtime::Date entryDate);

// AMORTIZAUNO of the list and the closing window: every line of the
// schedule of the asset `table` stands on, posted as above, and the
// schedule written back into CUADRO.
void AMORTIZAUNO(platform::WindowHandle owner, data::FLBI& table, runtime::Date from,
                 runtime::Date to, runtime::Date entryDate);

// The run of "Amortizar todos" once asked and admitted (the caller holds a
// common::BulkWriteGuard): under a wait window of the caller's translated
// `waitText` (the book's "Amortizando", the closing window's "Amortizando
// ..."), AMORTIZAUNO for every asset of the table from its first record in
// its current order, the movements numbered in a row by one writer.
void depreciateAll(platform::WindowHandle owner, data::FLBI& table, runtime::Date from,
                   runtime::Date to, runtime::Date entryDate, const std::string& waitText);

}  // namespace vyr::assets
