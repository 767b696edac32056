/*
 * Finds out whether another user changed records while an editor had them open, and keeps a save
 * from undoing those changes. It compares up to three copies of a record: as the editor read it,
 * as stored when the save begins, and as stored after the write. watchedSave runs the steps in the
 * order they need: lockAndRead, the write, undone, then kept when the save stands, and release at
 * the end. A conflict travels back in `changed`, which tellChangedMeanwhile puts into words for
 * the user.
 */
#include "data/record_watch.h"

#include <algorithm>

#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"
#include "data/save_mark.h"

namespace vyr::data {

namespace {

// A record's fields as FIELDGET answers them, and its deletion mark.
struct Stored {
    std::vector<runtime::Value> fields;
    bool deleted = false;
};

// Record `record` of `table` read from the file now (a move always reads
// it afresh); the table is left on it.
Stored readStored(JSERVER& table, std::uint32_t record) {
    Stored stored;
    table.GOTO(record);
    const int count = table.FCOUNT();
    stored.fields.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) stored.fields.push_back(table.FIELDGET(i));
    stored.deleted = table.DELETED();
    return stored;
}

}  // namespace

// One record under watch. `atSave` is filled only between lockAndRead and release or kept, and
// `lockedHere` marks a lock taken by the watch itself, so release leaves alone a lock the caller
// already had.
struct RecordWatch::Watched {
    JSERVER* table = nullptr;
    std::weak_ptr<const void> alive;
    std::uint32_t record = 0;
    Stored read;                   // as the editor read it
    std::optional<Stored> atSave;  // as stored when its save began
    std::vector<std::string> derived;
    bool lockedHere = false;

    // The order of the tests matters: the table pointer is followed only once the lifetime token
    // shows the table still exists.
    bool gone() const { return alive.expired() || !table->USED(); }
};

// A set of records that may grow, such as a document's lines. `members` is called again at each
// check and its answer compared with `known`.
struct RecordWatch::Group {
    JSERVER* table = nullptr;
    std::weak_ptr<const void> alive;
    std::function<std::vector<std::uint32_t>()> members;
    std::vector<std::uint32_t> known;  // the members as the editor read them

    bool gone() const { return alive.expired() || !table->USED(); }
    std::vector<std::uint32_t> now() const {
        // The callback may move the table to collect its records, so the position is put back
        // afterwards.
        MARCAPOSICION position(table);
        std::vector<std::uint32_t> records = members();
        position.RECUPERA();
        return records;
    }
};

RecordWatch::RecordWatch() = default;
RecordWatch::~RecordWatch() { release(); }

void RecordWatch::add(JSERVER& table, std::uint32_t record, std::vector<std::string> derived) {
    // Record 0 and records past the end are ignored. Otherwise the table is left on `record`;
    // callers that need their position keep it themselves, as addMembers and kept do.
    if (record == 0 || record > table.RECCOUNT()) return;
    Stored now = readStored(table, record);
    for (Watched& w : records_) {
        // A record already watched is refreshed, not entered twice. The gone() test matters
        // because a new table may have the address of a destroyed one; that case gets its own
        // entry.
        if (w.table == &table && w.record == record && !w.gone()) {
            w.read = std::move(now);
            // An empty list leaves the earlier one in place, so the calls from kept and addMembers
            // do not lose the derived fields.
            if (!derived.empty()) w.derived = std::move(derived);
            return;
        }
    }
    Watched w;
    w.table = &table;
    w.alive = table.lifetime();
    w.record = record;
    w.read = std::move(now);
    w.derived = std::move(derived);
    records_.push_back(std::move(w));
}

void RecordWatch::addMembers(JSERVER& table, std::function<std::vector<std::uint32_t>()> members) {
    Group group;
    group.table = &table;
    group.alive = table.lifetime();
    group.members = std::move(members);
    group.known = group.now();
    MARCAPOSICION position(&table);
    for (std::uint32_t record : group.known) add(table, record);
    position.RECUPERA();
    groups_.push_back(std::move(group));
}

void RecordWatch::clear() {
    release();
    records_.clear();
    groups_.clear();
}

// False means a lock could not be had, and the locks taken here are released. True means the
// records of the open tables are locked where sharing requires it and read again; `changed` may
// still be set then, and the caller must not write.
bool RecordWatch::lockAndRead(std::optional<RecordChangedMeanwhile>& changed) {
    changed.reset();
    for (Watched& w : records_) {
        w.atSave.reset();
        if (w.gone()) continue;
        JSERVER& table = *w.table;
        MARCAPOSICION position(&table);
        if (table.SHARED()) {
            const std::vector<std::uint32_t> held = table.lockList();
            const bool had = std::find(held.begin(), held.end(), w.record) != held.end();
            if (!had) {
                if (!waitRecordLock(table, w.record)) {
                    // The table is moved to the refused record for the message, then put back.
                    table.GOTO(w.record);
                    core::tellRecordInUse(table);
                    position.RECUPERA();
                    release();
                    return false;
                }
                w.lockedHere = true;
            }
        }
        w.atSave = readStored(table, w.record);
        position.RECUPERA();
        // Only a deletion the editor had not seen counts, and the first one found is reported. The
        // loop still goes on to lock and read the remaining records.
        if (!changed && w.atSave->deleted && !w.read.deleted)
            changed = RecordChangedMeanwhile{table.ALIAS(), w.record, true, false, {}};
    }
    for (const Group& group : groups_) {
        if (changed) break;
        if (group.gone()) continue;
        // Only records new to the group are looked for. With known {4, 5} and now {4, 5, 9},
        // record 9 is reported; with now {4}, nothing is.
        for (std::uint32_t record : group.now()) {
            if (std::find(group.known.begin(), group.known.end(), record) != group.known.end())
                continue;
            changed = RecordChangedMeanwhile{group.table->ALIAS(), record, false, true, {}};
            break;
        }
    }
    return true;
}

