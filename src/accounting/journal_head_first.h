#pragma once

#include <cstdint>
#include <vector>

#include "data/cursor.h"
#include "ui/list_source.h"

namespace vyr::data {
class FDIARIO;
}

namespace vyr::accounting {

// The journal as its list shows it in the date order: each entry's head row
// (empty account) first, then its lines in the order's own sequence, as the
// renumbering's sort key ranks them. The entry writer puts the head row
// between the debits and the credits, and rows of equal date and entry
// number keep record order in the index, so without this the head would
// stand in the middle of its lines.
//
// In any other active order every call goes straight to the table. The
// cursor moves the table itself: what the list's own code reads of the
// table is the row the grid stands on. Key positions are those of the
// table, with the rows of one entry counted in the order shown, so they are
// exact at both ends.
class HeadFirstJournal : public data::Cursor {
public:
    // `dateOrder` is the order (by date and entry number) in which heads go
    // first.
    HeadFirstJournal(data::FDIARIO& journal, int dateOrder);

    bool goTop() override;
    bool goBottom() override;
    bool goTo(std::uint32_t record) override;
    bool skip(long n) override;
    std::uint32_t recordNumber() override;
    bool atEnd() override;
    bool atBeginning() override;
    bool isDeleted() override;
    std::uint32_t lastRecord() override;
    runtime::Value field(const runtime::Symbol& name) override;
    std::uint64_t keyCount() override;
    std::uint64_t keyPosition() override;
    bool goToKeyPosition(std::uint64_t position) override;

private:
    // The rows of the entry the table stands on, in the order of the index
    // and in the order shown; the table is left anywhere among them.
    struct Entry {
        std::vector<std::uint32_t> indexed;
        std::vector<std::uint32_t> shown;
    };
    Entry entryHere();
    bool reordering();
    bool step(bool forward);

    data::FDIARIO& journal_;
    data::Cursor& rows_;  // the same table, moved as a cursor
    int dateOrder_;
    // Set when a move backwards ran past the first row shown.
    bool beginning_ = false;
};

// The journal's list source: the table, shown through HeadFirstJournal.
class JournalListSource : public ui::TableListSource {
public:
    JournalListSource(data::FDIARIO& journal, int dateOrder);
    data::Cursor& cursor() override { return shown_; }

private:
    HeadFirstJournal shown_;
};

}  // namespace vyr::accounting
