/*
 * Walks the journal in date order while presenting the head rows of an entry ahead of its lines.
 * The sequence is worked out at each move and not stored: entryHere collects the records of the
 * entry around the current row in both orders, and the moves choose their target from those lists.
 * The table's own position is the only cursor, so a caller of entryHere has to finish with a goTo.
 * The one flag kept between calls, beginning_, is cleared by the moves and set when a step
 * backwards finds no earlier row.
 */
#include "accounting/journal_head_first.h"

#include <algorithm>

#include "data/fdiario.h"
#include "runtime/text.h"

namespace vyr::accounting {

namespace {

struct EntryKey {
    // Date and number together identify the block. Two documents that share both are shown as one
    // block, with both heads on top.
    runtime::Date date;
    double number = 0;
    bool operator==(const EntryKey&) const = default;
};

EntryKey keyOf(data::FDIARIO& journal) { return {journal.FECHA(), journal.ASIENTO()}; }

bool isHead(data::FDIARIO& journal) { return runtime::alltrim(journal.CUENTA()).empty(); }

}  // namespace

HeadFirstJournal::HeadFirstJournal(data::FDIARIO& journal, int dateOrder)
    : journal_(journal), rows_(journal), dateOrder_(dateOrder) {}

bool HeadFirstJournal::reordering() { return journal_.INDEXORD() == dateOrder_; }

// The table must stand on a row, not at the end. That row is then collected too, so neither list
// is empty and callers can use front() and back().
HeadFirstJournal::Entry HeadFirstJournal::entryHere() {
    Entry entry;
    const EntryKey key = keyOf(journal_);
    // Back to the entry's first row in the index: a move past the first
    // record of the table stays on it.
    while (rows_.skip(-1) && !rows_.atBeginning()) {
        if (!(keyOf(journal_) == key)) {
            // The walk has just entered the previous entry, so one step forward returns to the
            // first row of this one.
            rows_.skip(1);
            break;
        }
    }
    std::vector<std::uint32_t> heads, lines;
    while (!rows_.atEnd() && keyOf(journal_) == key) {
        const std::uint32_t record = rows_.recordNumber();
        entry.indexed.push_back(record);
        (isHead(journal_) ? heads : lines).push_back(record);
        if (!rows_.skip(1)) break;
    }
    entry.shown = std::move(heads);
    // With records 11 (line), 12 (head) and 13 (line) in index order, indexed is 11, 12, 13 and
    // shown is 12, 11, 13.
    entry.shown.insert(entry.shown.end(), lines.begin(), lines.end());
    return entry;
}

bool HeadFirstJournal::goTop() {
    beginning_ = false;
    if (!rows_.goTop() || !reordering() || rows_.atEnd()) return !rows_.atEnd();
    return rows_.goTo(entryHere().shown.front());
}

bool HeadFirstJournal::goBottom() {
    beginning_ = false;
    if (!rows_.goBottom() || !reordering() || rows_.atEnd()) return !rows_.atEnd();
    return rows_.goTo(entryHere().shown.back());
}

bool HeadFirstJournal::goTo(std::uint32_t record) {
    beginning_ = false;
    return rows_.goTo(record);
}

bool HeadFirstJournal::step(bool forward) {
    const std::uint32_t here = rows_.recordNumber();
    const Entry entry = entryHere();
    const auto at = std::find(entry.shown.begin(), entry.shown.end(), here);
    const std::size_t index = static_cast<std::size_t>(at - entry.shown.begin());
    if (at != entry.shown.end()) {
        if (forward && index + 1 < entry.shown.size()) return rows_.goTo(entry.shown[index + 1]);
        if (!forward && index > 0) return rows_.goTo(entry.shown[index - 1]);
    }
    // Over the entry's edge in the index, to the neighbouring entry's first
    // or last row shown.
    rows_.goTo(forward ? entry.indexed.back() : entry.indexed.front());
    if (forward) {
        if (!rows_.skip(1) || rows_.atEnd()) return false;
        return rows_.goTo(entryHere().shown.front());
    }
    if (!rows_.skip(-1) || rows_.atBeginning()) {
        rows_.goTo(entry.shown.front());
        beginning_ = true;
        return false;
    }
    return rows_.goTo(entryHere().shown.back());
}

bool HeadFirstJournal::skip(long n) {
    beginning_ = false;
    // At the end of the file only a backward move needs reordering; other moves go to the table as
    // they are.
    if (!reordering() || (rows_.atEnd() && n >= 0)) return rows_.skip(n);
    long steps = n < 0 ? -n : n;
    if (rows_.atEnd()) {
        // Back from the end of file: the first step lands on the last row
        // shown, whatever row ends the index.
        if (!rows_.skip(-1) || rows_.atEnd()) return false;
        rows_.goTo(entryHere().shown.back());
        --steps;
    }
    for (long i = 0; i < steps; ++i) {
        if (!step(n > 0)) return false;
    }
    return true;
}

std::uint32_t HeadFirstJournal::recordNumber() { return rows_.recordNumber(); }
bool HeadFirstJournal::atEnd() { return rows_.atEnd(); }
// While reordering, the table's own flag cannot serve, because entryHere may run into the first
// record during its search.
bool HeadFirstJournal::atBeginning() { return reordering() ? beginning_ : rows_.atBeginning(); }
bool HeadFirstJournal::isDeleted() { return rows_.isDeleted(); }
std::uint32_t HeadFirstJournal::lastRecord() { return rows_.lastRecord(); }
runtime::Value HeadFirstJournal::field(const runtime::Symbol& name) { return rows_.field(name); }
std::uint64_t HeadFirstJournal::keyCount() { return rows_.keyCount(); }

std::uint64_t HeadFirstJournal::keyPosition() {
    if (!reordering() || rows_.atEnd()) return rows_.keyPosition();
    const std::uint32_t here = rows_.recordNumber();
    const Entry entry = entryHere();
    rows_.goTo(entry.indexed.front());
    const std::uint64_t first = rows_.keyPosition();
    rows_.goTo(here);
    const auto at = std::find(entry.shown.begin(), entry.shown.end(), here);
    // If the entry begins at position 5, its head counts as 5 even when the index holds it at 6.
    return std::min(rows_.keyCount(), first + static_cast<std::uint64_t>(at - entry.shown.begin()));
}

bool HeadFirstJournal::goToKeyPosition(std::uint64_t position) {
    beginning_ = false;
    if (!rows_.goToKeyPosition(position) || !reordering() || rows_.atEnd()) return !rows_.atEnd();
    // The row at that place in the index stands, in the entry, where the
    // row shown at that place is.
    const std::uint32_t landed = rows_.recordNumber();
    const Entry entry = entryHere();
    const auto at = std::find(entry.indexed.begin(), entry.indexed.end(), landed);
    return rows_.goTo(entry.shown[static_cast<std::size_t>(at - entry.indexed.begin())]);
}

JournalListSource::JournalListSource(data::FDIARIO& journal, int dateOrder)
    : ui::TableListSource(journal), shown_(journal, dateOrder) {}

}  // namespace vyr::accounting
