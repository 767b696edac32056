/*
 * Turns a set of delivery notes into one invoice by loading them all into a single totals engine
 * and then reading the invoice's figures back from it. The engine must be loaded by `totalNotes`
 * before its total, VAT lines or advance account are read.
 */
#include "commerce/delivery_note_services.h"

#include <memory>

#include "commerce/document_amounts.h"
#include "commerce/document_invoicing.h"
#include "commerce/document_totals.h"

namespace vyr::commerce {

invoicing::InvoiceFromNotes invoiceFromNotes(const std::string& kind,
                                             const std::vector<runtime::Array>& notes) {
    const std::string side = kind == "E" ? "E" : "R";
    const std::string vatKind = side == "E" ? "R" : "S";
    CLALBARANES service(side);
    const NotePositions& p = service.positions();
    auto engine = std::make_shared<CALCULAFACT>(side, vatKind);
    service.totalNotes(*engine, notes);

    invoicing::InvoiceFromNotes invoice;
    invoice.links = notes;
    invoice.amount = REDONDEA(engine->TOTAL());
    for (const runtime::Array& note : notes) {
        // Positions count from 1. A row too short for the position gives an empty value, and so
        // does position 0, because -1 cast to `size_t` exceeds any row size.
        const auto at = [&note](int position) -> runtime::Value {
            const auto i = static_cast<std::size_t>(position - 1);
            return i < note.size() ? note[i] : runtime::Value();
        };
        // A note without a date or party keeps the value of an earlier one, so the two may come
        // from different notes.
        if (at(p.FECHA).isDate()) invoice.date = at(p.FECHA).asDate();
        if (at(p.AGENTE).isNumber()) invoice.party = at(p.AGENTE).asNumber();
    }
    invoice.vatLines = engine->PONERIVA(vatKind);
    invoice.advanceAccount = engine->CTAANTICIPOCREAR();
    invoice.addAdjustments = [engine](invoicing::BASEAPUNTESER& lines, const std::string& account,
                                      const std::string& advances) {
        return engine->PONAPUNTES(lines, account, advances);
    };
    return invoice;
}

}  // namespace vyr::commerce
