/*
 * Prints the journal through a job that gets its options from a callback, so the dialog is run
 * only when the job asks for it. The CONTADIARIOIMP command and the journal print service both end
 * in printJournal.
 */
#include "ledger/windows/journal_print.h"

#include "accounting/journal_print_services.h"
#include "accounting/windows/accounting_date_range.h"
#include "core/globals.h"
#include "ledger/journal_print_job.h"
#include "ledger/windows/vimprimirdiario.h"
#include "platform/windows/window_handles.h"

namespace vyr::ledger {

std::optional<JournalPrintOptions> askJournalPrintOptions(
    QWidget* owner, const std::vector<accounting::PeriodoContable>& periods, bool byPeriod) {
    std::optional<JournalPrintOptions> options;
    {
        VIMPRIMIRDIARIO dialog(owner);
        dialog.SETUP(148, std::nullopt, std::nullopt, "ContaDiarioImp");
        dialog.SETUP2(periods, byPeriod);
        if (byPeriod) accounting::PERIODOSCONTABLESTOOL(dialog);
        dialog.SHOW();
        // The options must be built here, before GR_LIMPIA empties the shared result; without
        // accepted data they stay unset. The inner block also ends the dialog before that
        // clearing.
        if (core::GR_CONDATOS()) options = JournalPrintOptions::fromResult(core::GR_DATOS);
    }
    core::GR_LIMPIA();
    return options;
}

void printJournal(QWidget* owner) {
    IMPRIMIRDIARIO job(
        owner, [owner](const std::vector<accounting::PeriodoContable>& periods, bool byPeriod) {
            return askJournalPrintOptions(owner, periods, byPeriod);
        });
    job.IMPRIMIR();
}

void installJournalPrint(core::EntryFunctions& entries) {
    entries.install("CONTADIARIOIMP", [](platform::WindowHandle owner, double) {
        printJournal(platform::widgetOf(owner));
    });
    accounting::journalPrintServices().IMPRIMIRDIARIO = [](platform::WindowHandle owner) {
        printJournal(platform::widgetOf(owner));
    };
}

}  // namespace vyr::ledger
