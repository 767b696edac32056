#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace vyr::invoicing {

// The deletion of issued ("E", table 4) and received (any other kind,
// table 14) invoices with everything that hangs from them: due dates,
// reference assignments, VAT lines, journal entries, adjustment postings,
// delivery-note links, additional information, analytic allocation, the
// invoice record, and for a received invoice its links with the
// investment-goods book.
//
// A deletion runs whole or is finished later: before anything is removed a
// mark naming the invoices is written durably in the company folder, and it
// goes once the last of them is gone. A mark left by a run that was killed
// is taken up by the next deletion, the next opening of the editor or the
// program's start (RECUPERABORRADOFACTURAS), which deletes what is left of
// the named invoices by their key.

// BORRAER: deletes the invoice the invoice table stands on. With `ask` it
// confirms with the user, warns when part of it is paid, asks about the
// linked investment goods of a received invoice (the answer replacing
// `wholeGoods`) and takes the company write lock itself; without it the
// caller has done all that. False when declined or refused, also when a
// record of the invoice is held by another user (told): the mark stays and
// a later deletion finishes the job.
bool BORRAER(platform::WindowHandle owner, std::string_view kind, bool ask, bool wholeGoods);

// Deletes everything of invoice `number` of `kind` found by its key, the
// invoice record too when it is still there (a take-back of a write cut
// short may find only its due dates, VAT lines or entry), under the
// caller's company write lock and the deletion's mark, after finishing any
// deletion a killed run left. False, the user told, as BORRAER: the mark
// then stays and a later run finishes the job.
bool deleteInvoiceByNumber(std::string_view kind, double number);

// BORRATODASER: deletes every invoice of the list (the invoice table's
// current order and filter) under one confirmation, the dangerous-operation
// check and one write lock. Invoices with payments are named to the user,
// who may stop there. False when stopped, or at the first invoice with a
// record another user holds (told; the mark stays as for BORRAER).
bool BORRATODASER(platform::WindowHandle owner, std::string_view kind);

// Finishes a deletion a killed run left half done (see above), under the
// company write lock; nothing when there is no mark. A refused lock, or a
// record another user still holds, leaves the mark for the next time.
void RECUPERABORRADOFACTURAS();

// The investment goods (table 26) linked to received invoice `number`,
// their deletion or unlinking, and whether any good is linked at all.
// RECLBIBORRA answers false, the user told, at the first good it could not
// delete or unlink (a read-only table, a record another user holds); the
// goods before it are done.
std::vector<std::uint32_t> RECLBIDAMERECNOS(double number);
[[nodiscard]] bool RECLBIBORRA(const std::vector<std::uint32_t>& records, bool whole);
bool RECLBISIHAY();

// MIRAFECHAER: after an invoice of `kind` was saved with a new date, warns
// when that date is out of order with the invoices numbered just before and
// after it in its series; true to go on. The invoice table is left as
// found.
bool MIRAFECHAER(platform::WindowHandle owner, std::string_view kind);

// What the deletion asks of the delivery notes, installed by the subsystem
// that keeps them: the invoicing of delivery note `number` of kind `kind`
// computed again once the invoice no longer holds it; false, the user told,
// when the note could not be written (the deletion then stops and keeps its
// mark). Empty: nothing to compute.
using DeliveryNoteInvoicing = std::function<bool(std::string_view kind, double number)>;
DeliveryNoteInvoicing& PONFACTURAYREPARTO();

// BORRAINFOADICIONAL: the additional-information rows of record `number` of
// kind `kind` and its attached files, the files once no row lists them and,
// inside a save, once the save is kept (data::whenSaveKept). False, the user
// told, when a row could not be deleted (the files stay).
[[nodiscard]] bool BORRAINFOADICIONAL(std::string_view kind, double number);

}  // namespace vyr::invoicing
