/*
 * Turns the ticked kinds into a filter text for the journal, and names the group in which nothing
 * is ticked.
 */
#include "ledger/journal_kind_filter.h"

#include "core/traduce.h"

namespace vyr::ledger {

std::string journalKindFilter(const JournalKinds& kinds) {
    std::string filter;
    // A full group adds no condition. With just `cierre` and `emitidas` unticked the result is
    // "tpAsiento$'ARMPQ'.and.tipo$'RBX'", where "$" tests that the field's value is contained in
    // the quoted letters.
    if (!(kinds.apertura && kinds.regularizacion && kinds.cierre && kinds.resto)) {
        filter = "tpAsiento$'";
        if (kinds.apertura) filter += "A";
        if (kinds.regularizacion) filter += "R";
        if (kinds.cierre) filter += "Z";
        if (kinds.resto) filter += "MPQ";
        filter += "'";
    }
    if (!(kinds.emitidas && kinds.recibidas && kinds.movBancos && kinds.extras)) {
        if (!filter.empty()) filter += ".and.";
        filter += "tipo$'";
        if (kinds.emitidas) filter += "E";
        if (kinds.recibidas) filter += "R";
        if (kinds.movBancos) filter += "B";
        if (kinds.extras) filter += "X";
        filter += "'";
    }
    return filter;
}

std::string journalKindsError(const JournalKinds& kinds) {
    // The entry kinds are tested first, so with both groups empty this is the message returned.
    if (!kinds.anyEntryKind()) return core::TRADUCE_("Se ha de indicar algún tipo de asiento");
    if (!kinds.anyDocumentKind())
        return core::TRADUCE_("No se ha indicado quien genera los asientos");
    return {};
}

}  // namespace vyr::ledger
