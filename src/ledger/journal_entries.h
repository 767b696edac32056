#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyr::data {
class FDIARIO;
}

namespace vyr::ledger {

// The journal keeps an entry's rows together in its date order, but its
// head row (empty account) stands between the debits and the credits, as
// the entry writer puts it: an entry is told by its rows sharing date,
// entry number and document (kind, number and part), not by its head row.

// The key the rows of the current row's entry share.
std::string journalEntryKey(data::FDIARIO& journal);

// The rows of the entry the journal stands on, its head row first (when
// `withHead` and it has one) and then its lines in journal order; the
// journal is left on the first row after the entry, or at its end.
std::vector<std::uint32_t> readJournalEntry(data::FDIARIO& journal, bool withHead);

}  // namespace vyr::ledger
