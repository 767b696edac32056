#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/date.h"
#include "treasury/banks.h"
#include "treasury/payment_lines.h"

namespace vyr::accounting {
class CLNUMERACION;
}

namespace vyr::treasury {

// The twin side of a movement's save: mode 1 updates the existing twin,
// mode 2 creates it (its number already chosen), and `cancelTwin` names an
// old twin to delete first.
struct TransferSave {
    int mode = 0;
    double otherEntity = 0;
    std::string otherAccount;
    double twinNumber = 0;
    std::string text;
    std::string notes;
    std::vector<int> references;
    double cancelTwin = 0;
};

// Everything one save of a movement writes, decided before the first
// write. `number` 0 is a new movement; `oldDate` and `previousTotal` are
// those of the record as read.
struct MovementSave {
    TreasuryEntity entity;
    double number = 0;
    runtime::Date date;
    runtime::Date oldDate;
    double previousTotal = 0;
    std::string text;
    std::string notes;
    bool ticked = false;
    double autoText = 0;
    std::vector<PaymentLine> lines;
    std::vector<double> dueDatesRead;
    std::optional<std::vector<int>> references;
    TransferSave transfer;
    // The running balances of the entity follow the save; a remittance,
    // which takes part in no balance, keeps every SALDONUE at 0.
    bool balances = true;
    // Writes the journal entry in place of posting it from the lines, given
    // the number and the record's CLAVE (the editor's accounting page, with
    // the texts the user gave it). A save finished after a crash posts from
    // the lines.
    std::function<void(double number, const std::string& key)> writeEntry;
    // Writes what the editor keeps under the movement's number beside its
    // record (additional information, attachment list, analytic
    // allocation), last, inside the save; false (the user told) takes the
    // whole save back. A part that follows only a kept save (a file removed)
    // waits for it (data::whenSaveKept).
    std::function<bool(double number)> writePages;
};

// GRABAMOVBANCO: saves a movement whole: its record, the old twin deleted,
// the twin written, its document number (through `numbering` when given,
// else the default series of a numbered entity), its payment lines with the
// pending amounts of their due dates, the running balances of both
// entities, its journal entry, its references and its pages (`writePages`
// of the save). The caller holds the
// company write lock. The save is one data::SaveMark: whole once it
// returns, taken back when it fails or is killed. Answers the movement's
// number; 0, with nothing written, when a line pending application finds
// the company's pending-application account empty (the user is told where
// to set it) or a part of the save could not be written (a read-only
// table, a record another user holds; the user told).
double GRABAMOVBANCO(MovementSave save, accounting::CLNUMERACION* numbering = nullptr);

// BORRA1REGISTROMB: deletes movement `number` with its payment lines (its
// due dates pending again by their amounts), journal entry, references,
// additional information and analytic allocation, for a remittance its due
// dates, and with `followTwin` the twin of a transfer in the same way; with
// `recompute` the running balances of each entity touched from the
// movement before. All or nothing like a save. The caller holds the
// company write lock. The movement table's position is put back (to the
// end when it stood on the movement deleted). The attached files go only
// once the deletion is kept. False, with nothing deleted, when a part could
// not be deleted (the user told).
[[nodiscard]] bool BORRA1REGISTROMB(double number, bool recompute, bool followTwin);

// Posts movement `number` again from its payment lines, with its entity's
// account (UNMOVBANCO); nothing when there is no such movement. The movement
// table's position is kept.
void postMovementEntry(double number);

// What deleting a movement asks of the subsystems above: the additional
// information of kind "B" and its files, the files once the deletion is
// kept (false, the user told, when the rows could not be deleted). Empty:
// nothing to delete.
struct MovementDeletionServices {
    std::function<bool(double number)> additionalInformation;
};
MovementDeletionServices& movementDeletionServices();

// Fault injection for tests: called with the name of each step of a save
// or deletion before it runs ("cancel", "twin", "record", "lines",
// "balances", "journal", "references", "pages", "delete").
std::function<void(std::string_view step)>& movementWriteProbe();

}  // namespace vyr::treasury
