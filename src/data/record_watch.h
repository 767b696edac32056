#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace vyr::data {

class JSERVER;

// A record another user saved over while an editor had it open, found by
// RecordWatch: the table's alias, the record, whether it was deleted or
// added (a line another user gave the document), and the fields whose
// stored values the other user changed.
struct RecordChangedMeanwhile {
    std::string table;
    std::uint32_t record = 0;
    bool deleted = false;
    bool added = false;
    std::vector<std::string> fields;
};

// What an editor read of the stored records it shows and writes back, so
// that its save never undoes what another user saved there meanwhile. The
// editor names each record as it loads it (before it reads it: a change
// saved in between is then taken for one saved after the reading, never
// the other way round). Its save, under the company write lock:
//   1. lockAndRead(): each record locked and read afresh (nobody else can
//      write it now); a record deleted meanwhile is a change before any
//      write;
//   2. the editor writes;
//   3. undone(): the record the write changed away from what another user
//      stored after the editor read it, field by field (a record the
//      write deleted undoes every field the other user changed). A field
//      only the other user changed, that the write left as stored (stock
//      counters, balances written by other work), is no conflict; one the
//      write set back to what the editor had read is. The caller takes such a save
//      back whole, after release() (the take-back writes the records back
//      through whichever opening of their table it finds);
//   4. kept(), once the save is kept: what is stored becomes what was read;
//   5. release(): the record locks taken in step 1 go.
// Watching a record the save does not write is harmless. A table closed
// or destroyed since it was named is skipped. The lines of a document are
// watched as a group (addMembers): each line as a record, and the group
// itself, so that a line another user added meanwhile is a change too.
class RecordWatch {
public:
    RecordWatch();
    ~RecordWatch();
    RecordWatch(const RecordWatch&) = delete;
    RecordWatch& operator=(const RecordWatch&) = delete;

    // Reads record `record` of `table` as stored now and adds it to the
    // records watched (again: read afresh); the table is left on it. Record
    // 0, or one past the end, adds nothing. The fields named in `derived`
    // are worked out again from the whole table by every save (a running
    // balance): what the save writes there is never a conflict.
    void add(JSERVER& table, std::uint32_t record, std::vector<std::string> derived = {});
    // Watches each record `members` answers now (the lines of a document,
    // in `table`) as add() does, and the group: a record it answers at the
    // save that it did not answer here is one another user added. `members`
    // may move the table; it is put back where it stood.
    void addMembers(JSERVER& table, std::function<std::vector<std::uint32_t>()> members);
    // Nothing watched any more (the editor moves on to a new record).
    void clear();
    bool empty() const { return records_.empty() && groups_.empty(); }

    // Step 1: false, the user told "El registro <n> del fichero <alias>
    // está en uso por otro usuario." and nothing locked, when another user
    // holds a record past the wait; otherwise true, and `changed` names the
    // first record deleted since it was read, or else the first added to a
    // group, if any. Every table is left where it stood.
    [[nodiscard]] bool lockAndRead(std::optional<RecordChangedMeanwhile>& changed);
    // Step 3: the first record whose write undoes another user's change;
    // the fields named are those undone. Tables are left where they stood.
    std::optional<RecordChangedMeanwhile> undone();
    // Step 4; the groups take the members stored now as theirs.
    void kept();
    // Step 5; also after a save given up or thrown.
    void release();

private:
    struct Watched;
    struct Group;
    std::vector<Watched> records_;
    std::vector<Group> groups_;
};

// One save of what `watch` holds, under the company write lock the caller
// holds: steps 1 to 5 around `write`, which runs as one whole save named
// `what` (wholeSave) and answers whether it wrote. True when the save was
// kept. False when a record was held (the user told), when the write
// failed or threw (taken back; the exception goes on), or when another
// user's change stops it: `changed` then names that change, and nothing
// was written.
bool watchedSave(RecordWatch& watch, std::string_view what, const std::function<bool()>& write,
                 std::optional<RecordChangedMeanwhile>& changed);

// Tells the user that `change` stopped the save and nothing was written;
// for a change other than a deletion, asks whether to load what the other
// user saved (what was typed is then lost). True when the user chose to.
bool tellChangedMeanwhile(const RecordChangedMeanwhile& change);

}  // namespace vyr::data
