#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "accounting/extra_writer.h"
#include "common/bulk_write_guard.h"
#include "common/import_mark.h"
#include "runtime/date.h"

namespace vyr::closing {

// One run of the closing that writes the company's books: it holds the
// company write lock with the bulk-write guard for its life, and keeps a
// mark in the company folder ("CierreContable.marca") naming the extra
// movements it has begun. A run stopped half-way (the process killed, the
// machine down) leaves the mark, and the next run or the next start of the
// company takes those movements back whole; a run that fails with an error
// takes back what it wrote itself. So every entry the closing generates is
// all or nothing.
class ClosingRun {
public:
    // Asks for the guard (which tells the user of a refusal) and, once
    // admitted, takes back what a stopped run left.
    ClosingRun();
    ~ClosingRun();
    ClosingRun(const ClosingRun&) = delete;
    ClosingRun& operator=(const ClosingRun&) = delete;

    bool admitted() const { return guard_.admitted(); }

    // Writes the movement and posts it to the journal; its internal number.
    // Throws runtime::Error when a table cannot be written.
    double write(const accounting::ExtraGenerado& extra);
    // Takes back every movement this run wrote (its lines, its journal
    // entry and itself).
    void takeBack();
    // The run is complete: the mark goes and the company's accounting
    // periods are worked out again from the journal.
    void finish();

    // The next internal movement number the run would write.
    double nextExtra();
    // The line number the next movement's first line will take.
    double nextLine();
    // The visible number the last movement written took.
    std::uint32_t lastNumber() const { return writer_ ? writer_->lastNumber() : 0; }

private:
    common::BulkWriteGuard guard_;
    common::ImportMark mark_;
    std::unique_ptr<accounting::ExtraMovementWriter> writer_;
    bool begun_ = false;
};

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
// half-way is finished (see writeOpening); else the movements begun are
// taken back, under the company write lock, and the user told how many.
// Nothing when no run was left stopped; when the lock is refused the mark
// stays for the next start.
void RECUPERACIERRE();

}  // namespace vyr::closing
