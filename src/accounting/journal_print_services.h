#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/window_handle.h"
#include "printing/clcolreport.h"

namespace vyr::accounting {

// One activity of analytic accounting as a column of the journal windows:
// its key (beginning with "ACT_") and its caption.
struct ActivityColumn {
    std::string key;
    std::string caption;
};

// What the journal windows use of the ledger queries, printing and
// year-end closing subsystem: the journal printing dialog and the analytic
// allocations. That subsystem installs them; until it does, the printing
// dialog tells the user that it is not available in this build and analytic
// accounting offers no activity.
struct JournalPrintServices {
    // IMPRIMIRDIARIO over the window, IMPRIMIR: the journal printing dialog.
    std::function<void(platform::WindowHandle owner)> IMPRIMIRDIARIO;
    // The activity columns (CLANALITICA:PONETIQUETASDLV, ANALITICA_MASCOL).
    std::function<std::vector<ActivityColumn>()> activities;
    // CLANALITICA:LEEDLVEXT: the amount of the document (kind, number) given
    // to the activity `key` for the line of `account` with `amount`.
    std::function<double(const std::string& kind, double number, const std::string& account,
                         const std::string& key, double amount)>
        LEEDLVEXT;
};

JournalPrintServices& journalPrintServices();

// The journal printing dialog, or the "not available" answer.
void IMPRIMIRDIARIO(platform::WindowHandle owner);
// The activity columns; none without analytic accounting.
std::vector<ActivityColumn> ACTIVIDADESANALITICA();
// Appends one column per activity: computed, numeric with the company's
// amount decimals and thousands signs, not printed by default, captioned
// with the activity's caption.
void appendActivityColumns(std::vector<printing::CLCOLREPORT>& columns);
// The activity amount; 0 without analytic accounting.
double LEEDLVEXT(const std::string& kind, double number, const std::string& account,
                 const std::string& key, double amount);

}  // namespace vyr::accounting
