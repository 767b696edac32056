/*
 * Loads the reminders a reader may see, lets callers edit them in memory and writes the
 * differences back to the shared table. LEER stores each record twice, as the working copy `now`
 * and the snapshot `read`; the editing methods touch only `now`, and GRABAR compares the two to
 * decide what to write. Entries are addressed by position from 1, and those positions move when
 * ELIMINA or ORDENAR runs, so a caller must not keep one across them.
 */
#include "ui/clavisos.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>

#include "core/clred.h"
#include "core/mensaje.h"
#include "core/table_writes.h"
#include "core/traduce.h"
#include "data/jserver.h"
#include "data/record_lock.h"
#include "dbf/dbserver.h"
#include "platform/paths.h"
#include "runtime/error.h"
#include "ui/clmensavisos.h"

namespace vyr::ui {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTable = "Avisos.dbf";

// Creates the table when it does not exist yet. It is built beside and
// linked in (memo first, then the table), so two copies creating it at once
// end with one table and neither replaces the other's.
void createTable(const fs::path& file) {
    if (fs::exists(file)) return;
    // The new table is built in the target's own folder because a hard link cannot cross file
    // systems. The process number keeps the working names of two copies on one machine apart.
    const fs::path beside = file.parent_path() /
                            (".new." + std::to_string(::getpid()) + "." + file.filename().string());
    dbf::DBSERVER::DBCREATE(
        beside, {{"FECHA", 'D', 8, 0}, {"PREAVISO", 'N', 2, 0}, {"MENSAJE", 'M', 10, 0}});
    fs::path besideMemo = beside;
    besideMemo.replace_extension(".fpt");
    fs::path memo = file;
    memo.replace_extension(".fpt");
    ::link(besideMemo.c_str(), memo.c_str());
    ::link(beside.c_str(), file.c_str());
    // The working names are just extra links by now, so removing them leaves the linked table and
    // memo in place. With an error code, a failed removal does not throw.
    std::error_code ec;
    fs::remove(beside, ec);
    fs::remove(besideMemo, ec);
}

// Reads the record the table stands on, so the caller must GOTO it first.
AvisoEntry recordEntry(dbf::DBSERVER& table) {
    AvisoEntry e;
    e.record = table.RECNO();
    e.FECHA = table.FIELDGET("FECHA").asDate();
    e.PREAVISO = static_cast<int>(table.FIELDGET("PREAVISO").asNumber());
    e.MENSAJE = table.FIELDGET("MENSAJE").asString();
    return e;
}

// Leaves the record number out: callers already stand on the record in question and ask whether
// its fields still hold what was read.
bool sameContent(const AvisoEntry& a, const AvisoEntry& b) {
    return a.FECHA == b.FECHA && a.PREAVISO == b.PREAVISO && a.MENSAJE == b.MENSAJE;
}

runtime::Error recordBusy() {
    return runtime::Error::of(runtime::GenCode::Lock, "AVISOS", "lock",
                              "another user keeps the reminder locked", kTable);
}

void writeFields(dbf::DBSERVER& table, const AvisoEntry& e) {
    table.FIELDPUT("FECHA", runtime::Value(e.FECHA));
    // The field is two digits wide, so 120 is stored as 99 and -5 as 0.
    table.FIELDPUT("PREAVISO", runtime::Value(std::clamp(e.PREAVISO, 0, 99)));
    table.FIELDPUT("MENSAJE", runtime::Value(e.MENSAJE));
}

// Appends `e` as a new record; answers its record number.
std::uint32_t appendEntry(dbf::DBSERVER& table, const AvisoEntry& e) {
    if (!table.APPEND())
        throw runtime::Error::of(runtime::GenCode::AppendLock, "AVISOS", "append",
                                 "the reminder could not be added", kTable);
    const std::uint32_t record = table.RECNO();
    writeFields(table, e);
    table.UNLOCK(record);
    return record;
}

}  // namespace

