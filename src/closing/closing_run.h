#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "accounting/extra_writer.h"
#include "common/bulk_write_guard.h"
#include "data/save_mark.h"
#include "runtime/date.h"

namespace vyr::closing {

// One run of the closing that writes the company's books: it holds the
// company write lock with the bulk-write guard for its life, and is one save
// (data::SaveMark) from its start to finish(). A run stopped half-way (the
// process killed, the machine down) leaves the save's mark, and the next run
// or the next opening of the company takes back everything it wrote, the
// chart's figures included; a run that fails with an error, or ends without
// finish(), is taken back at once. So every entry the closing generates is
// all or nothing.
class ClosingRun {
public:
    // Asks for the guard (which tells the user of a refusal) and, once
    // admitted, takes back what a stopped run left (an earlier version's
    // mark, "CierreContable.marca", too) and starts the save.
    ClosingRun();
    ~ClosingRun();
    ClosingRun(const ClosingRun&) = delete;
    ClosingRun& operator=(const ClosingRun&) = delete;

    bool admitted() const { return guard_.admitted(); }

    // Writes the movement and posts it to the journal; its internal number.
    // Throws runtime::Error when a table cannot be written.
    double write(const accounting::ExtraGenerado& extra);
    // Takes back everything this run wrote (each movement with its lines,
    // its journal entry and what it deleted); the run writes no more.
    void takeBack();
    // The run is complete: the save is kept and the company's accounting
    // periods are worked out again from the journal.
    void finish();

    // The next internal movement number the run would write.
    double nextExtra();
    // The line number the next movement's first line will take.
    double nextLine();

private:
    common::BulkWriteGuard guard_;
    std::optional<data::SaveMark> save_;
    std::unique_ptr<accounting::ExtraMovementWriter> writer_;
    int begun_ = 0;  // movements begun
};

// The tail of the line telling what a run wrote: " del 31/12/2025 con 13
// apuntes", " con 1 apunte" for one.
std::string datedLinesText(runtime::Date fecha, std::size_t lineas);
// The line telling what a run wrote, up to its date: "Creado el asiento
// `texto` nº N", N the journal's number of the entry the movement of
// internal number `extra` was posted to (the number the journal and its
// prints show, not the movement's own). Leaves the journal in its order by
// document.
std::string createdEntryText(const std::string& texto, double extra);

// What becomes of the movements of one kind and date that a new generated
// entry of that kind would replace: there are none, they are to be deleted,
// or they are kept (and then no new entry is written beside them: it would
// count every amount twice).
enum class EarlierEntries { None, Replace, Keep };

// The movements of kind `tipo` dated `fecha` that a new generated entry of
// that kind would replace (BORRAEXTRATIPO): when there are any, the user is
// asked once "¿ Borramos los asientos de %1 creados anteriormente en la
// misma fecha ?" with `nombre`. A "No" is told at once: nothing is written.
EarlierEntries askDeleteEarlier(runtime::Date fecha, const std::string& tipo,
                                const std::string& nombre);
// Deletes every extra movement of kind `tipo` dated `fecha` with its lines,
// due dates, references, journal entry, additional data and allocations.
// Runs inside a ClosingRun (under its lock).
void deleteEarlier(runtime::Date fecha, const std::string& tipo);

// Finishes a closing run the process did not finish: an opening left
// half-way is finished (see writeOpening, after the save mark takes back
// what the stopped run wrote); else the movements an earlier version's run
// left under its own mark are taken back, under the company write lock, and
// the user told how many. A run of this program is taken back by the save
// mark (data::RECUPERAGRABACIONES), in whichever order the two run. Nothing
// when no run was left stopped; when the lock is refused the mark stays for
// the next start.
void RECUPERACIERRE();

}  // namespace vyr::closing
