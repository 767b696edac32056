#pragma once

#include <optional>
#include <string>

namespace vyr::data {
class JSERVER;
}

namespace vyr::commerce {

// The invoice a delivery note went into, as its number text, when the note
// `number` of `kind` is invoiced (the header's FACTURA or a split row with
// an invoice); nothing for a note not invoiced and for other kinds.
std::optional<std::string> invoiceOfNote(const std::string& kind, double number);

// BORRA1ALB: deletes the current document of `headers` (the kind's header
// table): its lines, its split rows and the links it holds or is the origin
// of, then for a delivery note recounts the items of its lines, last the
// header, as one save (data::SaveMark). With `showProgress` the recount
// shows its wait box. The caller holds the company write lock and has
// checked that the document is not invoiced. False, the user told, when a
// table is read-only or a record is held by another user: the deletion is
// then taken back whole and the document stays as it was.
[[nodiscard]] bool BORRA1ALB(data::JSERVER& headers, const std::string& kind, bool showProgress);

// BORRA of the document list: after "¿ Lo borramos ?", the current document
// under the company write lock, the recount of its items in a wait box. An
// invoiced delivery note is refused with a message naming its invoice.
// False when nothing was deleted (also when BORRA1ALB was refused).
bool BORRAALBARAN(data::JSERVER& headers, const std::string& kind);

// BORRARTODOS of the document list: after two questions and the dangerous
// process guard, every document of the table's current view, under the
// company write lock, recounting without a wait box; invoiced delivery
// notes are kept and named in one message at the end. Ends on the first
// record. False when refused, or when a document could not be deleted (told
// by BORRA1ALB): the run stops there, the documents deleted before it stay
// deleted.
bool BORRARTODOSALBARANES(data::JSERVER& headers, const std::string& kind);

}  // namespace vyr::commerce
