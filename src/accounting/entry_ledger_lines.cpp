/*
 * Turns the lines an entry object currently holds for one account into ledger lines, and keeps the
 * hook through which the invoices' adjustments ledger is reached. MAYORCAMBIOCUENTA only reads:
 * amounts, texts and the negative mark come from the entry object, the fallbacks for concept and
 * reference from the page linked to it. The hook does not own its pointer, so whoever installs a
 * ledger must remove it before destroying it.
 */
#include "accounting/entry_ledger_lines.h"

#include <algorithm>

#include "accounting/entry_edit.h"
#include "accounting/entry_page.h"
#include "core/globals.h"
#include "runtime/service_hook.h"

namespace vyr::accounting {

std::vector<DocumentLedgerLine> MAYORCAMBIOCUENTA(const EDICIONASIENTOS& entry,
                                                  const std::string& account, runtime::Date from,
                                                  runtime::Date to) {
    std::vector<DocumentLedgerLine> result;
    const std::vector<EntryTabLine>& lines = entry.LINES();
    if (std::none_of(lines.begin(), lines.end(),
                     [&](const EntryTabLine& l) { return l.account == account; })) {
        return result;
    }
    const std::string normalised = core::XCUENTA(account);
    const runtime::Date date = entry.ledgerDate();
    // Both ends of the range are included; an empty `to` skips the test altogether, so `from` is
    // then not looked at.
    if (!to.empty() && (date < from || date > to)) return result;
    const EntryPage& page = entry.page();
    for (const EntryTabLine& line : lines) {
        if (core::XCUENTA(line.account) != normalised) continue;
        DocumentLedgerLine l;
        l.kind = entry.kind().empty() ? ' ' : entry.kind()[0];
        l.number = entry.number();
        l.date = date;
        l.entryType = entry.ledgerEntryType();
        l.originKey = entry.ledgerOrigin();
        // Only a text of zero length falls through to the next source; one made of blanks is kept.
        l.concepto = !line.text.empty()     ? line.text
                     : !page.text().empty() ? page.text()
                                            : page.caption();
        l.text = line.text;
        l.amount = line.amount;
        l.reference = line.document.empty() ? page.document() : line.document;
        l.multi = entry.MULTI;
        l.negative = entry.SIBUSCATEXTONEGATIVO(account);
        result.push_back(std::move(l));
    }
    return result;
}

namespace {
runtime::ServiceHook<InvoiceAdjustmentsLedger*> installedAdjustments;
}  // namespace

InvoiceAdjustmentsLedger* invoiceAdjustmentsLedger() { return installedAdjustments.get(); }

InvoiceAdjustmentsLedger* installInvoiceAdjustmentsLedger(InvoiceAdjustmentsLedger* ledger) {
    return installedAdjustments.install(ledger);
}

}  // namespace vyr::accounting