ReminderReader currentReminderReader() {
    const core::CLRED* net = core::clred();
    if (!net) return {};
    // User 0 is the administrator, signed in or not (a program that signs no
    // one in works as user 0); the right to manage comes with a sign-in.
    return {net->NUMUSUARIO == 0 ? std::string(kAdministratorName) : net->USUARIO.CNOMBRE,
            net->signedIn && net->USUARIO.LAVISOS};
}

CLAVISOS::CLAVISOS(fs::path folder, ReminderReader reader)
    : folder_(std::move(folder)), reader_(std::move(reader)), today_(runtime::Date::today()) {
    LEER();
}

// When findPath gives nothing, the plain path in the folder is the answer, which GRABAR then uses
// to create the table.
fs::path CLAVISOS::file() const {
    return platform::findPath(folder_, kTable).value_or(folder_ / kTable);
}

// Starts by dropping both lists, so edits and deletions not yet saved are lost. When the table
// does not exist, the store stays empty.
void CLAVISOS::LEER() {
    list_.clear();
    deleted_.clear();
    const fs::path path = file();
    if (!fs::exists(path)) return;
    {
        data::JSERVER table(path, true);
        const std::uint32_t count = table.RECCOUNT();
        for (std::uint32_t r = 1; r <= count; ++r) {
            table.GOTO(r);
            if (table.DELETED()) continue;
            AvisoEntry e = recordEntry(table);
            // `now` and `read` start equal, which is how GRABAR recognises an untouched entry.
            if (CLMENSAVISOS(e.MENSAJE).SIUSUARIO(reader_.name)) list_.push_back({e, e});
        }
        table.CLOSE();
    }
    dbf::DBSERVER::COMMITALL();
    ORDENAR();
}

// Handles deletions first, then new and changed entries. When a lock is refused midway, calling it
// again is possible: entries already written have a fresh snapshot and are skipped, and records
// already deleted are passed over by the DELETED test. Only runtime::Error becomes a message and
// false; other exceptions reach the caller.
bool CLAVISOS::GRABAR() {
    const fs::path path = file();
    try {
        createTable(path);
        data::JSERVER table(path, true);
        for (const AvisoEntry& gone : deleted_) {
            if (!data::waitRecordLock(table, gone.record)) throw recordBusy();
            table.GOTO(gone.record);
            // A record another copy changed meanwhile stays as that copy left it.
            if (!table.DELETED() && sameContent(recordEntry(table), gone)) table.DELETE();
            table.UNLOCK(gone.record);
        }
        for (Item& it : list_) {
            if (it.read && it.now == *it.read) continue;
            if (!it.read) {
                it.now.record = appendEntry(table, it.now);
            } else {
                if (!data::waitRecordLock(table, it.read->record)) throw recordBusy();
                table.GOTO(it.read->record);
                // The comparison is made while the record lock is held, so another copy that locks
                // the record before writing cannot change it between this test and writeFields.
                if (!table.DELETED() && sameContent(recordEntry(table), *it.read)) {
                    writeFields(table, it.now);
                    table.UNLOCK(it.read->record);
                } else {
                    // Both versions stay: the other copy's in its record, this one's new.
                    table.UNLOCK(it.read->record);
                    // For example, if record 12 was changed elsewhere and the append gives record
                    // 40, this entry belongs to record 40 from here on and 12 is left alone.
                    it.now.record = appendEntry(table, it.now);
                }
            }
            // What was written becomes the new snapshot, so the next GRABAR does not write or
            // append this entry again.
            it.read = it.now;
        }
        deleted_.clear();
        if (!core::commitOrTell(table)) return false;
        table.CLOSE();
    } catch (const runtime::Error& error) {
        core::MUESTRAERROR(core::_2(core::TRADUCE_("No se han podido grabar los avisos en %1:%n%2"),
                                    path.string(), error.what()));
        return false;
    }
    dbf::DBSERVER::COMMITALL();
    return true;
}

