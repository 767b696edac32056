/*
 * Walks the company's journal once, carrying a single running sum from entry to entry, and stops
 * at the first change of entry where that sum is not zero. journalEntryKey decides where an entry
 * ends, and the row number of the entry's head is noted on the way. The walk then goes back to
 * that row, because the question is built from the row the shared journal stands on. A true result
 * tells the caller to stop.
 */
#include "ledger/journal_balance_check.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "accounting/entry_services.h"
#include "accounting/journal_row.h"
#include "common/amount_tests.h"
#include "core/mensaje.h"
#include "core/traduce.h"
#include "data/company_tables.h"
#include "data/fdiario.h"
#include "data/fdiariotxt.h"
#include "data/table_numbers.h"
#include "data/table_orders.h"
#include "ledger/journal_entries.h"
#include "runtime/text.h"
#include "ui/desformatea.h"

namespace vyr::ledger {

namespace {

constexpr const char* kLineBreak = "\r\n";

// The question about the entry whose head row the journal stands on.
std::string unbalancedEntryQuestion(data::FDIARIO& journal) {
    using core::TRADUCE_;
    data::FDIARIOTXT& texts =
        data::companyTable<data::FDIARIOTXT>(data::kDiarioTxt, data::orders::diario_txt::kNumero);
    std::string text = TRADUCE_("El diario está descuadrado, el descuadre se ha producido en :") +
                       kLineBreak + kLineBreak;
    text += TRADUCE_("Fecha asiento") + " : " + ui::dateText(journal.FECHA()) + kLineBreak;
    text += TRADUCE_("Texto del asiento") + " : " +
            std::string(runtime::alltrim(accounting::TEXTOMAYOR(journal, texts))) + kLineBreak;
    for (std::string line : accounting::INFORMACIONDIARIO()) {
        // The box would read a "%" as a placeholder.
        line.erase(std::remove(line.begin(), line.end(), '%'), line.end());
        text += line + kLineBreak;
    }
    text += kLineBreak + TRADUCE_(
                             "Una solución es rehacer todos los asientos "
                             "(Contabilidad-Asientos-Regenerar)");
    text += kLineBreak + TRADUCE_("¿ Seguimos a pesar del descuadre ?");
    return text;
}

}  // namespace

bool DIARIODESCUADRADO() {
    data::FDIARIO& journal =
        data::companyTable<data::FDIARIO>(data::kDiario, data::orders::diario::kFecha);
    const auto filter = journal.filterState();
    journal.CLEARFILTER();
    double total = 0;
    std::string entry;
    std::uint32_t head = 1;
    bool headSeen = false;
    bool unbalanced = false;
    for (journal.GOTOP(); !journal.EOF_(); journal.SKIP()) {
        // The sum must be zero where an entry ends: its head row stands
        // between its debits and its credits.
        if (std::string key = journalEntryKey(journal); key != entry) {
            // Tested before `head` moves on, so `head` still names the entry just finished. Rows
            // of 100, 0 and -95 leave 5 here when the next key appears.
            if (common::NOCERO3(total)) {
                unbalanced = true;
                break;
            }
            entry = std::move(key);
            // The entry's first row serves as its head until a row without an account turns up.
            head = journal.RECNO();
            headSeen = false;
        }
        if (!headSeen && runtime::isBlankText(journal.CUENTA())) {
            head = journal.RECNO();
            headSeen = true;
        }
        total += journal.IMPORTE();
    }
    // No change of key follows the last entry, so its sum is tested here.
    unbalanced = unbalanced || common::NOCERO3(total);
    if (unbalanced) journal.GOTO(head);
    journal.restoreFilter(filter);
    if (!unbalanced) return false;
    return !core::PREGUNTA(unbalancedEntryQuestion(journal));
}

}  // namespace vyr::ledger
