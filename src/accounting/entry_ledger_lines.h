#pragma once

#include <string>
#include <vector>

#include "accounting/ledger.h"
#include "runtime/date.h"

namespace vyr::accounting {

class EDICIONASIENTOS;

// MAYORCAMBIOCUENTA of the entry object: the document's current lines of an
// account as ledger lines, to be merged into that account's ledger in place
// of the document's stored rows. Nothing unless some line's account equals
// `account` as given; with a `to` date, nothing unless the document's ledger
// date lies in the range. Every line whose normalised account equals the
// normalised `account` gives one, in line order: the document's kind,
// number, ledger date, entry type and origin key; its concept the line's
// text, else the page's text, else its caption; its reference the line's,
// else the page's; reversed when the account's text row is marked negative.
std::vector<DocumentLedgerLine> MAYORCAMBIOCUENTA(const EDICIONASIENTOS& entry,
                                                  const std::string& account, runtime::Date from,
                                                  runtime::Date to);

// The adjustments page of an issued or received invoice's editor, as the
// ledger of the invoice's entry tab asks it (its MAYOR): it appends to the
// ledger table, for the account, the lines of the invoice's own entry and of
// each of its adjustment entries, then recomputes SALDO from the first row in
// the table's order as the running sum of DEBE - HABER. The invoices install
// it; until then an invoice's current lines are merged like any document's.
class InvoiceAdjustmentsLedger {
public:
    virtual ~InvoiceAdjustmentsLedger() = default;
    virtual void MAYOR(EDICIONASIENTOS& entry, const std::string& account, LedgerTable& ledger) = 0;
};
// The installed one, or null.
InvoiceAdjustmentsLedger* invoiceAdjustmentsLedger();
// Installs `ledger` (not owned; null removes it) and returns the previous one.
InvoiceAdjustmentsLedger* installInvoiceAdjustmentsLedger(InvoiceAdjustmentsLedger* ledger);

}  // namespace vyr::accounting
