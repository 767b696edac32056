#pragma once

#include "accounting/entry_edit.h"

namespace vyr::accounting {

// The ledger of an entry tab's account (MAYORUNACUENTA of the entry object):
// the account's ledger with the document's current lines in place of its
// stored rows, merged in sort order (an invoice's are added by its
// adjustments page when one is installed, with its adjustments' lines),
// shown in the ledger list titled with the account and its name, as an
// "EXTRACTO" when a range end was given.
class EntryLedgerWindow : public EntryLedger {
public:
    void MAYORUNACUENTA(EDICIONASIENTOS& entry, const std::string& account, runtime::Date from,
                        runtime::Date to) override;
};

// Installs the one EntryLedgerWindow as the entry tabs' ledger.
void installEntryLedgerWindow();

}  // namespace vyr::accounting
