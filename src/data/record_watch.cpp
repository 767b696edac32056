#include "data/record_watch.h"

#include <algorithm>

#include "core/table_writes.h"
#include "data/jserver.h"
#include "data/marcaposicion.h"
#include "data/record_lock.h"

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

struct RecordWatch::Watched {
    JSERVER* table = nullptr;
    std::weak_ptr<const void> alive;
    std::uint32_t record = 0;
    Stored read;                   // as the editor read it
    std::optional<Stored> atSave;  // as stored when its save began
    bool lockedHere = false;

    bool gone() const { return alive.expired() || !table->USED(); }
};

RecordWatch::RecordWatch() = default;
RecordWatch::~RecordWatch() { release(); }

void RecordWatch::add(JSERVER& table, std::uint32_t record) {
    if (record == 0 || record > table.RECCOUNT()) return;
    Stored now = readStored(table, record);
    for (Watched& w : records_) {
        if (w.table == &table && w.record == record && !w.gone()) {
            w.read = std::move(now);
            return;
        }
    }
    Watched w;
    w.table = &table;
    w.alive = table.lifetime();
    w.record = record;
    w.read = std::move(now);
    records_.push_back(std::move(w));
}

void RecordWatch::clear() {
    release();
    records_.clear();
}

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
        if (!changed && w.atSave->deleted && !w.read.deleted)
            changed = RecordChangedMeanwhile{table.ALIAS(), w.record, true, {}};
    }
    return true;
}

std::optional<RecordChangedMeanwhile> RecordWatch::undone() {
    for (Watched& w : records_) {
        if (w.gone() || !w.atSave) continue;
        const Stored& before = *w.atSave;
        if (before.fields == w.read.fields && before.deleted == w.read.deleted) continue;
        JSERVER& table = *w.table;
        MARCAPOSICION position(&table);
        const Stored written = readStored(table, w.record);
        position.RECUPERA();
        RecordChangedMeanwhile change{table.ALIAS(), w.record, false, {}};
        const std::size_t count =
            std::min({before.fields.size(), w.read.fields.size(), written.fields.size()});
        for (std::size_t i = 0; i < count; ++i) {
            const bool otherChanged = !(before.fields[i] == w.read.fields[i]);
            const bool writeChanged = !(written.fields[i] == before.fields[i]);
            if (otherChanged && writeChanged)
                change.fields.push_back(table.FIELDNAME(static_cast<int>(i) + 1));
        }
        if (!change.fields.empty()) return change;
    }
    return std::nullopt;
}

void RecordWatch::kept() {
    for (Watched& w : records_) {
        if (w.gone()) continue;
        MARCAPOSICION position(w.table);
        w.read = readStored(*w.table, w.record);
        w.atSave.reset();
        position.RECUPERA();
    }
}

void RecordWatch::release() {
    for (Watched& w : records_) {
        if (w.lockedHere && !w.gone()) w.table->UNLOCK(w.record);
        w.lockedHere = false;
        w.atSave.reset();
    }
}

}  // namespace vyr::data
