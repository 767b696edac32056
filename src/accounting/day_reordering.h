#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/date.h"

namespace vyr::accounting {

// The entries of one journal day, as the reordering shows them: one entry per
// head row in the journal's first order, each keyed by TIPO + NUMERO (right
// in 10) + MULTI, so that two entries of one document (different MULTI)
// stay two entries; and every row of the day with the key of its entry.
struct DayEntries {
    runtime::Date date;
    // ASIENTO of the day's first row in the first order (its lowest number).
    double firstNumber = 0;
    struct Entry {
        std::string key;
        std::string text;  // the entry's text, shown as "Concepto"
    };
    std::vector<Entry> entries;
    struct Row {
        std::uint32_t record;
        std::string key;
    };
    std::vector<Row> rows;
};

// Reads the day from the registry's journal (left in its first order). The
// text of an entry is TEXTO of its journal-text row (the entry's key and a
// blank account) when not empty, else the default text of its document.
// Nothing when no row has that date.
std::optional<DayEntries> readDayEntries(runtime::Date date);

// Writes a new order of the day's entries: `order` holds the positions (from
// 1) of the shown entries in their new sequence. Entry k of the new order
// gets the day order CLAVE given by the k-th value of C3MAS from three blanks
// and, when the day's first number is not 0, the number firstNumber + k - 1,
// on every one of its rows. Under the company write lock for a bulk writer,
// after the bulk-writer checks; false, writing nothing, when they refuse or
// `order` is not a permutation of the entries.
bool applyDayOrder(const DayEntries& day, const std::vector<int>& order);

}  // namespace vyr::accounting