// Needs the copies lockAndRead made, so it must run before release clears them. A field is
// reported when the other user changed it and the write then changed it again: read "A", stored
// "B", written "A" or "C" is a conflict, while written "B" is not. Changes to different fields of
// one record can therefore both stand.
std::optional<RecordChangedMeanwhile> RecordWatch::undone() {
    for (Watched& w : records_) {
        if (w.gone() || !w.atSave) continue;
        const Stored& before = *w.atSave;
        if (before.fields == w.read.fields && before.deleted == w.read.deleted) continue;
        JSERVER& table = *w.table;
        MARCAPOSICION position(&table);
        const Stored written = readStored(table, w.record);
        position.RECUPERA();
        RecordChangedMeanwhile change{table.ALIAS(), w.record, false, false, {}};
        // A record the save deleted takes every change another user saved
        // there with it.
        const bool deletedHere = written.deleted && !before.deleted;
        const std::size_t count =
            std::min({before.fields.size(), w.read.fields.size(), written.fields.size()});
        for (std::size_t i = 0; i < count; ++i) {
            const bool otherChanged = !(before.fields[i] == w.read.fields[i]);
            const bool writeChanged = deletedHere || !(written.fields[i] == before.fields[i]);
            if (!otherChanged || !writeChanged) continue;
            const std::string name = table.FIELDNAME(static_cast<int>(i) + 1);
            // Derived fields are left out, so a record where only those clash counts as unchanged.
            if (std::find(w.derived.begin(), w.derived.end(), name) == w.derived.end())
                change.fields.push_back(name);
        }
        if (!change.fields.empty()) return change;
    }
    return std::nullopt;
}

// Makes what is stored now the starting point for the next save, so the editor's own changes are
// not later taken for another user's. It must run while the locks are held, or a change saved in
// between would be taken in unseen.
void RecordWatch::kept() {
    for (Watched& w : records_) {
        if (w.gone()) continue;
        MARCAPOSICION position(w.table);
        w.read = readStored(*w.table, w.record);
        w.atSave.reset();
        position.RECUPERA();
    }
    // The lines the save added are the document's own now.
    for (Group& group : groups_) {
        if (group.gone()) continue;
        group.known = group.now();
        MARCAPOSICION position(group.table);
        for (std::uint32_t record : group.known) add(*group.table, record);
        position.RECUPERA();
    }
}

// Ends a save but not the watch: the records and their read copies stay. A second call does
// nothing more, since the marks are already cleared, so the several paths of watchedSave may each
// call it.
void RecordWatch::release() {
    for (Watched& w : records_) {
        if (w.lockedHere && !w.gone()) w.table->UNLOCK(w.record);
        w.lockedHere = false;
        w.atSave.reset();
    }
}

// True only when the write was made and kept. On false, `changed` tells the cases apart: set,
// another user's change stopped the save; empty, a lock or the write itself failed.
bool watchedSave(RecordWatch& watch, std::string_view what, const std::function<bool()>& write,
                 std::optional<RecordChangedMeanwhile>& changed) {
    if (!watch.lockAndRead(changed)) return false;
    bool written = false;
    try {
        if (!changed) {
            written = wholeSave(what, [&watch, &write, &changed] {
                // A save taken back writes the records back through
                // whichever opening of their table it finds: the record
                // locks go first, the company write lock still held.
                bool ok = false;
                try {
                    ok = write();
                } catch (...) {
                    watch.release();
                    throw;
                }
                // The check runs inside wholeSave, so that a conflict found only after writing
                // still makes the callback answer false and the save is taken back.
                if (ok) changed = watch.undone();
                if (!ok || changed) watch.release();
                return ok && !changed;
            });
        }
        // Still under the lock: what is stored now is what the next save
        // compares with.
        if (written) watch.kept();
    } catch (...) {
        watch.release();
        throw;
    }
    watch.release();
    return written;
}

// True means the user agreed to load the stored data and lose what was typed. A deleted record
// leaves nothing to load, so that case only shows an error and answers false.
bool tellChangedMeanwhile(const RecordChangedMeanwhile& change) {
    using core::TRADUCE_;
    const std::string record = std::to_string(change.record);
    if (change.deleted) {
        core::MUESTRAERROR(
            core::_2(TRADUCE_("Otro usuario ha borrado el registro %1 del fichero %2 mientras "
                              "estaba abierto en esta ventana."),
                     record, change.table) +
            "\r\n" + TRADUCE_("No se ha grabado nada."));
        return false;
    }
    std::string what;
    if (change.added) {
        what = core::_2(TRADUCE_("Otro usuario ha añadido el registro %1 al fichero %2 mientras "
                                 "estaba abierto en esta ventana."),
                        record, change.table);
    } else {
        std::string fields;
        for (const std::string& field : change.fields)
            fields += (fields.empty() ? "" : ", ") + field;
        what = core::_3(TRADUCE_("Otro usuario ha cambiado el registro %1 del fichero %2 mientras "
                                 "estaba abierto en esta ventana (%3)."),
                        record, change.table, fields);
    }
    return core::PREGUNTA(
        what + "\r\n" + TRADUCE_("No se ha grabado nada, para no deshacer sus cambios.") +
        "\r\n\r\n" +
        TRADUCE_("¿ Cargamos los datos grabados ? Lo escrito en esta ventana se pierde."));
}

}  // namespace vyr::data
