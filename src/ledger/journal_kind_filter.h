#pragma once

#include <string>

namespace vyr::ledger {

// The parts of the journal a print covers by kind: the entry kinds (opening
// A, regularisation R, closing Z, the rest M, P and Q) and the kinds of
// document whose postings count (issued invoices E, received invoices R,
// bank movements B, extra movements X). Everything ticked by default.
struct JournalKinds {
    bool apertura = true;
    bool regularizacion = true;
    bool cierre = true;
    bool resto = true;
    bool emitidas = true;
    bool recibidas = true;
    bool movBancos = true;
    bool extras = true;

    bool anyEntryKind() const { return apertura || regularizacion || cierre || resto; }
    bool anyDocumentKind() const { return emitidas || recibidas || movBancos || extras; }
};

// The journal filter of the kinds, in the table driver's expression syntax:
// "tpAsiento$'...'" with the ticked entry-kind letters when an entry kind is
// left out, then (behind ".and." when both) "tipo$'...'" with the ticked
// document letters when a document kind is left out; "" when everything is
// ticked. Rows of no document kind drop out once a document kind is left out.
std::string journalKindFilter(const JournalKinds& kinds);

// Why a print cannot go with these kinds, translated: no entry kind ("Se ha
// de indicar algún tipo de asiento") or no document kind ("No se ha
// indicado quien genera los asientos") ticked; "" when it can.
std::string journalKindsError(const JournalKinds& kinds);

}  // namespace vyr::ledger