bool CLAVISOS::due(int n) const {
    const AvisoEntry& e = entry(n);
    // With FECHA on the 20th and PREAVISO 3, the reminder is due from the 17th (20 - 17 <= 3) but
    // not on the 16th. The first test keeps a past date due even if PREAVISO is negative.
    return e.FECHA <= today_ || e.FECHA - today_ <= e.PREAVISO;
}

// Includes n itself, while SIGUIENTE and ANTERIOR start beside it; 0 means none was found. With
// entries 2 and 5 due, BUSCAR(2) gives 2, SIGUIENTE(2) gives 5 and ANTERIOR(2) gives 0.
int CLAVISOS::BUSCAR(int n) const {
    for (int i = std::max(n, 1); i <= NLISTA(); ++i)
        if (due(i)) return i;
    return 0;
}

int CLAVISOS::SIGUIENTE(int n) const {
    for (int i = std::max(n + 1, 1); i <= NLISTA(); ++i)
        if (due(i)) return i;
    return 0;
}

int CLAVISOS::ANTERIOR(int n) const {
    // A position past the end starts the search at the last entry.
    for (int i = std::min(n - 1, NLISTA()); i >= 1; --i)
        if (due(i)) return i;
    return 0;
}

runtime::Value CLAVISOS::DATO(int n, int k) const {
    const AvisoEntry& e = entry(n);
    switch (k) {
        case 1:
            // An entry not yet written has record 0 and answers an empty value.
            return e.record ? runtime::Value(static_cast<double>(e.record)) : runtime::Value();
        case 2:
            return runtime::Value(e.FECHA);
        case 3:
            return runtime::Value(e.PREAVISO);
        case 4:
            return runtime::Value(e.MENSAJE);
        default:
            return {};
    }
}

// Element 1, the record number, cannot be set: like an unknown k it is ignored. A new FECHA does
// not move the entry until ORDENAR is called.
void CLAVISOS::PONDATO(int n, int k, const runtime::Value& value) {
    AvisoEntry& e = item(n).now;
    switch (k) {
        case 2:
            e.FECHA = value.asDate();
            break;
        case 3:
            e.PREAVISO = static_cast<int>(value.asNumber());
            break;
        case 4:
            e.MENSAJE = value.asString();
            break;
        default:
            break;
    }
}

std::string CLAVISOS::MENSAJE(int n) const { return CLMENSAVISOS(entry(n).MENSAJE).MENSAJE; }

int CLAVISOS::GRABAUNO(int n, const std::string& encoded, runtime::Date fecha, int preaviso) {
    if (n == 0) {
        // The new item has no `read` snapshot, which is what makes GRABAR append it.
        list_.push_back({});
        n = NLISTA();
    }
    AvisoEntry& e = item(n).now;
    e.MENSAJE = encoded;
    e.FECHA = fecha;
    e.PREAVISO = preaviso;
    return n;
}

void CLAVISOS::ELIMINA(int n) {
    Item& it = item(n);
    // The snapshot is queued rather than the edited copy, because GRABAR deletes the record only
    // if it still holds what was read. An entry that was never written has nothing to delete in
    // the table.
    if (it.read) deleted_.push_back(*it.read);
    list_.erase(list_.begin() + (n - 1));
}

int CLAVISOS::ORDENAR(int n) {
    const Item* kept = n > 0 ? &item(n) : nullptr;
    // Indexes are sorted instead of the items, so the items keep their addresses and `kept` can be
    // recognised below.
    std::vector<std::size_t> order(list_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return list_[a].now.FECHA < list_[b].now.FECHA;
    });
    std::vector<Item> sorted;
    sorted.reserve(list_.size());
    int position = 0;
    for (std::size_t i : order) {
        sorted.push_back(std::move(list_[i]));
        // The move empties the item's contents but not its address, so the comparison still holds.
        // With dates 3, 1 and 2 May, ORDENAR(1) visits the indexes 1, 2, 0 and answers 3.
        if (kept == &list_[i]) position = static_cast<int>(sorted.size());
    }
    list_ = std::move(sorted);
    return position;
}

}  // namespace vyr::ui
