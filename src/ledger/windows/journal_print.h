#pragma once

#include <optional>
#include <vector>

#include "accounting/accounting_periods.h"
#include "core/entry_functions.h"
#include "ledger/journal_print_options.h"

class QWidget;

namespace vyr::ledger {

// The journal print dialog run for one print (window 148, help
// "ContaDiarioImp", the "Periodos" button when it goes by period): the
// accepted options, or nothing when cancelled. The result array is emptied
// afterwards.
std::optional<JournalPrintOptions> askJournalPrintOptions(
    QWidget* owner, const std::vector<accounting::PeriodoContable>& periods, bool byPeriod);

// One print of the journal over `owner` (IMPRIMIRDIARIO:IMPRIMIR with the
// dialog above).
void printJournal(QWidget* owner);

// The main window's "Impresión del diario" (CONTADIARIOIMP) and the journal
// window's print command both open printJournal.
void installJournalPrint(core::EntryFunctions& entries);

}  // namespace vyr::ledger
