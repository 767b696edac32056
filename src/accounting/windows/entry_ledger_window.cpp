#include "accounting/windows/entry_ledger_window.h"

#include <QApplication>

#include "accounting/account_code.h"
#include "accounting/entry_ledger_lines.h"
#include "accounting/windows/ledger_list_window.h"
#include "core/traduce.h"
#include "runtime/text.h"

namespace vyr::accounting {

void EntryLedgerWindow::MAYORUNACUENTA(EDICIONASIENTOS& entry, const std::string& account,
                                       runtime::Date from, runtime::Date to) {
    if (from.empty()) from = entry.ledgerDate();
    const std::vector<DocumentLedgerLine> lines = MAYORCAMBIOCUENTA(entry, account, from, to);
    // An invoice's adjustments page adds its lines and those of its
    // adjustments; without one its lines are merged here, so the ledger
    // never lacks the document it was opened from.
    InvoiceAdjustmentsLedger* adjustments =
        entry.adjustmentsLink() ? invoiceAdjustmentsLedger() : nullptr;
    std::unique_ptr<LedgerTable> ledger = GENERAMAYOR(account, from, to, lines, adjustments);
    if (adjustments && !lines.empty()) adjustments->MAYOR(entry, account, *ledger);
    const std::string title =
        account + " " + std::string(runtime::rtrim(LEECUENTA(account, 3).asString()));
    MUESTRAMAYOR(QApplication::activeWindow(), title, std::move(ledger),
                 to.empty() ? std::string() : core::TRADUCE_("EXTRACTO"));
}

void installEntryLedgerWindow() {
    static EntryLedgerWindow ledger;
    installEntryLedger(&ledger);
}

}  // namespace vyr::accounting
