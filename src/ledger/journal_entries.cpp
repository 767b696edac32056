/*
 * Tells the journal's entries apart by a composed key and collects the row numbers of one entry in
 * a single forward walk.
 */
#include "ledger/journal_entries.h"

#include "data/fdiario.h"
#include "runtime/numbers.h"
#include "runtime/text.h"

namespace vyr::ledger {

std::string journalEntryKey(data::FDIARIO& journal) {
    return journal.FECHA().dtos() + runtime::str(journal.ASIENTO()) + journal.TIPO() +
           runtime::str(journal.NUMERO()) + journal.MULTI();
}

std::vector<std::uint32_t> readJournalEntry(data::FDIARIO& journal, bool withHead) {
    std::vector<std::uint32_t> rows;
    // 0 means no head found, as record numbers start at 1. Should an entry have several rows
    // without an account, the first becomes the head and the others are left out.
    std::uint32_t head = 0;
    const std::string key = journalEntryKey(journal);
    for (; !journal.EOF_() && journalEntryKey(journal) == key; journal.SKIP()) {
        if (!runtime::isBlankText(journal.CUENTA()))
            rows.push_back(journal.RECNO());
        else if (!head)
            head = journal.RECNO();
    }
    if (withHead && head) rows.insert(rows.begin(), head);
    return rows;
}

}  // namespace vyr::ledger
